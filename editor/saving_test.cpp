#include "editor/saving.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editor/editor_test_support.h"
#include "platform/host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo::editor {
namespace {

using talvo::test::CrLfLines;
using test::BufferOf;

std::string EmptyLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\r\n";
  return text;
}

TEST(SavedTextTest, LinesUpToTheLastThatHoldsAnything) {
  EditBuffer onlyThird;
  onlyThird.SetText(3, "third");
  EXPECT_EQ(SavedText(onlyThird), CrLfLines({"", "", "third"}));
  EXPECT_EQ(SavedText(EditBuffer{}), EmptyLines(100));
  // A line whose text is empty but that holds a byte further on counts.
  EditBuffer hidden;
  hidden.At(5, 30) = 'x';
  EXPECT_EQ(SavedText(hidden), EmptyLines(5));
}

TEST(SavedTextTest, ControlBytesAreLeftOutAndHardBlanksWrittenAsBlanks) {
  const EditBuffer buffer = BufferOf({"a\tb\x01" "c", "\xFFindented\xFF" "by\xFFhard", "caf\x82 \xC4\xC4"});
  EXPECT_EQ(SavedText(buffer), CrLfLines({"abc", " indented by hard", "caf\x82 \xC4\xC4"}));
}

TEST(BackupNameTest, NamesAndPasswordFiles) {
  EXPECT_EQ(BackupName("KIVRAN.RAW"), "KIVRAN.BAK");
  EXPECT_EQ(BackupName("C:\\TALVO\\NOTE"), "C:\\TALVO\\NOTE.BAK");
  EXPECT_EQ(BackupName("dir.x/note.txt"), "dir.x/note.BAK");
  EXPECT_EQ(BackupName("OLD.BAK"), "OLD.BK~");
  for (const char* name : {"KIVRAN.RAW", "kivran.raw", "C:\\KIVRAN\\KIVRAN.RAW", "TALVO.KEY", "TALVOEX.CMD",
                           "KIVRAN.BAK", "TALVOEX.BK~"})
    EXPECT_TRUE(IsPasswordFile(name)) << name;
  for (const char* name : {"TALVO.RAW", "NOTE.TXT", "12345.FLS", "XKIVRAN.RAW"})
    EXPECT_FALSE(IsPasswordFile(name)) << name;
}

class WriteEditedFileTest : public talvo::test::NodeTest {};

TEST_F(WriteEditedFileTest, ReplacesTheFileKeepingItsModeAndKeepsTheOriginalWhenAsked) {
  WriteFile("KIVRAN.RAW", "old text with a very long line\r\n");
  SetModeBits("KIVRAN.RAW", 0640);
  EXPECT_EQ(WriteEditedFile(nodeFs, "KIVRAN.RAW", "new\r\n", true), "");
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), "new\r\n");
  EXPECT_EQ(FileModeBits("KIVRAN.RAW"), 0640);
  EXPECT_EQ(ReadFile("KIVRAN.BAK"), "old text with a very long line\r\n");
  EXPECT_EQ(FileModeBits("KIVRAN.BAK"), 0600);

  WriteFile("NOTE.TXT", "old\r\n");
  EXPECT_EQ(WriteEditedFile(nodeFs, "NOTE.TXT", "new\r\n", false), "");
  EXPECT_EQ(ReadFile("NOTE.TXT"), "new\r\n");
  EXPECT_FALSE(FileExists("NOTE.BAK"));
}

TEST_F(WriteEditedFileTest, ANewPasswordFileIsMadePrivate) {
  ::umask(022);
  EXPECT_EQ(WriteEditedFile(nodeFs, "KIVRAN.RAW", "x\r\n", false), "");
  EXPECT_EQ(FileModeBits("KIVRAN.RAW"), 0600);
  EXPECT_EQ(WriteEditedFile(nodeFs, "NOTE.TXT", "x\r\n", false), "");
  EXPECT_EQ(FileModeBits("NOTE.TXT"), 0644);
}

TEST_F(WriteEditedFileTest, FailuresNameWhatCouldNotBeWrittenAndLeaveTheFile) {
  WriteFile("NOTE.TXT", "old\r\n");
  SetModeBits("NOTE.TXT", 0444);
  EXPECT_EQ(WriteEditedFile(nodeFs, "NOTE.TXT", "new\r\n", false), "NOTE.TXT");
  EXPECT_EQ(ReadFile("NOTE.TXT"), "old\r\n");
  SetModeBits("NOTE.TXT", 0644);

  FaultyFileSystem faulty(nodeFs);
  faulty.MakeNotWritable("NOTE.BAK");
  EXPECT_EQ(WriteEditedFile(faulty, "NOTE.TXT", "new\r\n", true), "NOTE.BAK");
  EXPECT_EQ(ReadFile("NOTE.TXT"), "old\r\n");

  faulty.MakeWritable("NOTE.BAK");
  faulty.SetByteBudget(3);  // a full disk
  EXPECT_EQ(WriteEditedFile(faulty, "NOTE.TXT", "new text\r\n", false), "NOTE.TXT");
  EXPECT_EQ(ReadFile("NOTE.TXT"), "old\r\n");
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"NOTE.TXT"}));
}

}  // namespace
}  // namespace talvo::editor
