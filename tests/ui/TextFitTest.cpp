// Texts fitted into a width: measured here one unit a character (a UTF-8 character counts once),
// as a fixed-width font would measure them.
#include <gtest/gtest.h>

#include "ui/TextFit.h"

namespace {

float Characters(std::string_view text) {
  float count = 0;
  for (char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1.0f : 0.0f;
  return count;
}

TEST(TextFit, ElidesTheStartOfATextTooWideForItsCell) {
  struct Case {
    std::string text;
    float width;
    std::string shown;
  };
  const Case cases[] = {
      {"gravlox1_real.cav", 17, "gravlox1_real.cav"},  // exactly fits
      {"caves/gravlox1_real/my-caves.cav", 20, "...real/my-caves.cav"},
      {"caves/gravlox1_real/my-caves.cav", 4, "...v"},
      {"caves/gravlox1_real/my-caves.cav", 3, "..."},
      {"caves/gravlox1_real/my-caves.cav", 2, ""},
      {"", 0, ""},
      {"höhle/grüße.cav", 8, "...e.cav"},
      {"abcdü", 4, "...ü"},
      {"abcdü", 3, "..."},  // never half a character
  };
  for (const Case& c : cases) {
    const std::string shown = ElideToWidth(c.text, c.width, Characters);
    EXPECT_EQ(shown, c.shown) << c.text << " in " << c.width;
    EXPECT_LE(Characters(shown), c.width);
  }
}

// What follows "##" is never drawn: only what is drawn is measured and shortened, and the rest
// stays whole so that rows of the same text stay apart.
TEST(TextFit, ElidesOnlyTheShownPartOfALabel) {
  EXPECT_EQ(ElideLabelToWidth("High scores##arcade", 11, Characters), "High scores##arcade");
  EXPECT_EQ(ElideLabelToWidth("B  Rolling Ledges##7", 10, Characters), "... Ledges##7");
  EXPECT_EQ(ElideLabelToWidth("plain", 4, Characters), "...n");
}

TEST(TextFit, KeepsTheHintsThatFitInTheirOrder) {
  const std::vector<std::string> hints = {"Esc: close", "click: place", "wheel: zoom", "pan"};
  struct Case {
    float width;
    std::string line;
  };
  const Case cases[] = {
      {100, "Esc: close  click: place  wheel: zoom  pan"},
      {37, "Esc: close  click: place  wheel: zoom"},
      {30, "Esc: close  click: place  pan"},  // a later short one still fits where a long did not
      {10, "Esc: close"},
      {9, "pan"},
      {2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HintsThatFit(hints, "  ", c.width, Characters), c.line) << c.width;
  }
}

}  // namespace
