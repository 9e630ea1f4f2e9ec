// What the sound costs: the main thread's part of a frame (planning a busy tick's sounds and
// starting them), and the mixer's work per buffer on its own thread with every voice playing,
// panned. SDL's disk driver with no delay writes to /dev/null as fast as the mixer can fill it.
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "app/GameSound.h"
#include "cave/CaveSoundFiles.h"
#include "platform/core/Logger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"
#include "tools/art/AssetSet.h"
#include "tools/art/Sounds.h"

namespace {

// The effects in a scratch folder, which becomes the working directory.
class SoundFolder {
 public:
  SoundFolder() {
    DiscardLog();
    std::string error;
    if (!art::WriteSounds(scratch.Path(), error)) std::abort();
    if (getcwd(previous, sizeof previous) == nullptr) previous[0] = '\0';
    if (chdir(scratch.Path().c_str()) != 0) std::abort();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  }
  ~SoundFolder() {
    if (previous[0] != '\0' && chdir(previous) != 0) std::abort();
  }

 private:
  ScratchFolder scratch;
  char previous[PATH_MAX] = {};
};

// A busy tick: an avalanche of landings, digging, a jewel and an explosion across the view.
CaveEventList BusyTick() {
  CaveEventList events;
  for (int column = 2; column < 38; column += 2)
    events.Add(CaveEventKind::BoulderLanded, 440 + column);
  for (int column = 5; column < 15; ++column) events.Add(CaveEventKind::JewelLanded, 200 + column);
  events.Add(CaveEventKind::EarthDug, 460);
  events.Add(CaveEventKind::JewelCollected, 461);
  events.Add(CaveEventKind::Explosion, 700);
  events.Add(CaveEventKind::HeroKilled, 701);
  return events;
}

void MainThreadFrameWithABusyTick(benchmark::State& state) {
  SoundFolder folder;
  setenv("SDL_DISKAUDIODELAY", "11", 1);  // the device in real time, as a player hears it
  GameSound sound;
  sound.Start(true, 80);
  if (!sound.Playing()) state.SkipWithError("no disk audio");
  const CaveEventList events = BusyTick();
  SoundFrame frame;
  frame.tickEvents = &events;
  for (auto _ : state) {
    sound.Device().HaltAll();  // every sound starts anew: the dearest frame there is
    sound.Frame(frame);
  }
  sound.Stop();
}
BENCHMARK(MainThreadFrameWithABusyTick)->Unit(benchmark::kMicrosecond);

std::atomic<long> buffersMixed{0};
void CountBuffer(void*, Uint8*, int) {
  buffersMixed.fetch_add(1, std::memory_order_relaxed);
}

// The mixing thread's time per buffer of AudioDevice::kBufferFrames frames with all voices
// playing at once, panned; a frame of 60 Hz needs 735 frames of sound, about 1.4 buffers.
void MixerPerBufferAllVoicesPlaying(benchmark::State& state) {
  SoundFolder folder;
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  GameSound sound;
  sound.Start(true, 80);
  if (!sound.Playing()) state.SkipWithError("no disk audio");
  AudioDevice& device = sound.Device();
  for (int voice = 0; voice < kCaveEventKindCount; ++voice) {
    device.Play(voice, voice, 0.5, voice % 2 == 0 ? -0.6 : 0.6);
  }
  Mix_SetPostMix(&CountBuffer, nullptr);
  constexpr long kBuffers = 200;
  for (auto _ : state) {
    for (int voice = 0; voice < kCaveEventKindCount; ++voice) {
      if (!device.Busy(voice)) device.Play(voice, voice, 0.5, voice % 2 == 0 ? -0.6 : 0.6);
    }
    const long start = buffersMixed.load();
    const auto begin = std::chrono::steady_clock::now();
    while (buffersMixed.load() < start + kBuffers) std::this_thread::yield();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(took.count() / kBuffers);
  }
  Mix_SetPostMix(nullptr, nullptr);
  sound.Stop();
  unsetenv("SDL_DISKAUDIODELAY");
}
BENCHMARK(MixerPerBufferAllVoicesPlaying)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
