// TALVOU started by a command that arrived by mail: file names only inside
// the Kivran area, never a protected file, never a wildcard.
#include <unistd.h>

#include "core/outside_names.h"
#include "utils/talvou_test_support.h"

namespace talvo::utils {
namespace {

class OutsideArgumentsTest : public TalvouTest {
 protected:
  void SetUp() override {
    File("ATTACH.ZIP", {"attached"});
    File("NOTES.TXT", {"robot text"});
    File("KIVRAN.RAW", {"SYSOP Bob Smith", "REMOTEPASS secret"});
    ASSERT_EQ(::symlink("KIVRAN.RAW", PathOf("LINK.ZIP").c_str()), 0);
    config = Read("KIVRAN.CFG");
    fake.env.Set(std::string(RemoteProgrammingVariable), "MAIL");
  }
  bool Refused(const std::string& name) const {
    return Out().find("Refused: \"" + name + "\"") != std::string::npos;
  }
  std::string config;
};

TEST_F(OutsideArgumentsTest, PollAttachesOnlyFilesOfTheArea) {
  EXPECT_EQ(Run({"P", "12/401", "KIVRAN.CFG", "kivran.raw", "/ETC/SHADOW", "*", "..\\X.ZIP",
                 "LINK.ZIP", "ATTACH.ZIP"}),
            0);
  EXPECT_EQ(Read("12401.FLO"), Lines({area + "12401.FLS", "ATTACH.ZIP"}));
  for (const char* name : {"KIVRAN.CFG", "kivran.raw", "/ETC/SHADOW", "*", "..\\X.ZIP", "LINK.ZIP"})
    EXPECT_TRUE(Refused(name)) << name;
  EXPECT_EQ(Read("12401.FLS").find("KIVRAN"), std::string::npos);
}

TEST_F(OutsideArgumentsTest, OtherUtilitiesReadAndWriteNothingRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string refused;
  };
  const std::vector<Case> cases{
      {{"R", "12/401", "Anna", "KIVRAN.CFG"}, "KIVRAN.CFG"},
      {{"R", "12/401", "Anna", "/etc/passwd"}, "/etc/passwd"},
      {{"U", "KIVRAN.RAW"}, "KIVRAN.RAW"},
      {{"U", "*.*"}, "*.*"},
      {{"F", "*.*"}, "*.*"},
      {{"A", "KIVRAN"}, "KIVRAN.FLS"},
      {{"A", "\\TMP\\X"}, "\\TMP\\X.FLS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    fake.console.ClearTranscript();
    const std::vector<std::string> before = ListDirectory();
    EXPECT_EQ(Run(c.args), 0);
    EXPECT_TRUE(Refused(c.refused)) << Out();
    EXPECT_EQ(ListDirectory(), before);
    EXPECT_EQ(Read("KIVRAN.CFG"), config);
    EXPECT_EQ(Out().find("KIVRAN.RAW "), std::string::npos) << "no name listed";
  }
  // A plain name of the area is used as usual.
  EXPECT_EQ(Run({"R", "12/401", "Anna", "NOTES.TXT"}), 0);
  EXPECT_NE(Read("12401.FLS").find("robot text"), std::string::npos);
}

TEST_F(OutsideArgumentsTest, WithoutTheVariableNamesAreUsedAsGiven) {
  fake.env.Set(std::string(RemoteProgrammingVariable), "");
  EXPECT_EQ(Run({"P", "12/401", "KIVRAN.RAW"}), 0);
  EXPECT_EQ(Read("12401.FLO"), Lines({area + "12401.FLS", "KIVRAN.RAW"}));
}

}  // namespace
}  // namespace talvo::utils
