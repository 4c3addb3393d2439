// Start-up of TALVOLIB: the banner, the control file, the usage text.

#include "library/library_utility.h"

#include <gtest/gtest.h>

#include "library/control_file.h"
#include "library/library_test_fixture.h"

namespace talvo::test {
namespace {

class StartUpTest : public LibraryUtilityTest {
 protected:
  // The transcript after the banner.
  std::string AfterBanner() {
    const std::string& all = console.Transcript();
    const std::string banner = "Version: 1.40\r\n\r\n\r\n\r\n";
    const std::size_t at = all.find(banner);
    return at == std::string::npos ? all : all.substr(at + banner.size());
  }
  // LoadControlFile on TALVOLIB.CTL as it stands; the exit code.
  int Load(ControlFile& loaded) {
    return RunProgram([&] {
      loaded = LoadControlFile(host);
      return 0;
    });
  }
};

TEST_F(StartUpTest, BannerThenUsageForACommandLineWithoutMode) {
  WriteFile("TALVOLIB.CTL", "");
  EXPECT_EQ(Run({"M"}), 1);
  EXPECT_EQ(console.RowText(2), std::string(18, ' ') + "TALVO Veldoran" + std::string(48, ' '));
  EXPECT_EQ(console.RowTrimmed(3), std::string(23, ' ') + "TALVOLIB Extended Library Utility");
  EXPECT_EQ(console.RowTrimmed(4), std::string(33, ' ') + "Version: 1.40");
  const std::string indent(25, ' ');
  EXPECT_EQ(AfterBanner(),
            CrLfLines({"TALVOLIB L ............. File TALVO Messages to a LIBrary.",
                       indent + "Messages are filed based upon the commands given",
                       indent + "in the control file TALVOLIB.CTL which must be",
                       indent + "located in this same directory.", "", "",
                       "TALVOLIB M [libname] ... Manually Scan a LIBrary.",
                       indent + "Read messages in a LIBrary file.  Move messages to",
                       indent + "the current TALVO library.  Move the entire LIBrary",
                       indent + "[or up to 100 messages] to the current TALVO library.", "", "",
                       "TALVOLIB R libname ..... Retrieve Messages to TALVO Library.",
                       indent + "Move the entire specified LIBrary [or up to 100",
                       indent + "messages] into the current TALVO library."}));
  EXPECT_EQ(console.RowTrimmed(1), "");
  EXPECT_EQ(console.RowOf("TALVOLIB L ...."), 8);  // after three empty lines
}

TEST_F(StartUpTest, ACommandByMailReadsOnlyLibrariesOfTheArea) {
  WriteFile("TALVOLIB.CTL", "");
  WriteFile("NEWS.LIB", "FLASH MESSAGE FOR --> ALL\r\nnews\r\n[END]\r\n\f\r\n");
  fake.env.Set("TALVO_REMOTE", "MAIL");
  for (const std::string name : {"..\\..\\ETC\\X", "/TMP/X", "*"}) {
    SCOPED_TRACE(name);
    console.ClearTranscript();
    EXPECT_EQ(Run({"R", name}), 1);
    EXPECT_NE(console.Transcript().find("Refused: \""), std::string::npos);
  }
  EXPECT_FALSE(FileExists("KIVRAN.001"));
  EXPECT_EQ(Run({"R", "NEWS"}), 0);
  EXPECT_TRUE(FileExists("KIVRAN.001"));
}

TEST_F(StartUpTest, EveryModeNeedsTheControlFile) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"L"}, {"M", "NEWS"}, {"R", "NEWS"}, {}}) {
    SCOPED_TRACE(args.empty() ? "no parameter" : args[0]);
    console.ClearTranscript();
    EXPECT_EQ(Run(args), 1);
    EXPECT_EQ(AfterBanner(), "Unable to locate TALVOLIB.CTL !\r\n");
  }
}

TEST_F(StartUpTest, LibmatchWithoutLibnameIsAFormatErrorAndFilesNothing) {
  const std::string error =
      CrLfLines({"A format error has been found in TALVOLIB.CTL.  This error involves the",
                 "use of the LIBMATCH= and LIBNAME= keywords.  These keywords are either not",
                 "in proper sequence or one is missing. ", "",
                 "Please consult the TALVOLIB documentation to correct this error."});
  WriteFile(SlotName(1), CrLfLines(SampleMessage("John", "NEWS")));
  const std::vector<Lines> controls = {
      {"LIBMATCH=JOHN", "LIBNAME=PEOPLE", "LIBMATCH=NEWS"},  // LIBMATCH= as the last line
      {"LIBMATCH=JOHN", "; the name comes next", "LIBNAME=PEOPLE"},
      {"LIBMATCH=JOHN", "MOVE", "LIBNAME=PEOPLE"},
      {"LIBMATCH=JOHN", "LIBMATCH=NEWS", "LIBNAME=PEOPLE"},
  };
  for (const Lines& control : controls) {
    SCOPED_TRACE(control[1]);
    WriteFile("TALVOLIB.CTL", CrLfLines(control));
    console.ClearTranscript();
    EXPECT_EQ(Run({"L"}), 1);
    EXPECT_EQ(AfterBanner(), error);
  }
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{SlotName(1), "TALVOLIB.CTL"}));
}

TEST_F(StartUpTest, AHundredRulesLoadAndOneMoreIsAFormatError) {
  Lines control;
  for (int rule = 1; rule <= 100; ++rule) {
    control.push_back("LIBMATCH=NOTHING MATCHES " + std::to_string(rule));
    control.push_back("LIBNAME=R" + std::to_string(rule));
  }
  control.push_back("LIBMATCH=JOHN");
  WriteFile("TALVOLIB.CTL", CrLfLines(control));
  ControlFile loaded;
  EXPECT_EQ(Load(loaded), 1);
  EXPECT_NE(console.Transcript().find(
                "A format error has been found in TALVOLIB.CTL.  It holds more than 100\r\n"
                "LIBMATCH= and LIBNAME= pairs; at most 100 filing rules can be used.\r\n\r\n"
                "Please consult the TALVOLIB documentation to correct this error.\r\n"),
            std::string::npos)
      << console.Transcript();

  control.back() = "; a comment in place of the 101st rule";
  WriteFile("TALVOLIB.CTL", CrLfLines(control));
  ASSERT_EQ(Load(loaded), 0);
  ASSERT_EQ(loaded.Rules.size(), 100u);
  EXPECT_EQ(loaded.Rules.back().MatchText, "NOTHING MATCHES 100");
  EXPECT_EQ(loaded.Rules.back().LibraryName, "R100");
}

TEST_F(StartUpTest, ControlFileLinesAreUpperCasedAndCut) {
  WriteFile("TALVOLIB.CTL",
            CrLfLines({"; comments are any other lines", "LIBNAME=STRAY is ignored",
                       "libmatch= john smith", "libname=people", "LIBMATCH=" + std::string(45, 'x'),
                       "LIBNAME=VERYLONGNAME", "  MOVE is not at the start", "moved"}));
  ControlFile loaded;
  ASSERT_EQ(Load(loaded), 0);
  ASSERT_EQ(loaded.Rules.size(), 2u);
  EXPECT_EQ(loaded.Rules[0].MatchText, " JOHN SMITH");  // the blank stays
  EXPECT_EQ(loaded.Rules[0].LibraryName, "PEOPLE");
  EXPECT_EQ(loaded.Rules[1].MatchText, std::string(40, 'X'));
  EXPECT_EQ(loaded.Rules[1].LibraryName, "VERYLONG");
  EXPECT_TRUE(loaded.MoveMode);  // "moved" begins with MOVE

  WriteFile("TALVOLIB.CTL", CrLfLines({"  MOVE", "; only comments"}));
  ASSERT_EQ(Load(loaded), 0);
  EXPECT_TRUE(loaded.Rules.empty());
  EXPECT_FALSE(loaded.MoveMode);
}

}  // namespace
}  // namespace talvo::test
