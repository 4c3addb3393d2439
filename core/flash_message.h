#pragma once
// The Flash Message: the lines of one message as the writers lay them out, the
// marker lines that the programs add and look for, and the date text.
//
// A message file holds one message, or several joined by lines "[END]".
// Readers rely on "From: ", "Date: " and "Subj: " at column 1, on the "--* "
// trailer lines and on "[END]" between messages; everything else is text.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace talvo {

// First line of a message entered by a caller: this prefix and the recipient.
inline constexpr std::string_view AddressLinePrefix = "FLASH MESSAGE FOR --> ";
// What readers look for at the start of a message's first line.
inline constexpr std::string_view MessageStartText = "FLASH MESSAGE FOR";
// First line of a forwarded message: this prefix and the forwarding user.
inline constexpr std::string_view ForwardedLinePrefix = "Message Forwarded by: ";

inline constexpr std::string_view EndMark = "[END]";      // between two messages
inline constexpr std::string_view AppendMark = "[APP]";   // last line of a library copy
inline constexpr std::string_view ReadMark = "[READ]";    // first line of a read message
inline constexpr std::string_view LibraryFlag = "[LIB]";  // line dropped on library copies
inline constexpr std::string_view ConferenceMark = "[CON]";
inline constexpr std::string_view RemoteMark = "[REMOTE]";
inline constexpr std::string_view TrailerMark = "--*";  // any trailer line holds it
inline constexpr std::string_view TagText = "  * Pellion 1.45";

// Lines of a message are carried as texts of this length by the readers.
constexpr std::size_t MessageLineLength = 128;
// Copies of message files keep their lines whole up to this length: moving a
// message must not change it.
constexpr std::size_t CopyLineLength = 32767;

using MonthNames = std::array<std::string_view, 12>;
inline constexpr MonthNames MixedCaseMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// TALVOU writes its dates with these.
inline constexpr MonthNames UpperCaseMonths{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// "Mar 05, 1991 at 09:07": month name, day in two digits, year, hour (0 to 23)
// and minute in two digits each.
std::string FormatDateText(const LocalTime& time, const MonthNames& months = MixedCaseMonths);

// The parts of one message, in the order they are written.
struct FlashMessage {
  std::string AddressLine;                // "FLASH MESSAGE FOR --> NAME" or another writer's
  std::vector<std::string> HeaderLines;   // From:, system name, Date:, Subj:, spacer
  std::vector<std::string> BodyLines;     // empty lines are never written
  std::vector<std::string> TrailerLines;  // "--* " lines; none for a forwarded message
  std::string TagLine;                    // "  * Pellion 1.45 ..."
  std::vector<std::string> ClosingLines;  // attachment or conference tag lines
};

// The lines of a message file entry: address line, header, the non-empty body
// lines, an empty line and the trailers (only when there are trailers), the tag
// line and the closing lines.
std::vector<std::string> MessageLines(const FlashMessage& message);

// The five header lines: "From: " sender " at " net "/" node; six blanks and
// the system name without its leading blanks; "Date: " date; "Subj: " the
// subject in upper case; three blanks.
std::vector<std::string> MessageHeaderLines(std::string_view sender, std::string_view net,
                                            std::string_view node, std::string_view systemName,
                                            std::string_view dateText, std::string_view subject);

// The five "--* " trailer lines of an entered message. remote adds "   [REMOTE]"
// to the From line; Back is the sender's own outbound base name and ".FLS".
std::vector<std::string> MessageTrailerLines(std::string_view sender, bool remote,
                                             std::string_view dateText, std::string_view subject,
                                             std::string_view net, std::string_view node);

// "  * Pellion 1.45 " + date, or with " [Forwarded] " for a forwarded message.
std::string MessageTagLine(std::string_view dateText, bool forwarded = false);

// A first line that begins with "FLASH MESSAGE FOR".
bool IsMessageStart(std::string_view line);
// Any line holding "[END]" ends the message before it.
bool EndsMessage(std::string_view line);
// Lines flagged "[LIB]" are dropped whenever a message is copied into the
// library or moved within it.
bool IsLibraryFlagged(std::string_view line);
// The first line of a message marked as read: "  [READ] " appended, or
// "[READ] " for an empty line; a line that holds "[READ]" already stays.
std::string MarkedAsRead(std::string_view firstLine);

}  // namespace talvo
