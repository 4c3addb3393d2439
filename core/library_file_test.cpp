#include "core/library_file.h"

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::FileExists;
using test::ListDirectory;
using test::ReadFile;
using test::WriteFile;

class LibraryFileTest : public test::NodeTest {};

TEST(LibraryFileName, UpperCasesAndAddsTheExtensionWhenThereIsNoDot) {
  EXPECT_EQ(LibraryFileName("news"), "NEWS.LIB");
  EXPECT_EQ(LibraryFileName("News.txt"), "NEWS.TXT");
  EXPECT_EQ(LibraryFileName("..\\old"), "..\\OLD");
  EXPECT_EQ(LibraryFileName("C:\\LIB\\news"), "C:\\LIB\\NEWS.LIB");
}

TEST_F(LibraryFileTest, TheReaderKnowsTheEndBeforeTheNextRead) {
  WriteFile("NEWS.LIB", "one\r\n" + std::string(130, 'x') + "\r\n[END]\f\r\n");
  LibraryFileReader reader;
  ASSERT_TRUE(reader.Open(nodeFs, "news.lib"));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, std::string(128, 'x'));
  EXPECT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, LibraryTerminatorLine);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));

  WriteFile("EMPTY.LIB", "");
  EXPECT_TRUE(reader.Open(nodeFs, "EMPTY.LIB"));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Open(nodeFs, "NONE.LIB"));
  EXPECT_FALSE(reader.IsOpen());
}

TEST_F(LibraryFileTest, AppendingCreatesTheFileAndThenAddsToIt) {
  for (int entry = 0; entry < 2; ++entry) {
    auto library = OpenLibraryForAppending(nodeFs, "NEWS.LIB");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->WriteLine("entry " + std::to_string(entry)));
    EXPECT_TRUE(WriteLibraryTerminator(*library));
    EXPECT_TRUE(library->Commit());
  }
  EXPECT_EQ(ReadFile("NEWS.LIB"), "entry 0\r\n[END]\f\r\nentry 1\r\n[END]\f\r\n");
}

TEST_F(LibraryFileTest, AnEntryLeftUncommittedLeavesTheLibraryAsItWas) {
  WriteFile("NEWS.LIB", "old entry\r\n[END]\f\r\nlast line unended");
  {
    auto library = OpenLibraryForAppending(nodeFs, "NEWS.LIB");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->WriteLine("half an entry"));
  }
  EXPECT_EQ(ReadFile("NEWS.LIB"), "old entry\r\n[END]\f\r\nlast line unended");
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"NEWS.LIB"});
  {
    auto library = OpenLibraryForAppending(nodeFs, "NONE.LIB");
    ASSERT_NE(library, nullptr);
  }
  EXPECT_FALSE(FileExists("NONE.LIB")) << "made only with its first entry";
  FaultyFileSystem readOnly(nodeFs);
  readOnly.MakeNotWritable("NEWS.LIB");
  EXPECT_EQ(OpenLibraryForAppending(readOnly, "NEWS.LIB"), nullptr);
}

}  // namespace
}  // namespace talvo
