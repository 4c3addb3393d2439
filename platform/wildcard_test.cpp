#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "platform/posix_file_system.h"
#include "platform/testing/fake_environment.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

struct WildcardCase {
  const char* name;
  const char* pattern;
  bool matches;
};

void PrintTo(const WildcardCase& c, std::ostream* out) {
  *out << '"' << c.name << "\" against \"" << c.pattern << '"';
}

class MatchesWildcardTable : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(MatchesWildcardTable, Matches) {
  const WildcardCase& c = GetParam();
  EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches)
      << "name \"" << c.name << "\" pattern \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    DosRules, MatchesWildcardTable,
    ::testing::Values(
        // "*.*" and "*" with or without extension
        WildcardCase{"12345.FLO", "*.*", true}, WildcardCase{"README", "*.*", true},
        WildcardCase{"README", "*", true}, WildcardCase{"12345.FLO", "*", false},
        WildcardCase{"README", "*.", true}, WildcardCase{"A.B", "*.", false},
        // name and extension are matched separately
        WildcardCase{"12345.FLO", "*.FLO", true}, WildcardCase{"12345.FLS", "*.FLO", false},
        WildcardCase{"FLO.TXT", "*.FLO", false}, WildcardCase{"12345.FLO", "123*.F*", true},
        WildcardCase{"12345.FLO", "124*.*", false},
        // "*" ends its part: what follows it in the part is ignored
        WildcardCase{"ABCDEF.TXT", "A*Z.TXT", true},
        // "?" is one character, or none at the end of a part
        WildcardCase{"KIVRAN.001", "KIVRAN.???", true}, WildcardCase{"KIVRAN", "KIVRAN.???", true},
        WildcardCase{"KIVRAN.01", "KIVRAN.???", true}, WildcardCase{"KIVRA", "KIVRAN??", false},
        WildcardCase{"KIVRAN", "KIVRAN??", true}, WildcardCase{"AC", "A?C", false},
        WildcardCase{"ABC", "A?C", true}, WildcardCase{"AC.X", "A?.X", true},
        WildcardCase{"A.X", "A??.?", true}, WildcardCase{"AB.XY", "?.??", false},
        // case does not matter, on either side
        WildcardCase{"kivran.toc", "KIVRAN.TOC", true}, WildcardCase{"KIVRAN.TOC", "kivran.*", true},
        // names that are not 8.3 match only the same text without wildcards
        WildcardCase{"longfilename.txt", "*.*", false},
        WildcardCase{"longfilename.txt", "LONGFILENAME.TXT", true},
        WildcardCase{"a.b.c", "*.*", false}, WildcardCase{"a.b.c", "A.B.C", true},
        WildcardCase{".profile", "*.*", false}, WildcardCase{".profile", ".PROFILE", true},
        WildcardCase{"my file.txt", "*.TXT", false}, WildcardCase{"ABC.TEXT", "ABC.TEX", false},
        WildcardCase{"..", "*.*", false}, WildcardCase{"ABC.", "*.*", false}));

TEST(IsValidShortName, EightThreeNames) {
  EXPECT_TRUE(IsValidShortName("KIVRAN.001"));
  EXPECT_TRUE(IsValidShortName("12345678.ABC"));
  EXPECT_TRUE(IsValidShortName("A"));
  EXPECT_TRUE(IsValidShortName("\x84" "X.~1"));
  EXPECT_FALSE(IsValidShortName("123456789"));
  EXPECT_FALSE(IsValidShortName("A.ABCD"));
  EXPECT_FALSE(IsValidShortName(".A"));
  EXPECT_FALSE(IsValidShortName("A+B"));
  EXPECT_FALSE(IsValidShortName(""));
}

class SearchTest : public test::TempDirTest {
 protected:
  std::vector<std::string> Names(std::string_view pattern, SearchKind kind) {
    std::vector<std::string> names;
    for (const FoundEntry& entry : fs_.Search(pattern, kind)) names.push_back(entry.name);
    return names;
  }

  FakeEnvironment env_;
  PosixFileSystem fs_{env_};
};

TEST_F(SearchTest, ReturnsMatchesInOrderOfTheirUpperCaseForm) {
  test::WriteFile("b.flo", "12");
  test::WriteFile("A.FLO", "1");
  test::WriteFile("_X.FLO", "");
  test::WriteFile("c.FLS", "");
  test::WriteFile("long name.flo", "");
  // "_" (5Fh) sorts after the upper-case letters though before "b" in bytes.
  EXPECT_EQ(Names("*.FLO", SearchKind::OrdinaryFiles),
            (std::vector<std::string>{"A.FLO", "b.flo", "_X.FLO"}));
  const std::vector<FoundEntry> entries = fs_.Search("B.FLO", SearchKind::OrdinaryFiles);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].size, 2u);
  EXPECT_FALSE(entries[0].isDirectory);
}

TEST_F(SearchTest, DirectoriesOnlyWithAnyAttributes) {
  test::MakeDirectories("mail/ARCHIVE");
  test::WriteFile("mail/KIVRAN.001", "");
  test::WriteFile("mail/.hidden", "");
  EXPECT_EQ(Names("MAIL\\*.*", SearchKind::OrdinaryFiles), std::vector<std::string>{"KIVRAN.001"});
  const std::vector<FoundEntry> any = fs_.Search("mail/*.*", SearchKind::AnyAttributes);
  ASSERT_EQ(any.size(), 2u);
  EXPECT_EQ(any[0].name, "ARCHIVE");
  EXPECT_TRUE(any[0].isDirectory);
  EXPECT_EQ(any[1].name, "KIVRAN.001");

  const std::vector<FoundEntry> hidden = fs_.Search("MAIL\\.HIDDEN", SearchKind::AnyAttributes);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_TRUE(hidden[0].isHidden);
}

TEST_F(SearchTest, NamesOnlyOfRegularFilesAndWhatLinksLeadTo) {
  test::MakeDirectories("arc/5.MSG");
  test::WriteFile("arc/2.msg", "text");
  test::WriteFile("arc/1.MSG", "");
  std::filesystem::create_symlink("2.msg", "arc/3.MSG");
  std::filesystem::create_symlink("5.MSG", "arc/4.MSG");
  EXPECT_EQ(Names("ARC\\*.MSG", SearchKind::OrdinaryFileNames),
            (std::vector<std::string>{"1.MSG", "2.msg", "3.MSG"}));
}

TEST_F(SearchTest, NamesOnlyOfFilesAndDirectoriesAndWhatLinksLeadTo) {
  test::MakeDirectories("arc/5.MSG");
  test::WriteFile("arc/2.msg", "text");
  std::filesystem::create_symlink("2.msg", "arc/3.MSG");
  std::filesystem::create_symlink("5.MSG", "arc/4.MSG");
  std::filesystem::create_symlink("gone", "arc/6.MSG");
  const std::vector<FoundEntry> any = fs_.Search("ARC\\*.MSG", SearchKind::AnyNames);
  ASSERT_EQ(any.size(), 4u);
  const std::vector<std::pair<std::string, bool>> expected{
      {"2.msg", false}, {"3.MSG", false}, {"4.MSG", true}, {"5.MSG", true}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(any[i].name, expected[i].first);
    EXPECT_EQ(any[i].isDirectory, expected[i].second) << any[i].name;
  }
  EXPECT_TRUE(any[1].isLink);
  EXPECT_FALSE(any[0].isLink);
  EXPECT_TRUE(Names("ARC\\5.MSG", SearchKind::AnyNames) == std::vector<std::string>{"5.MSG"});
}

TEST_F(SearchTest, DriveAndMissingDirectory) {
  test::MakeDirectories("d/in");
  test::WriteFile("d/in/PKT.001", "");
  env_.Set("TALVO_DRIVE_D", temp_.path() + "/d");
  EXPECT_EQ(Names("D:\\IN\\*.001", SearchKind::OrdinaryFiles), std::vector<std::string>{"PKT.001"});
  EXPECT_TRUE(Names("NOWHERE\\*.*", SearchKind::AnyAttributes).empty());
  EXPECT_TRUE(Names("D:\\IN\\", SearchKind::AnyAttributes).empty());
}

}  // namespace
}  // namespace talvo
