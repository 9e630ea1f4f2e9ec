// The cave's events as the player hears them: the plan of a tick's sounds (one per kind, louder
// for many, panned and softened by the view), and real playback through SDL's disk audio
// driver, whose file shows what would have reached the speakers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSound.h"
#include "cave/CaveEvents.h"
#include "cave/CaveSoundFiles.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Logger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"
#include "tools/art/AssetSet.h"
#include "tools/art/Sounds.h"

namespace {

// Plans sounds from lists of cave events and checks their count, volume and pan, then plays real
// sounds through GameSound into a raw file and measures how loud each channel came out. The plan
// tests need no device. The playback tests share a fixture that must write the sound files, enter
// their folder and choose SDL's disk driver before a GameSound starts; a measuring test then hands
// over a frame, waits in real time, stops the sound and only then reads the recording. The last
// test asks for a driver that does not exist.
constexpr int kWidth = 40;

// Cells are numbered row by row: column 20 of row 11 is 11 * 40 + 20 = 460. PlanSounds is given
// the same width to find the column again.
int Cell(int column, int row) {
  return row * kWidth + column;
}

CaveEventList Events(std::initializer_list<CaveEvent> list) {
  CaveEventList events;
  for (const CaveEvent& event : list) events.Add(event.kind, event.cell);
  return events;
}

// ---- The plan --------------------------------------------------------------------------------

TEST(SoundPlan, ManyEventsOfAKindGiveOneLouderSound) {
  SoundView view;
  CaveEventList one = Events({{CaveEventKind::BoulderLanded, Cell(20, 11)}});
  CaveEventList many;
  for (int column = 16; column < 26; ++column)
    many.Add(CaveEventKind::BoulderLanded, Cell(column, 11));
  many.Add(CaveEventKind::JewelCollected, Cell(21, 11));
  const std::vector<SoundCue> single = PlanSounds(one, kWidth, view);
  const std::vector<SoundCue> grouped = PlanSounds(many, kWidth, view);
  ASSERT_EQ(single.size(), 1u);
  ASSERT_EQ(grouped.size(), 2u);
  EXPECT_EQ(grouped[0].kind, CaveEventKind::BoulderLanded);
  EXPECT_EQ(grouped[0].count, 10);
  // Ten landings must be clearly louder than one, yet the next check holds the sum at full volume,
  // so a large avalanche cannot go past 1.0.
  EXPECT_GT(grouped[0].volume, single[0].volume * 1.3);
  EXPECT_LE(grouped[0].volume, 1.0);
  EXPECT_EQ(grouped[1].kind, CaveEventKind::JewelCollected);
  EXPECT_TRUE(PlanSounds(CaveEventList{}, kWidth, view).empty());
}

TEST(SoundPlan, PanFollowsTheCellAcrossTheScreenAndDistanceSoftens) {
  SoundView view;  // centre 20.5, 11.5; 24 pixels a cell, 512 pixels half width
  // The ranges follow from the distance of a cell's middle to the view's centre. Column 10 lies
  // 10.5 - 20.5 = -10 cells away, or -240 pixels, and -240 / 512 is about -0.47; column 39 gives
  // 19 * 24 / 512, about 0.89.
  struct Case {
    int column, row;
    double lowPan, highPan;
  } cases[] = {
      {20, 11, -0.05, 0.05},                       // the middle of the view
      {10, 11, -0.6, -0.4},                        // half way to the left edge
      {31, 11, 0.4, 0.6},    {0, 11, -1.0, -0.9},  // the left edge and beyond
      {39, 11, 0.85, 1.0},
  };
  double previousVolume = 2.0;
  for (const Case& c : cases) {
    std::vector<SoundCue> cues =
        PlanSounds(Events({{CaveEventKind::EarthDug, Cell(c.column, c.row)}}), kWidth, view);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_GE(cues[0].pan, c.lowPan) << c.column;
    EXPECT_LE(cues[0].pan, c.highPan) << c.column;
    // Only columns 20, 10 and 0 are compared, since they move steadily away from the centre.
    // Columns 31 and 39 lie 11 and 19 cells out and would break that order.
    if (c.column == 20 || c.column == 10 || c.column == 0) {
      EXPECT_LT(cues[0].volume, previousVolume) << "farther is softer: " << c.column;
      previousVolume = cues[0].volume;
    }
  }
  // Zoomed in, the same cell lies farther out on the screen.
  SoundView zoomed = view;
  // Column 15 is 5 cells left of the centre: 120 pixels before, 240 now, so the pan goes from
  // about -0.23 to -0.47. Both are negative, so the smaller is farther out.
  zoomed.cellPixels = 48.0;
  std::vector<SoundCue> near =
      PlanSounds(Events({{CaveEventKind::EarthDug, Cell(15, 11)}}), kWidth, view);
  std::vector<SoundCue> far =
      PlanSounds(Events({{CaveEventKind::EarthDug, Cell(15, 11)}}), kWidth, zoomed);
  EXPECT_LT(far[0].pan, near[0].pan);
  EXPECT_LT(far[0].volume, near[0].volume);
}

// Pans beyond -1 and 1 are held at those ends, even 1e308. The quiet side keeps 77 of 255, about
// 0.3 of full gain.
TEST(SoundPan, KeepsSomeOfEachSideAtTheEdgesAndFullAtTheCentre) {
  struct Case {
    double pan;
    int left, right;  // within 2
  };
  const Case cases[] = {
      {-1.0, 255, 77}, {-5.0, 255, 77}, {0.0, 255, 255}, {1.0, 77, 255}, {1e308, 77, 255},
  };
  for (const Case& c : cases) {
    uint8_t left = 0, right = 0;
    PanGains(c.pan, left, right);
    EXPECT_NEAR(left, c.left, 2) << c.pan;
    EXPECT_NEAR(right, c.right, 2) << c.pan;
  }
  // The quiet side falls steadily as the sound moves away from it, never to nothing.
  uint8_t previous = 255;
  // Steps of 0.125 are exact in binary, so the loop does reach 1.0.
  for (double pan = 0.0; pan <= 1.0; pan += 0.125) {
    uint8_t left = 0, right = 0;
    PanGains(pan, left, right);
    EXPECT_EQ(right, 255) << pan;
    EXPECT_LE(left, previous) << pan;
    EXPECT_GT(left, 0) << pan;
    previous = left;
  }
}

// ---- Playback through the disk driver ---------------------------------------------------------

// Left and right channel levels (RMS, full scale 1) of the recorded stereo S16 samples.
struct Levels {
  double left = 0.0, right = 0.0;
  size_t frames = 0;
};

// Working folder, environment and log sink belong to the whole process, so these tests cannot
// share it at the same time, and TearDown has to undo the changes for the tests that follow.
class DiskPlayback : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.Path().empty());
    DiscardLog();
    std::string error;
    ASSERT_TRUE(art::WriteSounds(scratch.Path(), error)) << error;
    ASSERT_NE(getcwd(previousFolder, sizeof previousFolder), nullptr);
    ASSERT_EQ(chdir(scratch.Path().c_str()), 0);  // the game loads its sounds by bare name
    recording = scratch.Path() + "/speakers.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp failed, and the folder is still empty if SetUp
    // stopped before getcwd.
    if (previousFolder[0] != '\0') {
      EXPECT_EQ(chdir(previousFolder), 0);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    Logger::SetSink(nullptr);
  }

  // The frame only points to the list, so the list must outlive the frame's use; do not pass a
  // temporary. Events added to it later are seen through the same frame.
  static SoundFrame FrameWith(const CaveEventList& events) {
    SoundFrame frame;
    frame.tickEvents = &events;
    return frame;
  }

  static void Wait(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

  // The levels of what the device wrote, once it is closed.
  Levels Recorded() const {
    std::ifstream file(recording, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    Levels levels;
    // A frame is one left and one right sample of 2 bytes each, so 4 bytes.
    levels.frames = bytes.size() / 4;
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
    double left = 0.0, right = 0.0;
    for (size_t i = 0; i < levels.frames; ++i) {
      left += std::pow(samples[2 * i] / 32768.0, 2);
      right += std::pow(samples[2 * i + 1] / 32768.0, 2);
    }
    // A missing or empty recording gives zero levels instead of a division by zero, so a test for
    // silence must check the frame count too.
    if (levels.frames > 0) {
      levels.left = std::sqrt(left / levels.frames);
      levels.right = std::sqrt(right / levels.frames);
    }
    return levels;
  }

  ScratchFolder scratch;
  char previousFolder[PATH_MAX] = {};
  std::string recording;
};

TEST_F(DiskPlayback, EventsMakeSoundOnTheSideOfTheirCell) {
  for (int column : {1, 39}) {
    // A new GameSound for each side opens the device anew and starts the recording over; otherwise
    // the second round would measure both sides mixed.
    GameSound sound;
    sound.Start(true, 100);
    ASSERT_TRUE(sound.Playing());
    EXPECT_EQ(sound.Device().DeviceSpec().driver, "disk");
    EXPECT_LE(sound.Device().DeviceSpec().bufferFrames, 1024);
    CaveEventList events = Events({{CaveEventKind::JewelCollected, Cell(column, 11)}});
    sound.Frame(FrameWith(events));
    Wait(500);
    sound.Stop();
    const Levels levels = Recorded();
    // At 44100 frames a second this is a quarter of a second, half of the wait, which leaves room
    // for a slow start.
    EXPECT_GT(levels.frames, 44100u / 4);
    const double near = column < 20 ? levels.left : levels.right;
    const double far = column < 20 ? levels.right : levels.left;
    EXPECT_GT(near, 0.005) << "column " << column;
    EXPECT_LT(far, near * 0.5) << "column " << column;
    EXPECT_GT(far, near * 0.15) << "column " << column;  // never silent on headphones
  }
}

TEST_F(DiskPlayback, MutedAnInactiveWindowAndNoVolumeAreSilent) {
  CaveEventList events = Events(
      {{CaveEventKind::Explosion, Cell(20, 11)}, {CaveEventKind::JewelCollected, Cell(20, 11)}});
  for (int volume : {80, 0}) {
    GameSound sound;
    sound.Start(true, volume);
    ASSERT_TRUE(sound.Playing());
    SoundFrame frame = FrameWith(events);
    // One cause of silence at a time: volume 80 is tried with audible false, volume 0 with audible
    // true.
    frame.audible = volume == 0;  // muted, or the window not active: nothing at full volume
    sound.Frame(frame);
    Wait(300);
    sound.Stop();
    const Levels levels = Recorded();
    // Shows that silence was really recorded, since a missing file would also read as level 0.
    EXPECT_GT(levels.frames, 0u);
    EXPECT_EQ(levels.left, 0.0) << "volume " << volume;
    EXPECT_EQ(levels.right, 0.0) << "volume " << volume;
  }
}

TEST_F(DiskPlayback, SoundOffOpensNoDevice) {
  GameSound sound;
  sound.Start(false, 80);
  EXPECT_FALSE(sound.Playing());
  CaveEventList events = Events({{CaveEventKind::Explosion, Cell(20, 11)}});
  sound.Frame(FrameWith(events));
  sound.Stop();
  // The disk driver creates its file on opening, and the scratch folder is new for this test, so
  // no file means no device.
  EXPECT_FALSE(std::ifstream(recording).good()) << "the disk driver was opened";
}

TEST_F(DiskPlayback, MutingStopsWhatPlays) {
  GameSound sound;
  sound.Start(true, 100);
  CaveEventList events = Events({{CaveEventKind::CaveLeft, Cell(20, 11)}});
  sound.Frame(FrameWith(events));
  Wait(60);
  EXPECT_TRUE(sound.Device().Busy(static_cast<int>(CaveEventKind::CaveLeft)));
  SoundFrame muted;
  muted.audible = false;
  sound.Frame(muted);
  // Checked without a wait: the sound must have stopped by the time Frame returns, even though
  // this frame carries no events.
  EXPECT_FALSE(sound.Device().Busy(static_cast<int>(CaveEventKind::CaveLeft)));
  sound.Stop();
}

TEST_F(DiskPlayback, ASoundIsNotRestartedWhileItPlays) {
  GameSound sound;
  sound.Start(true, 80);
  CaveEventList events = Events({{CaveEventKind::BoulderLanded, Cell(20, 11)}});
  sound.Frame(FrameWith(events));
  Wait(80);
  sound.Frame(FrameWith(events));  // the landing (0.22 s) still sounds
  EXPECT_EQ(sound.Starts(CaveEventKind::BoulderLanded), 1);
  // 80 + 400 ms is well past the 220 ms of the landing, so the next frame may start it again.
  Wait(400);
  sound.Frame(FrameWith(events));
  EXPECT_EQ(sound.Starts(CaveEventKind::BoulderLanded), 2);
  sound.Stop();
}

TEST_F(DiskPlayback, OfACaveThatWasLeftOnlyTheWayOutIsHeard) {
  GameSound sound;
  sound.Start(true, 80);
  CaveEventList events = Events(
      {{CaveEventKind::JewelCollected, Cell(20, 11)}, {CaveEventKind::EarthDug, Cell(20, 11)}});
  SoundFrame frame = FrameWith(events);
  frame.caveStarted = true;  // a key started another cave in the frame of the tick
  sound.Frame(frame);
  EXPECT_EQ(sound.Starts(CaveEventKind::JewelCollected), 0);
  EXPECT_EQ(sound.Starts(CaveEventKind::EarthDug), 0);
  // The frame points to this list, so the next call sees all three events, and only the new one
  // may start.
  events.Add(CaveEventKind::CaveLeft, Cell(30, 2));
  sound.Frame(frame);
  EXPECT_EQ(sound.Starts(CaveEventKind::CaveLeft), 1);
  EXPECT_EQ(sound.Starts(CaveEventKind::JewelCollected), 0);
  sound.Stop();
}

// ---- Without a device
// ----------------------------------------------------------------------------

std::vector<std::string> caught;
// The sink is a plain function, so what it catches has to live in a global, which the test clears
// first.
void Catch(char mark, const char* message) {
  caught.push_back(std::string(1, mark) + " " + message);
}

TEST(NoSoundDevice, OneOrdinaryReportLineAndSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  caught.clear();
  Logger::SetSink(&Catch);
  GameSound sound;
  sound.Start(true, 80);
  EXPECT_FALSE(sound.Playing());
  CaveEventList events = Events({{CaveEventKind::Explosion, Cell(20, 11)}});
  SoundFrame frame;
  frame.tickEvents = &events;
  sound.Frame(frame);
  sound.Stop();
  // Sink and environment are put back before the checks, because a failing ASSERT leaves the test
  // at once.
  Logger::SetSink(nullptr);
  unsetenv("SDL_AUDIODRIVER");
  // One line for Start, Frame and Stop together: the report is not repeated for the frame.
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0].rfind("# SOUND: no sound device (", 0), 0u) << caught[0];
  EXPECT_NE(caught[0].find("no-such-driver"), std::string::npos) << caught[0];
  EXPECT_NE(caught[0].find("; the game plays on in silence"), std::string::npos) << caught[0];
}

}  // namespace
