#include "core/status_files.h"

#include "core/text.h"

namespace talvo {

bool ReadMailerStatus(Host& host, MailerStatus& status, std::string_view path) {
  status = MailerStatus{};
  auto file = host.fs.OpenText(path);
  if (!file) return false;
  std::string line;
  if (file->ReadLine(line, 10)) status.CallsIn = ParseLongNumber(line);
  if (file->ReadLine(line, 10)) status.CallsOut = ParseLongNumber(line);
  if (file->ReadLine(line, 62)) status.LastOut = line;
  if (file->ReadLine(line, 62)) status.LastIn = line;
  if (file->ReadLine(line, 62)) status.MailInfo = line;
  if (file->ReadLine(line, 128)) status.StatusFlag = line;
  return true;
}

bool ReadMailerSchedule(Host& host, std::array<std::string, 20>& lines, std::string_view path) {
  lines.fill(std::string());
  auto file = host.fs.OpenText(path);
  if (!file) return false;
  for (auto& line : lines)
    if (!file->ReadLine(line, 12)) break;
  return true;
}

}  // namespace talvo
