#include "events/event_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "events/event_table.h"
#include "platform/exit.h"
#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo::events {
namespace {

using test::CrLfLines;

const std::string Enter = "\x11\xC4\xC4\xD9";
const std::string MenuPrompt = "C)hange, D)elete, I)nsert, L)ist, Z)ap All Events, Q)uit : ";

// Answers the program's questions one at a time, each when the program waits
// for it, as a user at the keyboard does. A step may also look at the screen
// instead of answering.
class EventManagerTest : public test::NodeTest {
 protected:
  void Keys(std::string keys) {
    steps_.push_back([keys](VirtualConsole& c) {
      c.PushKeys(keys);
      return true;
    });
  }
  void Line(std::string text) {
    steps_.push_back([text](VirtualConsole& c) {
      c.PushLine(text);
      return true;
    });
  }
  void Extended(int scanCode) {
    steps_.push_back([scanCode](VirtualConsole& c) {
      c.PushExtended(scanCode);
      return true;
    });
  }
  // Keeps a copy of the screen as it is when the next answer is wanted.
  void Snapshot(VirtualConsole& into) {
    steps_.push_back([&into](VirtualConsole& c) {
      into = c;
      return false;
    });
  }
  // Q, Y, and the file name prompt answered with name (Enter for TALVO.EVT).
  void QuitSaving(const std::string& name = "") {
    Keys("Q");
    Keys("Y");
    Line(name);
  }

  int Run(const std::string& fileName = "", Host* on = nullptr) {
    h_.console.WhenKeysRunOut([this](VirtualConsole& c) {
      while (!steps_.empty()) {
        auto step = steps_.front();
        steps_.pop_front();
        if (step(c)) return;
      }
    });
    return RunProgram([&] { return RunEventManager(on ? *on : host, fileName); });
  }

  FakeHost& h_ = fake;
  std::deque<std::function<bool(VirtualConsole&)>> steps_;
};

TEST_F(EventManagerTest, WithoutAFileAsksAndEndsUnlessTheAnswerIsY) {
  Keys("x");
  EXPECT_EQ(Run(), 0);
  const VirtualConsole& c = h_.console;
  ExpectCells(c, 1, 1, "                  TALVO Veldoran", colour::LightGrey);
  ExpectCells(c, 2, 1, "                                  Event Manager", colour::LightGrey);
  ExpectCells(c, 3, 1, "                                  Version: 1.40", colour::LightGrey);
  EXPECT_EQ(c.RowTrimmed(4), "");
  EXPECT_EQ(c.RowTrimmed(5), "");
  EXPECT_EQ(c.RowTrimmed(6), "Event File not found in this directory.");
  EXPECT_EQ(c.RowTrimmed(7), "");
  ExpectCells(c, 8, 1, "Do you wish to proceed (y/N)          : ", colour::Yellow);
  EXPECT_EQ(c.WhereY(), 10);
  EXPECT_TRUE(ListDirectory().empty());

  // Y starts with an empty schedule; saving it leaves no file behind.
  steps_.clear();
  Keys("y");
  VirtualConsole schedule;
  Snapshot(schedule);
  QuitSaving();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(schedule.RowTrimmed(4),
            " 1:       Event Slot Available         2:       Event Slot Available");
  EXPECT_TRUE(ListDirectory().empty());
}

TEST_F(EventManagerTest, ANamedFileThatIsMissingEndsWithCodeOne) {
  EXPECT_EQ(Run("NONE.EVT"), 1);
  EXPECT_EQ(h_.console.RowTrimmed(6), "");
  EXPECT_EQ(h_.console.RowTrimmed(7), "Unable to located specified event file.");
}

TEST_F(EventManagerTest, ScheduleViewDrawsTwoSlotsToARowInTheirColours) {
  WriteFile("TALVO.EVT", CrLfLines({"18:30 talvou s", "02:30 " + std::string(40, 'X')}));
  VirtualConsole schedule;
  Snapshot(schedule);
  Keys("Q");
  Keys("N");
  EXPECT_EQ(Run(), 0);

  const VirtualConsole& c = schedule;
  ExpectCells(c, 1, 1, "                      TALVO EM System Event Manager", colour::White);
  ExpectCells(c, 2, 1, "                          Current Event Schedule", colour::White);
  EXPECT_EQ(c.RowTrimmed(3), "");
  // Slot 1: 02:30 (sorted first) with its command cut to 28.
  ExpectCells(c, 4, 1, " 1: ", colour::LightGrey);
  ExpectCells(c, 4, 5, "02:30 ", colour::Yellow);
  ExpectCells(c, 4, 11, std::string(28, 'X'), colour::LightRed);
  // Slot 2: the command in upper case, padded to 28.
  ExpectCells(c, 4, 39, " 2: ", colour::LightGrey);
  ExpectCells(c, 4, 43, "18:30 ", colour::Yellow);
  ExpectCells(c, 4, 49, "TALVOU S" + std::string(20, ' '), colour::LightRed);
  for (int slot = 3; slot <= 24; ++slot) {
    const int row = 4 + (slot - 1) / 2;
    const int column = slot % 2 == 1 ? 1 : 39;
    ExpectCells(c, row, column, RightAligned(slot, 2) + ": ", colour::LightGrey);
    ExpectCells(c, row, column + 4, "      Event Slot Available        ", colour::Green);
  }
  EXPECT_EQ(c.RowTrimmed(16), "");
  EXPECT_EQ(c.RowTrimmed(17), "");
  ExpectCells(c, 18, 1, MenuPrompt, colour::Yellow);
  EXPECT_EQ(c.WhereY(), 18);
  EXPECT_EQ(c.WhereX(), static_cast<int>(MenuPrompt.size()) + 1);

  // N saves nothing: the file keeps its lower-case command.
  EXPECT_EQ(ReadFile("TALVO.EVT"), CrLfLines({"18:30 talvou s", "02:30 " + std::string(40, 'X')}));
  EXPECT_EQ(h_.console.RowTrimmed(21), "Processing complete.");
}

TEST_F(EventManagerTest, InsertedEventsAreSortedAndSavedInUpperCase) {
  WriteFile("TALVO.EVT", CrLfLines({"18:30 TALVOU S"}));
  Keys("i");
  VirtualConsole dialog;
  Snapshot(dialog);
  Line("07:00");
  Line("talvou e");
  VirtualConsole schedule;
  Snapshot(schedule);
  QuitSaving();
  EXPECT_EQ(Run(), 0);

  ExpectCells(dialog, 19, 1, "Creating Event #2", colour::White);
  EXPECT_EQ(dialog.RowTrimmed(20), "");
  ExpectCells(dialog, 21, 1, "Enter EVENT TIME as HH:MM           : ", colour::Yellow);
  EXPECT_EQ(TrimRight(schedule.RowTrimmed(4).substr(0, 38)), " 1: 07:00 TALVOU E");
  EXPECT_EQ(schedule.RowTrimmed(4).substr(38), " 2: 18:30 TALVOU S");
  EXPECT_EQ(ReadFile("TALVO.EVT"), CrLfLines({"07:00 TALVOU E", "18:30 TALVOU S"}));

  // The name prompt took the place of the save question; the end in grey.
  const VirtualConsole& c = h_.console;
  ExpectCells(c, 20, 1, "Enter name of event file or [" + Enter + "]: ", colour::Yellow);
  EXPECT_EQ(c.RowTrimmed(21), "");
  ExpectCells(c, 22, 1, "Processing complete.", colour::LightGrey);
}

struct InsertCase {
  const char* time;
  const char* command;
  const char* saved;  // the file afterwards; nullptr when it is deleted
};

TEST_F(EventManagerTest, InsertRefusesBadTimesAndExitLevels) {
  const InsertCase cases[] = {
      {"24:00", "X", nullptr},
      {"9:30", "X", nullptr},
      {"12-30", "X", nullptr},
      {"12:300", "X", nullptr},
      {"", "X", nullptr},
      {"12:00", "[4]", nullptr},
      {"12:00", "[300]", nullptr},
      {"12:00", "", "12:00 \r\n"},
      {"23:59", "[5]", "23:59 [5]\r\n"},
      {"00:00", "run [12] now", "00:00 RUN [12] NOW\r\n"},
      {"01:00", "[255]", "01:00 [255]\r\n"},
      {"01:00", "a [ b", "01:00 A [ B\r\n"},
  };
  for (const InsertCase& t : cases) {
    SCOPED_TRACE(std::string(t.time) + " " + t.command);
    steps_.clear();
    WriteFile("TALVO.EVT", "");
    Keys("I");
    Line(t.time);
    if (IsValidEventTime(t.time)) Line(t.command);
    QuitSaving();
    EXPECT_EQ(Run(), 0);
    if (t.saved) {
      EXPECT_EQ(ReadFile("TALVO.EVT"), t.saved);
    } else {
      EXPECT_FALSE(FileExists("TALVO.EVT"));
    }
  }
}

TEST_F(EventManagerTest, InsertIntoAFullScheduleDoesNothing) {
  std::vector<std::string> lines;
  for (int i = 0; i < 24; ++i)
    lines.push_back(RightAligned(i + 10, 2) + ":00 E" + std::to_string(i));
  WriteFile("TALVO.EVT", CrLfLines(lines));
  Keys("I");
  QuitSaving();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(h_.console.Transcript().find("Creating Event"), std::string::npos);
  EXPECT_EQ(ReadFile("TALVO.EVT"), CrLfLines(lines));
}

TEST_F(EventManagerTest, ChangeKeepsWhatIsLeftEmptyAndRefusesBadTimes) {
  WriteFile("TALVO.EVT", CrLfLines({"10:00 FIRST", "11:00 SECOND", "12:00 THIRD"}));
  Keys("C");
  Line("1");
  Line("12:75");  // refused: nothing changes
  Keys("C");
  Line("30");  // no such slot
  Keys("C");
  Line("2");
  Line("");
  Line("second new");  // time kept, command changed
  Keys("C");
  Line("3");
  Line("09:00");
  Line("");  // time changed, command kept
  Keys("C");
  Line("1");
  Line("13:00");
  Line("[4]");  // slot 1 is 09:00 after the sort
  Keys("C");
  Line("5");  // an empty slot
  QuitSaving();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("TALVO.EVT"), CrLfLines({"10:00 FIRST", "11:00 SECOND NEW", "13:00 [4]"}));
  const auto asked = [&](const std::string& prompt) {
    int count = 0;
    const std::string& t = h_.console.Transcript();
    for (std::size_t at = t.find(prompt); at != std::string::npos; at = t.find(prompt, at + 1))
      ++count;
    return count;
  };
  EXPECT_EQ(asked("Enter EVENT NUMBER to change : "), 6);
  EXPECT_EQ(asked("Enter EVENT TIME, ["), 4);
  EXPECT_EQ(asked("Enter EVENT COMMAND, ["), 3);
}

TEST_F(EventManagerTest, ChangeAsksWithTheEnterSymbol) {
  WriteFile("TALVO.EVT", CrLfLines({"10:00 FIRST"}));
  Keys("C");
  Line("1");
  VirtualConsole timeAsked;
  Snapshot(timeAsked);
  Line("");
  VirtualConsole commandAsked;
  Snapshot(commandAsked);
  Line("");
  Keys("Q");
  Keys("N");
  EXPECT_EQ(Run(), 0);
  ExpectCells(timeAsked, 20, 1,
              "Enter EVENT TIME, [" + Enter + "] to remain unchanged    : ", colour::Yellow);
  ExpectCells(commandAsked, 21, 1,
              "Enter EVENT COMMAND, [" + Enter + "] to remain unchanged : ", colour::Yellow);
}

TEST_F(EventManagerTest, DeleteAndZapEmptySlots) {
  WriteFile("TALVO.EVT", CrLfLines({"10:00 FIRST", "11:00 SECOND", "12:00 THIRD"}));
  Keys("D");
  VirtualConsole asked;
  Snapshot(asked);
  Line("2");
  Keys("D");
  Line("30");
  Keys("D");
  Line("abc");
  Keys("D");
  Line("24");
  VirtualConsole schedule;
  Snapshot(schedule);
  QuitSaving();
  EXPECT_EQ(Run(), 0);
  ExpectCells(asked, 20, 1, "Enter EVENT NUMBER to delete : ", colour::Yellow);
  EXPECT_EQ(asked.RowTrimmed(19), "");
  EXPECT_EQ(ReadFile("TALVO.EVT"), CrLfLines({"10:00 FIRST", "12:00 THIRD"}));
  EXPECT_EQ(schedule.RowTrimmed(4).substr(38), " 2: 12:00 THIRD");

  steps_.clear();
  Keys("Z");
  Keys("n");
  Keys("Z");
  VirtualConsole zap;
  Snapshot(zap);
  Keys("y");
  QuitSaving();
  EXPECT_EQ(Run(), 0);
  ExpectCells(zap, 20, 1, "You have asked to ERASE ALL EVENTS.  Proceed (y/N) : ", colour::Yellow);
  EXPECT_FALSE(FileExists("TALVO.EVT"));
}

TEST_F(EventManagerTest, ListViewShowsEverySlotOnItsOwnLine) {
  WriteFile("TALVO.EVT", CrLfLines({"10:00 " + std::string(60, 'C'), "11:00 "}));
  Keys("L");
  VirtualConsole list;
  Snapshot(list);
  Keys(" ");
  Keys("Q");
  Keys("N");
  EXPECT_EQ(Run(), 0);
  ExpectCells(list, 1, 1, " 1 ", colour::LightGrey);
  ExpectCells(list, 1, 4, "10:00 ", colour::Yellow);
  ExpectCells(list, 1, 10, std::string(60, 'C'), colour::Green);
  ExpectCells(list, 2, 4, "11:00 ", colour::Yellow);
  ExpectCells(list, 2, 10, " Event Slot Available ", colour::Green);
  ExpectCells(list, 3, 1, " 3 ", colour::LightGrey);
  ExpectCells(list, 3, 4, "00:00", colour::Yellow);
  ExpectCells(list, 3, 9, " Event Slot Available ", colour::Green);
  EXPECT_EQ(list.RowTrimmed(24), "24 00:00 Event Slot Available  ->");
  ExpectCells(list, 24, 31, " -> ", colour::Yellow);
  EXPECT_EQ(list.WhereY(), 24);
}

TEST_F(EventManagerTest, KeysTypedAheadAndExtendedKeysDoNotAnswer) {
  WriteFile("TALVO.EVT", CrLfLines({"10:00 FIRST"}));
  // Page Down is 0 and scan code 81, the code of "Q".
  Extended(key::PageDown);
  // "Q" and "N" typed ahead of the redraw are thrown away.
  steps_.push_back([](VirtualConsole& c) {
    c.PushKeys("Zn");
    c.PushTypedAhead("QN");
    return true;
  });
  QuitSaving();
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(steps_.empty());
  EXPECT_EQ(ReadFile("TALVO.EVT"), CrLfLines({"10:00 FIRST"}));
}

TEST_F(EventManagerTest, ANamedFileIsSavedWithoutAskingForAName) {
  WriteFile("MY.EVT", CrLfLines({"10:00 first"}));
  Keys("Q");
  Keys("Y");
  EXPECT_EQ(Run("MY.EVT"), 0);
  EXPECT_EQ(ReadFile("MY.EVT"), CrLfLines({"10:00 FIRST"}));
  EXPECT_EQ(h_.console.RowOf("Enter name of event file"), 0);
  EXPECT_EQ(h_.console.RowTrimmed(20), "Save the new Event Schedule (Y/n) :");
  EXPECT_EQ(h_.console.RowTrimmed(21), "Processing complete.");
}

TEST_F(EventManagerTest, SavingUnderAnotherNameLeavesTheLoadedFile) {
  WriteFile("TALVO.EVT", CrLfLines({"10:00 first"}));
  QuitSaving("OTHER.EVT");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("TALVO.EVT"), CrLfLines({"10:00 first"}));
  EXPECT_EQ(ReadFile("OTHER.EVT"), CrLfLines({"10:00 FIRST"}));
}

TEST_F(EventManagerTest, LinesThatFoundNoRoomAreReportedBeforeEditing) {
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i)
    lines.push_back(RightAligned(i % 24, 2) + ":30 E" + std::to_string(i));
  for (std::string& l : lines)
    if (l[0] == ' ') l[0] = '0';
  WriteFile("TALVO.EVT", CrLfLines(lines));
  VirtualConsole told;
  Snapshot(told);
  Keys(" ");
  QuitSaving();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(told.RowTrimmed(6),
            "6 event lines of TALVO.EVT could not be loaded (the schedule holds 24 events).");
  EXPECT_EQ(told.RowTrimmed(7), "Saving the schedule to TALVO.EVT will leave them out.");
  ExpectCells(told, 9, 1, "Press any key to continue : ", colour::Yellow);
  lines.resize(24);
  EXPECT_EQ(ReadFile("TALVO.EVT"), CrLfLines(lines));
}

TEST_F(EventManagerTest, AFailedSaveIsReportedAndTheFileKept) {
  const std::string old = CrLfLines({"10:00 first"});
  WriteFile("TALVO.EVT", old);
  FaultyFileSystem faulty(nodeFs);
  faulty.SetByteBudget(5);  // the disk is full
  Host broken = fake.HostOn(faulty);
  Keys("I");
  Line("11:00");
  Line("second");
  QuitSaving();
  EXPECT_EQ(Run("", &broken), 1);
  EXPECT_EQ(ReadFile("TALVO.EVT"), old);
  EXPECT_EQ(h_.console.RowTrimmed(22),
            "Unable to write the event file TALVO.EVT. The schedule was not saved.");
}

}  // namespace
}  // namespace talvo::events
