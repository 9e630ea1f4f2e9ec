// cave-names.txt: written and read back, every proper prefix refused, and names the HUD cannot
// show refused as damage.
#include <gtest/gtest.h>

#include <string>

#include "replay/CaveNames.h"

namespace {

// Formats two names, one with a double space that must survive, and parses them back. It then
// feeds the parser every shorter prefix and a list of damaged texts, each of which must be refused
// with an error that starts with a line number.
TEST(CaveNamesFile, RoundTripPrefixesAndDamage) {
  const CaveNames names = {{std::string(64, 'a'), "First Dig"},
                           {std::string(64, 'b'), "Rolling  Ledges (2)"}};
  const std::string text = FormatCaveNames(names);
  CaveNames read;
  std::string error;
  ASSERT_TRUE(ParseCaveNames(text, &read, &error)) << error;
  EXPECT_EQ(read, names);
  for (size_t length = 0; length < text.size(); ++length) {
    EXPECT_FALSE(ParseCaveNames(text.substr(0, length), &read, &error)) << length;
    // A refusal must also empty the result, so no names from the part already read are left.
    EXPECT_TRUE(read.empty());
  }
  const std::string sha = std::string(64, 'c');
  const std::string damages[] = {
      "gravlox-cave-names 2\nend\n",
      "gravlox-cave-names 1\nname " + sha + "\nend\n",
      "gravlox-cave-names 1\nname " + sha + " " + std::string(65, 'x') + "\nend\n",
      "gravlox-cave-names 1\nname " + sha + " tab\there\nend\n",
      "gravlox-cave-names 1\nname " + std::string(63, 'c') + "  short\nend\n",
      "gravlox-cave-names 1\nend\nname " + sha + " late\n",
  };
  for (const std::string& damaged : damages) {
    EXPECT_FALSE(ParseCaveNames(damaged, &read, &error)) << damaged;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
  // 64 characters is the longest name accepted; 65 was refused above.
  EXPECT_TRUE(ParseCaveNames(
      "gravlox-cave-names 1\nname " + sha + " " + std::string(64, 'x') + "\nend\n", &read, &error));
}

}  // namespace
