// The method table, template filling, packet names and method lines.
#include "compress/compress_methods.h"

#include <gtest/gtest.h>

namespace talvo::compress {
namespace {

TEST(CompressMethods, HoldsTheThreeBuiltInMethodsAndSevenEmptyEntries) {
  const CompressMethodTable table = BuiltInCompressMethods();
  EXPECT_EQ(table[0].Letter, 'A');
  EXPECT_EQ(table[0].PackTemplate, "ARCA [1] [2] ");
  EXPECT_EQ(table[0].UnpackTemplate, "ARCE [1] /R");
  EXPECT_EQ(table[1].Letter, 'L');
  EXPECT_EQ(table[1].PackTemplate, "LHARC U -m [1] [2] ");
  EXPECT_EQ(table[1].UnpackTemplate, "LHARC X -m [1] ");
  EXPECT_EQ(table[2].Letter, 'P');
  EXPECT_EQ(table[2].PackTemplate, "PKZIP -U [1] [2] ");
  EXPECT_EQ(table[2].UnpackTemplate, "PKUNZIP -O [1] ");
  for (std::size_t i = 3; i < table.size(); ++i) EXPECT_EQ(table[i].Letter, ' ');
  EXPECT_EQ(FindCompressMethod(table, 'L'), &table[1]);
  EXPECT_EQ(FindCompressMethod(table, 'Z'), nullptr);
  EXPECT_EQ(FindCompressMethod(table, ' '), nullptr);
}

TEST(CompressMethods, FillsOnlyTheFirstMarkerAndCutsTo128) {
  EXPECT_EQ(FillTemplate("PKZIP -U [1] [2] ", "[1]", "00120034.TVP"), "PKZIP -U 00120034.TVP [2] ");
  EXPECT_EQ(FillTemplate("X [1] [1]", "[1]", "P"), "X P [1]");
  EXPECT_EQ(FillTemplate("X [2]", "[1]", "P"), "X [2]");
  EXPECT_EQ(FillTemplate("X [1]", "[1]", std::string(200, 'f')), "X " + std::string(126, 'f'));
}

TEST(CompressMethods, NamesThePacketAfterTheFlowFileAndTheLetter) {
  EXPECT_EQ(PacketName("00120034.FLO", 'L'), "00120034.TVL");
  EXPECT_EQ(PacketName("ABC.FLO", 'P'), "ABC.TVP");
  // A node name of 15 characters leaves no ".FLO" in the cut flow-file name.
  EXPECT_EQ(PacketName("ABCDEFGHIJKLMNO", 'A'), "ABCDEFGHIJKLMNO");
}

TEST(CompressMethods, TakesMethodLinesIntoTheEmptyEntries) {
  CompressMethodTable table = BuiltInCompressMethods();
  EXPECT_EQ(TakeMethodLine("pack z zoo a [1] [2] ", table), MethodLine::Taken);
  EXPECT_EQ(TakeMethodLine("UNPACK Z zoo x [1]", table), MethodLine::Taken);
  EXPECT_EQ(TakeMethodLine("UNPACK 7 unseven [1]", table), MethodLine::Taken);
  const CompressMethod* z = FindCompressMethod(table, 'Z');
  ASSERT_EQ(z, &table[3]);
  EXPECT_EQ(z->PackTemplate, "zoo a [1] [2] ");  // as written, blanks kept
  EXPECT_EQ(z->UnpackTemplate, "zoo x [1]");
  EXPECT_EQ(table[4].Letter, '7');
  EXPECT_EQ(table[4].PackTemplate, "");

  for (const char* refused : {"PACK A mine [1]", "PACK p mine", "PACK # x", "PACK ZZ x", "PACK Z",
                              "UNPACK "}) {
    EXPECT_EQ(TakeMethodLine(refused, table), MethodLine::Refused) << refused;
  }
  EXPECT_EQ(table[0].PackTemplate, "ARCA [1] [2] ");
  for (const char* other : {"; PACK Z x", "PACKER Z x", "00120034 P", ""})
    EXPECT_EQ(TakeMethodLine(other, table), MethodLine::NotOne) << other;
}

TEST(CompressMethods, RefusesMethodsBeyondTheTenthEntry) {
  CompressMethodTable table = BuiltInCompressMethods();
  for (char letter : std::string("BCDEFGH"))
    EXPECT_EQ(TakeMethodLine(std::string("PACK ") + letter + " x", table), MethodLine::Taken);
  EXPECT_EQ(TakeMethodLine("PACK I x", table), MethodLine::Refused);
  // A letter already defined takes its new template.
  EXPECT_EQ(TakeMethodLine("PACK B y", table), MethodLine::Taken);
  EXPECT_EQ(FindCompressMethod(table, 'B')->PackTemplate, "y");
}

}  // namespace
}  // namespace talvo::compress
