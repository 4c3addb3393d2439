#include "core/flash_message.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

LocalTime Time(int year, int month, int day, int hour, int minute) {
  LocalTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  return t;
}

TEST(FlashMessageTest, DateTextPadsDayHourAndMinute) {
  EXPECT_EQ(FormatDateText(Time(1991, 3, 5, 9, 7)), "Mar 05, 1991 at 09:07");
  EXPECT_EQ(FormatDateText(Time(1991, 12, 31, 23, 59)), "Dec 31, 1991 at 23:59");
  EXPECT_EQ(FormatDateText(Time(1991, 1, 5, 0, 0), UpperCaseMonths), "JAN 05, 1991 at 00:00");
}

TEST(FlashMessageTest, EnteredMessageHasEveryPartInOrder) {
  FlashMessage m;
  m.AddressLine = std::string(AddressLinePrefix) + "JANE DOE";
  m.HeaderLines =
      MessageHeaderLines("BOB", "12", "345", "   HARBOUR  ", "Mar 05, 1991 at 09:07", "hello");
  m.BodyLines = {"first", "", "   "};
  m.TrailerLines = MessageTrailerLines("BOB", true, "Mar 05, 1991 at 09:07", "hello", "12", "345");
  m.TagLine = MessageTagLine("Mar 05, 1991 at 09:07");
  m.ClosingLines = {"    Attached: C:\\A.TXT"};
  const std::vector<std::string> expected{
      "FLASH MESSAGE FOR --> JANE DOE",
      "From: BOB at 12/345",
      "      HARBOUR  ",
      "Date: Mar 05, 1991 at 09:07",
      "Subj: HELLO",
      "   ",
      "first",
      "   ",
      "",
      "--* From: BOB   [REMOTE]",
      "--* Date: Mar 05, 1991 at 09:07",
      "--* Subj: HELLO",
      "--* Back: 12345.FLS",
      "--* Addr: 12/345",
      "  * Pellion 1.45 Mar 05, 1991 at 09:07",
      "    Attached: C:\\A.TXT",
  };
  EXPECT_EQ(MessageLines(m), expected);
}

TEST(FlashMessageTest, ForwardedMessageHasNoTrailerAndNoEmptyLineBeforeItsTag) {
  FlashMessage m;
  m.AddressLine = std::string(ForwardedLinePrefix) + "SYSOP";
  m.BodyLines = {"text"};
  m.TagLine = MessageTagLine("Mar 05, 1991 at 09:07", true);
  EXPECT_EQ(MessageLines(m),
            (std::vector<std::string>{"Message Forwarded by: SYSOP", "text",
                                      "  * Pellion 1.45 [Forwarded] Mar 05, 1991 at 09:07"}));
}

TEST(FlashMessageTest, MarkersAreFoundWhereReadersLookForThem) {
  EXPECT_TRUE(IsMessageStart("FLASH MESSAGE FOR --> X"));
  EXPECT_FALSE(IsMessageStart(" FLASH MESSAGE FOR"));
  EXPECT_TRUE(EndsMessage("xx[END]yy"));
  EXPECT_TRUE(IsLibraryFlagged("[LIB] private"));
  EXPECT_FALSE(IsLibraryFlagged(" [LIB]"));
  EXPECT_EQ(MarkedAsRead(""), "[READ] ");
  EXPECT_EQ(MarkedAsRead("FLASH MESSAGE FOR --> X"), "FLASH MESSAGE FOR --> X  [READ] ");
  EXPECT_EQ(MarkedAsRead("FLASH MESSAGE FOR --> X  [READ] "), "FLASH MESSAGE FOR --> X  [READ] ");
}

}  // namespace
}  // namespace talvo
