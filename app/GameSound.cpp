// From the tick's events to the mixer: grouping, pan and distance, the voices, and the report.
#include "app/GameSound.h"

#include <algorithm>
#include <cmath>

#include "cave/CaveSoundFiles.h"
#include "platform/core/Logger.h"
#include "platform/core/ProgramFolders.h"

namespace {

// Gathers a tick's events by kind, works out one cue per kind that occurred, and plays it on the
// voice with that kind's number. PlanSounds only calculates pan and volume from the events and the
// view. Frame then deals with silence, cave changes and busy voices, and scales by the player's
// volume. Start comes first, since Frame does nothing until the device is open.
constexpr int kCaveLeftFadeMs = 40;   // how fast the sounds of a cave that was left die away
constexpr double kCountBoost = 0.18;  // a doubling of the events adds this much volume
// One event gives 1.0, two 1.18, four 1.36; the cap holds from eleven events on.
constexpr double kMaxCountGain = 1.6;
constexpr double kDistanceSoftening = 0.6;  // per half window width of distance
// Reached at about 3.9 half window widths; farther events get no quieter.
constexpr double kFarthestGain = 0.3;

struct Group {
  int count = 0;
  double sumPan = 0.0;
  double nearest = 1e9;  // in half window widths
};

}  // namespace

std::vector<SoundCue> PlanSounds(const CaveEventList& events, int caveWidth,
                                 const SoundView& view) {
  Group groups[kCaveEventKindCount];
  // The lower bound of 1 keeps a zero width from dividing. With 32 pixel cells and a half width of
  // 320, ten cells make a distance of 1.
  const double scale = view.cellPixels / std::max(view.halfWidth, 1);  // half widths per cell
  for (const CaveEvent& event : events) {
    const int column = caveWidth > 0 ? event.cell % caveWidth : 0;
    const int row = caveWidth > 0 ? event.cell / caveWidth : 0;
    const double dx = (column - view.centreX) * scale;
    const double dy = (row - view.centreY) * scale;
    Group& group = groups[static_cast<int>(event.kind)];
    group.count += 1;
    // Clamped per event, so the mean stays within -1 and 1, and events far left and far right
    // cancel to the middle. The distance below uses the unclamped value.
    group.sumPan += std::clamp(dx, -1.0, 1.0);
    group.nearest = std::min(group.nearest, std::sqrt(dx * dx + dy * dy));
  }
  std::vector<SoundCue> cues;
  for (int kind = 0; kind < kCaveEventKindCount; ++kind) {
    const Group& group = groups[kind];
    if (group.count == 0) continue;
    SoundCue cue{static_cast<CaveEventKind>(kind)};
    cue.count = group.count;
    cue.pan = group.sumPan / group.count;
    const double countGain = std::min(kMaxCountGain, 1.0 + kCountBoost * std::log2(group.count));
    const double distanceGain =
        std::max(kFarthestGain, 1.0 / (1.0 + kDistanceSoftening * group.nearest));
    // Divided by the largest count gain, to leave room for crowds: a single event at the centre
    // gets 0.625, eleven get 1.0.
    cue.volume = std::min(1.0, countGain * distanceGain / kMaxCountGain);
    cues.push_back(cue);
  }
  return cues;
}

void GameSound::Start(bool enabled, int volumePercent) {
  Logger& log = Logger::Instance();
  volume = std::clamp(volumePercent, 0, 100) / 100.0;
  if (!enabled) {
    log.Detail("SOUND: off (sound = 0 in gx.cfg)");
    return;
  }
  std::string why;
  if (!device.Open(kCaveEventKindCount, why)) {
    log.Detail("SOUND: no sound device (%s); the game plays on in silence", why.c_str());
    return;
  }
  const AudioDevice::Spec& spec = device.DeviceSpec();
  log.Detail("SOUND: driver %s, %i Hz, %s, %i channels, buffer %i sample frames",
             spec.driver.c_str(), spec.rate, AudioFormatText(spec.format).c_str(), spec.channels,
             spec.bufferFrames);
  log.Detail("SOUND: on, volume %i%%", volumePercent);
  for (int kind = 0; kind < kCaveEventKindCount; ++kind) {
    sounds[kind] = device.LoadSound(DataFile(kSoundFiles[kind]).c_str(), why);
    // A failed load is logged, and the loop goes on to the other sounds.
    if (sounds[kind] < 0)
      log.Error("Could not load sound \"%s\": %s", kSoundFiles[kind], why.c_str());
  }
}

void GameSound::SetVolume(int volumePercent) {
  volume = std::clamp(volumePercent, 0, 100) / 100.0;
}

void GameSound::Hush() {
  // Halts only on the change to silence; further silent frames leave the device alone.
  if (wasAudible) device.HaltAll();
  wasAudible = false;
}

void GameSound::Frame(const SoundFrame& frame) {
  if (!device.IsOpen()) return;
  if (!frame.audible) {
    Hush();
    return;
  }
  wasAudible = true;
  // Must come before the cues are played, or the new exit sound would be faded with the old ones.
  if (frame.caveStarted) device.FadeOutAll(kCaveLeftFadeMs);
  if (frame.tickEvents == nullptr || frame.tickEvents->empty()) return;
  for (const SoundCue& cue : PlanSounds(*frame.tickEvents, frame.caveWidth, frame.view)) {
    // Of a cave that was left, only the way out through its exit is heard.
    if (frame.caveStarted && cue.kind != CaveEventKind::CaveLeft) continue;
    const int voice = static_cast<int>(cue.kind);
    // A cave start lifts the busy test, because the voice may still be fading out.
    if (device.Busy(voice) && !frame.caveStarted) continue;  // not restarted while it plays
    device.Play(voice, sounds[voice], cue.volume * volume, cue.pan);
    ++starts[voice];
  }
}

void GameSound::Stop() {
  device.Close();
}
