#include "extended/receipt.h"

#include <cstdio>
#include <optional>

#include "core/flash_message.h"
#include "core/flow_line.h"
#include "core/node_address.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/program_info.h"
#include "core/status_files.h"
#include "core/text.h"
#include "extended/program.h"

namespace talvo::extended {

namespace {

// The sender's base name: Back up to its first "."; none when Back has no
// "." or the name is empty or longer than a base name may be.
std::string SenderBaseName(std::string_view back) {
  const std::size_t dot = back.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > MaxBaseNameLength) return {};
  return std::string(back.substr(0, dot));
}

void WriteReceiptHead(ExtendedRun& run, FileWriter& out, const ReceivedMessageInfo& message) {
  const ConfigSettings& c = run.config();
  out.WriteLine("");
  out.WriteLine("To  : " + message.From);
  out.WriteLine("From: " + c.SysopName + " at " + c.NetText + "/" + c.NodeText + " ");
  out.WriteLine("Date: " + FormatDateText(run.host.clock.Now()));
  out.WriteLine("Subj: MAIL RECEIPT");
  out.WriteLine("");
  out.WriteLine("You are authorized for [R] Mail Receipt services.");
  out.WriteLine("Your message of " + std::to_string(message.LineCount) +
                " lines has been received as follows:");
  out.WriteLine("");
  out.WriteLine("  From: " + message.From);
  out.WriteLine("  Date: " + message.Date);
  out.WriteLine("  Subj: " + message.Subj);
  out.WriteLine("");
}

void WriteStatusSection(ExtendedRun& run, FileWriter& out) {
  MailerStatus status;
  if (!ReadMailerStatus(run.host, status, run.config().FlashArea + "TALVO.CUR")) return;
  out.WriteLine("");
  out.WriteLine("You are authorized for [S] System Status reporting.");
  out.WriteLine("System status at the time of receipt of your message was:");
  out.WriteLine("");
  out.WriteLine("Calls     : In = " + std::to_string(status.CallsIn) +
                " Out = " + std::to_string(status.CallsOut));
  out.WriteLine("Last Out  : " + status.LastOut);
  out.WriteLine("Last In   : " + status.LastIn);
  out.WriteLine("Mail Info : " + status.MailInfo);
  out.WriteLine(DiskInfoLine(run.host.fs.CurrentDriveSpace()));
  out.WriteLine("");
}

// Where mail that other programs added to the receipt's file begins: the
// first "[END]" line after the receipt as it was put in place (receipt, the
// same bytes); the end of the file when there is none, or when the file no
// longer begins with the receipt.
std::size_t AddedMailStart(std::string_view file, std::string_view receipt) {
  if (file.substr(0, receipt.size()) != receipt) return file.size();
  for (std::size_t line = receipt.size(); line < file.size();) {
    std::size_t end = file.find('\n', line);
    end = end == std::string_view::npos ? file.size() : end + 1;
    if (EndsMessage(file.substr(line, end - line))) return line;
    line = end;
  }
  return file.size();
}

void WriteReceiptEnd(FileWriter& out) {
  out.WriteLine("--* TALVO Electronic Mail System " + std::string(SuiteVersion));
  out.WriteLine("    TALVO Extended Message Utility");
  out.WriteLine("");
}

}  // namespace

std::string DiskInfoLine(const DriveSpace& space) {
  // A drive that reports no size has no share free.
  const double share = space.totalBytes == 0
                           ? 0.0
                           : static_cast<double>(space.freeBytes) /
                                 static_cast<double>(space.totalBytes) * 100.0;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%5.2f", share);
  return "Disk Info : " + std::to_string(space.freeBytes) + "/" +
         std::to_string(space.totalBytes) + " Bytes, " + percent + "% Free";
}

void MakeReceipt(ExtendedRun& run, const ReceivedMessageInfo& message,
                 const NodeServices& services) {
  FileSystem& fs = run.host.fs;
  if (!message.Back.empty()) run.Log("  TALVOEX: Creating Receipt " + message.Back);
  run.Line();
  const std::string base = SenderBaseName(message.Back);
  if (base.empty()) return;
  const NodeFiles files{run.config().FlashArea, base};
  const std::string messageFile = files.Message();
  const std::string flowFile = files.Flow();
  // The test for waiting mail, the receipt and its flow line are one step
  // under the node lock; an [X] command runs after it, without the lock.
  std::optional<NodeLockGuard> lock(std::in_place, run.host);
  if (fs.FileExists(messageFile)) {
    run.Line("Outgoing message!  Will not generate receipt.");
    return;
  }
  // The receipt reaches its message file whole or not at all: it is written
  // aside, listed in the flow file, and only then put in place, never over a
  // file of that name. A receipt that cannot be listed is dropped, so none
  // waits unlisted, holding up the next one.
  auto receipt = fs.Replace(messageFile);
  if (!receipt) {
    run.Line("  Unable to open that file.");
    return;
  }
  WriteReceiptHead(run, *receipt, message);
  if (services.S) WriteStatusSection(run, *receipt);
  const bool extended = services.X && !services.ExtendedCommand.empty();
  if (extended) {
    receipt->WriteLine("You are authorized for [X] Extended System Service.");
    receipt->WriteLine("");
  } else {
    WriteReceiptEnd(*receipt);
  }
  auto flow = ContinueFlowFile(run.host, flowFile);
  if (receipt->Failed() || !flow || !flow->WriteLine(messageFile) || !flow->Commit() ||
      !receipt->CommitNew()) {
    run.Line("  Unable to write that file.");
    return;
  }
  if (extended) {
    // The command may write into the receipt, whose name the entry can spell
    // out; the end of the receipt follows what it wrote.
    run.Log("  TALVOEX: " + services.ExtendedCommand);
    std::string written;
    fs.ReadFile(messageFile, written);
    lock.reset();
    run.host.commands.Run(services.ExtendedCommand);
    // Read again under the lock: what the command wrote and the mail other
    // programs added meanwhile (after an "[END]" line) stay, the end of the
    // receipt between the two.
    lock.emplace(run.host);
    std::string sofar;
    auto whole = fs.ReadFile(messageFile, sofar) ? fs.Replace(messageFile) : nullptr;
    bool ended = false;
    if (whole) {
      const std::size_t added = AddedMailStart(sofar, written);
      whole->Write(std::string_view(sofar).substr(0, added));
      whole->WriteLine("");
      WriteReceiptEnd(*whole);
      whole->Write(std::string_view(sofar).substr(added));
      ended = whole->Commit();
    }
    if (!ended) run.Line("  Unable to write that file.");
  }
  run.Line();
}

}  // namespace talvo::extended
