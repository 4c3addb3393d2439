#include "core/flash_message.h"

#include <cstdio>

#include "core/text.h"

namespace talvo {

namespace {

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value < 0 ? 0 : value % 100);
  return text;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

std::string FormatDateText(const LocalTime& time, const MonthNames& months) {
  const int month = (time.month >= 1 && time.month <= 12) ? time.month : 1;
  return Cut(std::string(months[month - 1]) + " " + TwoDigits(time.day) + ", " +
                 std::to_string(time.year) + " at " + TwoDigits(time.hour) + ":" +
                 TwoDigits(time.minute),
             30);
}

std::vector<std::string> MessageLines(const FlashMessage& message) {
  std::vector<std::string> lines;
  lines.push_back(message.AddressLine);
  lines.insert(lines.end(), message.HeaderLines.begin(), message.HeaderLines.end());
  for (const std::string& line : message.BodyLines)
    if (!line.empty()) lines.push_back(line);
  if (!message.TrailerLines.empty()) {
    lines.emplace_back();
    lines.insert(lines.end(), message.TrailerLines.begin(), message.TrailerLines.end());
  }
  lines.push_back(message.TagLine);
  lines.insert(lines.end(), message.ClosingLines.begin(), message.ClosingLines.end());
  return lines;
}

std::vector<std::string> MessageHeaderLines(std::string_view sender, std::string_view net,
                                            std::string_view node, std::string_view systemName,
                                            std::string_view dateText, std::string_view subject) {
  return {
      "From: " + std::string(sender) + " at " + std::string(net) + "/" + std::string(node),
      "      " + std::string(WithoutLeadingBlanks(systemName)),
      "Date: " + std::string(dateText),
      "Subj: " + UpperCase(subject),
      "   ",
  };
}

std::vector<std::string> MessageTrailerLines(std::string_view sender, bool remote,
                                             std::string_view dateText, std::string_view subject,
                                             std::string_view net, std::string_view node) {
  std::string from = "--* From: " + std::string(sender);
  if (remote) from += "   " + std::string(RemoteMark);
  return {
      from,
      "--* Date: " + std::string(dateText),
      "--* Subj: " + UpperCase(subject),
      "--* Back: " + std::string(net) + std::string(node) + ".FLS",
      "--* Addr: " + std::string(net) + "/" + std::string(node),
  };
}

std::string MessageTagLine(std::string_view dateText, bool forwarded) {
  return std::string(TagText) + (forwarded ? " [Forwarded] " : " ") + std::string(dateText);
}

bool IsMessageStart(std::string_view line) { return StartsWith(line, MessageStartText); }

bool EndsMessage(std::string_view line) { return Contains(line, EndMark); }

bool IsLibraryFlagged(std::string_view line) { return StartsWith(line, LibraryFlag); }

std::string MarkedAsRead(std::string_view firstLine) {
  if (Contains(firstLine, ReadMark)) return std::string(firstLine);
  if (firstLine.empty()) return std::string(ReadMark) + " ";
  return std::string(firstLine) + "  " + std::string(ReadMark) + " ";
}

}  // namespace talvo
