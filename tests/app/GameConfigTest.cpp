// The configuration file: format, corrections and defaults, as small files written per case.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/ConfigRewrite.h"
#include "app/GameConfig.h"
#include "app/KeyBindings.h"
#include "platform/input/VirtualKeys.h"

namespace {

// Writes a case's text to a file, loads it with GameConfig::LoadFile and returns the result, so
// one case covers parsing, correction and defaults together. The config is fresh and the same file
// in the working directory is truncated on each call, so nothing carries over between cases. Later
// tests check key names and binding refusals on their own, then the rewriting of a file's text,
// whose output goes back through this same reader.
GameConfig Read(const std::string& text) {
  const char* path = "config_test.cfg";
  // Binary mode writes the bytes as given, so the cases with \r\n reach the reader unchanged
  // whatever the platform.
  FILE* file = std::fopen(path, "wb");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  GameConfig config;
  config.LoadFile(path);
  return config;
}

TEST(GameConfig, MissingFileGivesTheCorrectedDefaults) {
  GameConfig config;
  config.LoadFile("no-such-file.cfg");
  EXPECT_EQ(config.screenWidth, 640);
  EXPECT_EQ(config.screenHeight, 480);
  EXPECT_FALSE(config.vsync);
  EXPECT_EQ(config.syncro, 1);
  EXPECT_STREQ(config.caveSet, "gravlox1_real.cav");
  EXPECT_EQ(config.boulderLightFactor, 0.0);
  for (int value : config.heroPalette) EXPECT_EQ(value, 0);
  EXPECT_EQ(config.sound, 1);
  EXPECT_EQ(config.soundVolume, 80);
}

// Width and height are judged apart: 1024 alone sets the width and leaves the height at 480. A
// width of 4096 and a height of 256 are kept, while 4097 and 255 give the defaults. Only a small x
// separates the two, blanks inside a key are dropped, and the later of two lines wins.
TEST(GameConfig, ResolutionCases) {
  struct Case {
    const char* text;
    int width, height;
  } cases[] = {
      {"resolution = 800 x 600 ; my monitor\n", 800, 600},
      {"resolution=100x5000\n", 640, 480},
      {"resolution=4096x256\n", 4096, 256},
      {"resolution=4097x255\n", 640, 480},
      {"resolution=1024x768\nresolution=1280x1024\n", 1280, 1024},
      {"resolution=1024\n", 1024, 480},
      {"resolution=1024X768\n", 1024, 480},
      {"  Resolution=1024x768\n", 640, 480},
      {"resolution 1024x768\n", 640, 480},
      {"reso lution=1024x768\n", 1024, 768},
  };
  for (const Case& c : cases) {
    GameConfig config = Read(c.text);
    EXPECT_EQ(config.screenWidth, c.width) << c.text;
    EXPECT_EQ(config.screenHeight, c.height) << c.text;
  }
}

// syncro keeps 2 and 3 but falls back to 1 for 0, 4 and -2; vsync is on for 1 alone. In syncro=2=5
// the number stops at the second =, giving 2.
TEST(GameConfig, SyncroAndVsyncCases) {
  struct Case {
    const char* text;
    int syncro;
    bool vsync;
  } cases[] = {
      {"syncro=0\nvsync=1\n", 1, true},    {"syncro=4\nvsync=2\n", 1, false},
      {"syncro=-2\nvsync=on\n", 1, false}, {"syncro=3\nvsync=1;comment\n", 3, true},
      {"syncro=2=5\n", 2, false},
  };
  for (const Case& c : cases) {
    GameConfig config = Read(c.text);
    EXPECT_EQ(config.syncro, c.syncro) << c.text;
    EXPECT_EQ(config.vsync, c.vsync) << c.text;
  }
}

// Both ends of the volume range, 0 and 100, are kept. The 0 that a word reads as is in range for
// both keys, so it stays, whereas a 0 for syncro is corrected to 1.
TEST(GameConfig, SoundCases) {
  struct Case {
    const char* text;
    int sound;
    int volume;
  } cases[] = {
      {"sound=0\nsoundVolume=35\n", 0, 35},
      {"sound = 1 ; on\nsoundVolume = 100\n", 1, 100},
      {"sound=2\nsoundVolume=101\n", 1, 80},    // out of range: the defaults
      {"sound=-1\nsoundVolume=-5\n", 1, 80},    // the two's complement is out of range too
      {"sound=\nsoundVolume=\n", 1, 80},        // no value changes nothing
      {"sound=off\nsoundVolume=loud\n", 0, 0},  // a word reads as 0, as for the other keys
      {"soundvolume=20\nSound=0\n", 1, 80},     // the keys' letter case matters
      {"soundVolume=0\n", 1, 0},
  };
  for (const Case& c : cases) {
    GameConfig config = Read(c.text);
    EXPECT_EQ(config.sound, c.sound) << c.text;
    EXPECT_EQ(config.soundVolume, c.volume) << c.text;
  }
}

TEST(GameConfig, CommentsBlankLinesAndIndentationAreSkipped) {
  GameConfig config = Read(
      "\n\n   ; a comment\n\t\t;another = 5\n\r\n  syncro = 2 ; two\n"
      "    caveset = my caves.cav ; spaces go\n");
  EXPECT_EQ(config.syncro, 2);
  EXPECT_STREQ(config.caveSet, "mycaves.cav");
}

// In the second text the comment and the blank go first, which leaves the same empty value as in
// the first.
TEST(GameConfig, EmptyCaveSetTakesTheDefaultName) {
  EXPECT_STREQ(Read("caveset=\n").caveSet, "gravlox1_real.cav");
  EXPECT_STREQ(Read("caveset= ;none\n").caveSet, "gravlox1_real.cav");
}

TEST(GameConfig, PaletteListsAndLight) {
  // Palette numbers are not clamped on loading: 256, -1 and 300 come back as written.
  GameConfig config = Read(
      "pal _ jewel = 1, 2, 3, 4, 5, 6, 7, 8, 256 ; jewel colours\n"
      "pal_boulder = -1,300,0,0,0,0,0,0,9\n"
      "pal_boulder_light = -20.7, 1.25\n"
      "pal_tunko = 1,2,3,4,5,6,7,8,9, 10,11,12,13,14,15,16,17,18, 19,20,21,22,23,24,25,26,27\n");
  std::vector<int> jewel(config.jewelPalette, config.jewelPalette + 9);
  EXPECT_EQ(jewel, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 256}));
  EXPECT_EQ(config.boulderPalette[0], -1);
  EXPECT_EQ(config.boulderPalette[1], 300);
  EXPECT_EQ(config.boulderPalette[8], 9);
  EXPECT_DOUBLE_EQ(config.boulderLightOffset, -20.7);
  EXPECT_DOUBLE_EQ(config.boulderLightFactor, 1.25);
  for (int i = 0; i < 27; ++i) EXPECT_EQ(config.heroPalette[i], i + 1);
}

// The offset's limits are those of a 32-bit int once the fraction is cut: 2147483647.9 passes,
// 2147483648 does not. The factor's fit the range of a float, about 3.4e38, so 3e38 passes and
// 4e38 does not. Each number is judged by itself: "12, nan" keeps the 12 and zeroes only the
// factor.
TEST(GameConfig, LightValuesThatAreNotNumbersOrTooLargeAreTheDefault) {
  struct Case {
    const char* value;
    double offset, factor;
  };
  const Case cases[] = {
      {"nan, inf", 0.0, 0.0},
      {"1e308, 1e308", 0.0, 0.0},
      {"-inf, -nan", 0.0, 0.0},
      {"2147483647.9, 3e38", 2147483647.9, 3e38},
      {"-2147483648.5, -3e38", -2147483648.5, -3e38},
      {"2147483648, 4e38", 0.0, 0.0},
      {"12, nan", 12.0, 0.0},
      {"inf, 1.5", 0.0, 1.5},
  };
  for (const Case& c : cases) {
    GameConfig config = Read(std::string("pal_boulder_light = ") + c.value + "\n");
    EXPECT_DOUBLE_EQ(config.boulderLightOffset, c.offset) << c.value;
    EXPECT_DOUBLE_EQ(config.boulderLightFactor, c.factor) << c.value;
  }
}

TEST(GameConfig, ShortListsLeaveTheRestZero) {
  GameConfig config = Read("pal_jewel=5,6\npal_boulder_light=3\n");
  EXPECT_EQ(config.jewelPalette[0], 5);
  EXPECT_EQ(config.jewelPalette[1], 6);
  for (int i = 2; i < 9; ++i) EXPECT_EQ(config.jewelPalette[i], 0);
  EXPECT_DOUBLE_EQ(config.boulderLightOffset, 3.0);
  EXPECT_DOUBLE_EQ(config.boulderLightFactor, 0.0);
}

TEST(GameConfig, OverlongLinesAndNamesAreCut) {
  std::string longName(300, 'n');
  GameConfig config = Read("caveset=" + longName + "\nsyncro=3\n");
  EXPECT_EQ(std::string(config.caveSet), std::string(79, 'n'));
  EXPECT_TRUE(config.caveSetTooLong);  // a cut name is not the set the player named
  EXPECT_EQ(config.syncro, 3);  // the rest of the long line does not become a line of its own
  EXPECT_FALSE(Read("caveset=" + std::string(79, 'n') + "\n").caveSetTooLong);
  // The flag belongs to the last caveset line, so a short name after a long one clears it.
  EXPECT_FALSE(Read("caveset=" + longName + "\ncaveset=short.cav\n").caveSetTooLong);
  // The line is cut before its blanks are dropped: the 3 is character 7 + 200 + 1 = 208 and is
  // lost. Dropping the blanks first would have given syncro=3.
  GameConfig cut = Read("syncro=" + std::string(200, ' ') + "3\n");
  EXPECT_EQ(cut.syncro, 1);  // the value lies past the 180th character
}

// Only `auto` draws boulders small on screen as pictures; `high`, anything else or no key
// keeps the lit models at every size, with or without the menus.
TEST(GameConfig, DetailIsAutoOnlyWhenTheFileSaysSo) {
  struct Case {
    const char* text;
    bool detailAuto;
  } cases[] = {
      {"", false},
      {"detail=high\n", false},
      {"detail = auto ; fast\n", true},
      {"detail=Auto\n", false},
      {"detail=\n", false},
      {"detail=auto\nmenu=1\n", true},
      {"detail=auto\ndetail=high\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text).detailAuto, c.detailAuto) << c.text;
}

// ---- The title and menus, the HUD's size, full screen and the keys ----

TEST(GameConfig, MenuKeysAreReadOnlyWithMenuOn) {
  // The menu line may stand after the keys it enables, as in the fifth case, so whether they count
  // is settled only once the whole file is read. Only 1 turns the menu on; with 2 the hudScale
  // line has no effect either.
  struct Case {
    const char* text;
    bool menu, hudAuto, fullScreen;
    int upKey;
  } cases[] = {
      {"", false, false, false, VirtualKey::Up},
      {"hudScale=auto\nfullscreen=1\nkeyUp=W\n", false, false, false, VirtualKey::Up},
      {"menu=0\nhudScale=auto\nfullscreen=1\nkeyUp=W\n", false, false, false, VirtualKey::Up},
      {"menu=1\nhudScale=auto\nfullscreen=1\nkeyUp=W\n", true, true, true, VirtualKey::Letter('W')},
      {"keyUp = W\nfullscreen = 1 ; big\nmenu = 1\n", true, false, true, VirtualKey::Letter('W')},
      {"menu=2\nhudScale=auto\n", false, false, false, VirtualKey::Up},
      {"menu=1\nhudScale=Auto\nfullscreen=2\n", true, false, false, VirtualKey::Up},
      {"menu=1\nhudScale=2\n", true, false, false, VirtualKey::Up},
  };
  for (const Case& c : cases) {
    GameConfig config = Read(c.text);
    EXPECT_EQ(config.menu, c.menu) << c.text;
    EXPECT_EQ(config.hudScaleAuto, c.hudAuto) << c.text;
    EXPECT_EQ(config.fullScreen, c.fullScreen) << c.text;
    EXPECT_EQ(config.keys.Key(BoundAction::Up), c.upKey) << c.text;
  }
}

// Clashes are judged on the finished set, not line by line; otherwise keyUp=Down would collide
// with Down's default before keyDown=Up moved it away. A fixed key such as F11, or a name that is
// unknown or in the wrong letter case, leaves the action on its default. When Up and Snap both ask
// for Space, Snap's own key is the one Up has taken, so Up is reset as well.
TEST(GameConfig, KeyBindingsAreCorrectedTogether) {
  const KeyBindings defaults = KeyBindings::Defaults();
  EXPECT_EQ(defaults.Key(BoundAction::Snap), VirtualKey::Space);
  EXPECT_EQ(defaults.Key(BoundAction::Restart), VirtualKey::Letter('R'));
  EXPECT_EQ(defaults.Key(BoundAction::Pause), VirtualKey::Escape);
  struct Case {
    const char* text;
    int up, down, snap;
  } cases[] = {
      // Two keys swapped in the file are no clash.
      {"keyUp=Down\nkeyDown=Up\n", VirtualKey::Down, VirtualKey::Up, VirtualKey::Space},
      {"keyUp=F11\nkeySnap=Return\n", VirtualKey::Up, VirtualKey::Down, VirtualKey::Space},
      {"keyUp=up\nkeySnap=Nothing\n", VirtualKey::Up, VirtualKey::Down, VirtualKey::Space},
      // The later of two actions on one key falls back to its own key.
      {"keyUp=Q\nkeySnap=Q\n", VirtualKey::Letter('Q'), VirtualKey::Down, VirtualKey::Space},
      // ... and when its own key is taken too, every key falls back.
      {"keyUp=Space\nkeySnap=Space\n", VirtualKey::Up, VirtualKey::Down, VirtualKey::Space},
      {"keySnap=Shift\nkeyDown=Digit\n", VirtualKey::Up, VirtualKey::Down, VirtualKey::Shift},
  };
  for (const Case& c : cases) {
    // Key lines count only with the menu on, so the cases need this line in front.
    GameConfig config = Read(std::string("menu=1\n") + c.text);
    EXPECT_EQ(config.keys.Key(BoundAction::Up), c.up) << c.text;
    EXPECT_EQ(config.keys.Key(BoundAction::Down), c.down) << c.text;
    EXPECT_EQ(config.keys.Key(BoundAction::Snap), c.snap) << c.text;
  }
}

TEST(KeyBindings, NamesReadBack) {
  // A name must read back to the code it came from, so two codes may not share one. A code without
  // a name must give an empty string, not null, because std::string is built from it before the
  // check.
  for (int code = 1; code < 256; ++code) {
    const std::string name = KeyName(code);
    if (!name.empty()) {
      EXPECT_EQ(KeyFromName(name), code) << name;
    }
  }
  EXPECT_STREQ(KeyName(VirtualKey::F1 + 4), "F5");
  EXPECT_STREQ(KeyName(VirtualKey::Digit(7)), "7");
  EXPECT_STREQ(KeyName(VirtualKey::Plus), "Plus");
  EXPECT_EQ(KeyFromName("f5"), VirtualKey::None);
  EXPECT_EQ(KeyFromName(""), VirtualKey::None);
}

// An empty refusal means the key may be bound. The bindings are const, so the cases are all judged
// against the same defaults and an accepted key does not affect the next case.
TEST(KeyBindings, RefusesAKeyBoundTwiceOrAFixedKey) {
  const KeyBindings keys = KeyBindings::Defaults();
  struct Case {
    BoundAction action;
    int code;
    const char* refusal;
  } cases[] = {
      {BoundAction::Up, VirtualKey::Letter('W'), ""},
      {BoundAction::Up, VirtualKey::Up, ""},  // its own key again
      {BoundAction::Up, VirtualKey::Space, "Space is already bound to Snap."},
      {BoundAction::Pause, VirtualKey::Letter('R'), "R is already bound to Restart cave."},
      {BoundAction::Snap, VirtualKey::F11, "F11 has a fixed use and cannot be bound."},
      {BoundAction::Snap, VirtualKey::Return, "Return has a fixed use and cannot be bound."},
      {BoundAction::Snap, VirtualKey::F1 + 3, "F4 has a fixed use and cannot be bound."},
      {BoundAction::Snap, VirtualKey::Insert, "Insert has a fixed use and cannot be bound."},
      {BoundAction::Snap, VirtualKey::Letter('Z'), "Z has a fixed use and cannot be bound."},
      {BoundAction::Snap, VirtualKey::Backquote, "Backquote has a fixed use and cannot be bound."},
      {BoundAction::Snap, VirtualKey::Letter('H'), "H has a fixed use and cannot be bound."},
      {BoundAction::Snap, VirtualKey::Alt, "That key cannot be bound."},
      {BoundAction::Snap, VirtualKey::None, "That key cannot be bound."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BindingRefusal(keys, c.action, c.code), c.refusal) << KeyName(c.code);
  }
}

// ---- Settings saved into the file ----

TEST(ConfigRewrite, KeepsCommentsOrderAndUnknownLines) {
  const std::string text =
      "; my settings\n"
      "resolution = 800x600 ; my monitor\n"
      "\n"
      "myOwnKey = 7\n"
      "  sound=1\n"
      "; sound = 1 stays a comment\n"
      "vsync = 0\t; the old way\r\n"
      "sound = 1\n"
      "menu = 1";
  // Both sound lines get the new value: the reader lets the last one win, so changing the first
  // alone would have no effect. Only the value between = and the comment is replaced, which keeps
  // the indentation, the tab and the \r\n. fullscreen is not in the text, so it is added at the
  // end, after the newline the last line lacked.
  const std::string rewritten = RewriteConfigText(
      text, {{"sound", "0"}, {"vsync", "1"}, {"fullscreen", "1"}, {"resolution", "1280x720"}});
  EXPECT_EQ(rewritten,
            "; my settings\n"
            "resolution = 1280x720 ; my monitor\n"
            "\n"
            "myOwnKey = 7\n"
            "  sound= 0\n"
            "; sound = 1 stays a comment\n"
            "vsync = 1\t; the old way\r\n"
            "sound = 0\n"
            "menu = 1\n"
            "fullscreen = 1\n");
  GameConfig config = Read(rewritten);
  EXPECT_EQ(config.screenWidth, 1280);
  EXPECT_EQ(config.sound, 0);
  EXPECT_TRUE(config.vsync);
  EXPECT_TRUE(config.fullScreen);
  EXPECT_EQ(RewriteConfigText(rewritten, {{"sound", "0"}}), rewritten);
  EXPECT_EQ(RewriteConfigText("", {{"menu", "1"}}), "menu = 1\n");
  // A key with blanks inside is the reader's key too.
  EXPECT_EQ(RewriteConfigText("reso lution=1x1\n", {{"resolution", "800x600"}}),
            "reso lution= 800x600\n");
}

TEST(ConfigRewrite, SavesThroughTheSafeWriter) {
  const char* path = "rewrite_test.cfg";
  // A file left by an earlier run would turn the first save from a creation into a rewrite.
  std::remove(path);
  EXPECT_EQ(SaveConfigSettings(path, {{"menu", "1"}}), "");
  EXPECT_EQ(Read("menu = 1\n").menu, true);
  GameConfig config;
  config.LoadFile(path);
  EXPECT_TRUE(config.menu);
  // rfind from position 0 tests only how the message begins, so the rest of it may vary.
  EXPECT_EQ(
      SaveConfigSettings("no-such-folder/gx.cfg", {{"menu", "1"}}).rfind("could not write", 0), 0u);
  std::remove(path);
}

}  // namespace
