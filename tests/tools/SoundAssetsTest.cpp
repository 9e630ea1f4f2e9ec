// The sound effects make-assets writes, read back with SDL's own WAV reader and judged as a
// listener would: short, no click at either end, none much louder than the others, each with
// the pitch its event calls for and none mistakable for another.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cave/CaveSoundFiles.h"
#include "tests/tools/GeneratedAssets.h"

namespace {

struct Effect {
  std::vector<double> samples;  // -1 .. 1
  double seconds = 0.0;
};

Effect Load(const std::string& path) {
  Effect effect;
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &data, &bytes) == nullptr) {
    ADD_FAILURE() << path << ": " << SDL_GetError();
    return effect;
  }
  EXPECT_EQ(spec.freq, 44100) << path;
  EXPECT_EQ(spec.channels, 1) << path;
  EXPECT_EQ(spec.format, AUDIO_S16LSB) << path;
  const auto* pcm = reinterpret_cast<const int16_t*>(data);
  for (Uint32 i = 0; i < bytes / 2; ++i) effect.samples.push_back(pcm[i] / 32768.0);
  SDL_FreeWAV(data);
  effect.seconds = effect.samples.size() / 44100.0;
  return effect;
}

double MaxMagnitude(const std::vector<double>& s, size_t from, size_t to) {
  double peak = 0.0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

// Start of the loudest 50 ms and its RMS level in dB of full scale.
struct Loudest {
  size_t start = 0;
  double decibels = -200.0;
};
Loudest LoudestWindow(const std::vector<double>& s) {
  const size_t window = 2205;
  Loudest best;
  double sum = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += s[i] * s[i];
    if (i >= window) sum -= s[i - window] * s[i - window];
    if (i + 1 < window && i + 1 != s.size()) continue;
    const double rms = std::sqrt(std::max(sum, 0.0) / window);
    const double decibels = 20.0 * std::log10(std::max(rms, 1e-10));
    if (decibels > best.decibels) best = {i + 1 >= window ? i + 1 - window : 0, decibels};
  }
  return best;
}

// The strongest frequency (Hz) of a Hann-windowed stretch of 8192 samples from the loudest
// part, found by a plain DFT at 5 Hz steps from 30 Hz to 12 kHz.
double SpectralPeak(const std::vector<double>& s) {
  const size_t length = 8192;
  const size_t start = LoudestWindow(s).start > 1000 ? LoudestWindow(s).start - 1000 : 0;
  std::vector<double> stretch(length, 0.0);
  for (size_t i = 0; i < length && start + i < s.size(); ++i) {
    stretch[i] = s[start + i] * 0.5 * (1.0 - std::cos(2.0 * M_PI * i / (length - 1)));
  }
  double bestHz = 0.0, bestPower = -1.0;
  for (double hz = 30.0; hz <= 12000.0; hz += 5.0) {
    double re = 0.0, im = 0.0;
    const double step = 2.0 * M_PI * hz / 44100.0;
    for (size_t i = 0; i < length; ++i) {
      re += stretch[i] * std::cos(step * i);
      im += stretch[i] * std::sin(step * i);
    }
    if (re * re + im * im > bestPower) {
      bestPower = re * re + im * im;
      bestHz = hz;
    }
  }
  return bestHz;
}

struct Expected {
  CaveEventKind kind;
  double lowHz, highHz;  // where the spectrum's peak lies
  double maxSeconds;
};

// A thud is low, a jewel is high, a call or a fanfare is a tune in the middle.
const Expected kExpected[] = {
    {CaveEventKind::BoulderLanded, 30, 200, 0.3},
    {CaveEventKind::JewelLanded, 1800, 2400, 0.3},
    {CaveEventKind::JewelCollected, 1200, 2100, 0.35},
    {CaveEventKind::EarthDug, 300, 3000, 0.12},
    {CaveEventKind::BoulderPushed, 30, 600, 0.25},
    {CaveEventKind::Explosion, 30, 400, 0.9},
    {CaveEventKind::JewelExplosion, 30, 6000, 0.9},
    {CaveEventKind::MagicWallTurned, 450, 1200, 0.4},
    {CaveEventKind::AmoebaToJewels, 1000, 2200, 0.7},
    {CaveEventKind::AmoebaToBoulders, 30, 500, 0.7},
    {CaveEventKind::SlimePassed, 150, 700, 0.25},
    {CaveEventKind::ExitOpened, 700, 1100, 0.8},
    {CaveEventKind::HeroBorn, 250, 1800, 0.5},
    {CaveEventKind::HeroKilled, 80, 700, 0.8},
    {CaveEventKind::CaveLeft, 500, 1100, 1.0},
    {CaveEventKind::TimeRunningOut, 2500, 3400, 0.15},
    {CaveEventKind::OutOfTime, 250, 1300, 1.0},
};

class SoundEffects : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(GeneratedAssets::Get().written) << GeneratedAssets::Get().error;
    for (int kind = 0; kind < kCaveEventKindCount; ++kind) {
      effects.push_back(Load(GeneratedAssets::Get().Path(kSoundFiles[kind])));
    }
  }
  static const Effect& Of(CaveEventKind kind) { return effects[static_cast<int>(kind)]; }
  static std::vector<Effect> effects;
};
std::vector<Effect> SoundEffects::effects;

TEST_F(SoundEffects, AreShortAndStartAndEndWithoutAClick) {
  for (const Expected& e : kExpected) {
    const Effect& effect = Of(e.kind);
    const std::string name = SoundFile(e.kind);
    ASSERT_FALSE(effect.samples.empty()) << name;
    EXPECT_GE(effect.seconds, 0.05) << name;
    EXPECT_LE(effect.seconds, e.maxSeconds) << name;
    const size_t ms = 44;  // one millisecond of samples
    EXPECT_LT(std::fabs(effect.samples.front()), 0.002) << name;
    EXPECT_LT(std::fabs(effect.samples.back()), 0.002) << name;
    EXPECT_LT(MaxMagnitude(effect.samples, 0, ms / 4), 0.02) << name << " starts with a jump";
    EXPECT_LT(MaxMagnitude(effect.samples, effect.samples.size() - ms, effect.samples.size()), 0.03)
        << name << " stops short";
    // No sample jumps by more than a third of the scale from one to the next (a click).
    double jump = 0.0;
    for (size_t i = 1; i < effect.samples.size(); ++i)
      jump = std::max(jump, std::fabs(effect.samples[i] - effect.samples[i - 1]));
    EXPECT_LT(jump, 0.33) << name;
    EXPECT_LT(MaxMagnitude(effect.samples, 0, effect.samples.size()), 0.95) << name << " clips";
  }
}

TEST_F(SoundEffects, AreBalancedInLoudness) {
  std::vector<double> levels;
  for (const Effect& effect : effects) levels.push_back(LoudestWindow(effect.samples).decibels);
  std::vector<double> sorted = levels;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  EXPECT_GT(median, -26.0);  // loud enough to hear at the game's volume
  EXPECT_LT(median, -12.0);
  for (int kind = 0; kind < kCaveEventKindCount; ++kind) {
    EXPECT_NEAR(levels[kind], median, 4.5) << kSoundFiles[kind];
  }
}

TEST_F(SoundEffects, EachHasThePitchOfItsEventAndNoneSoundsLikeAnother) {
  std::vector<double> peaks(kCaveEventKindCount);
  for (const Expected& e : kExpected) {
    const double peak = SpectralPeak(Of(e.kind).samples);
    peaks[static_cast<int>(e.kind)] = peak;
    EXPECT_GE(peak, e.lowHz) << SoundFile(e.kind);
    EXPECT_LE(peak, e.highHz) << SoundFile(e.kind);
  }
  // Two effects may share a length or a pitch, never both.
  for (int a = 0; a < kCaveEventKindCount; ++a) {
    for (int b = a + 1; b < kCaveEventKindCount; ++b) {
      const bool samePitch = std::fabs(std::log2(peaks[a] / peaks[b])) < 0.1;
      const bool sameLength = std::fabs(effects[a].seconds - effects[b].seconds) <
                              0.03 * std::max(1.0, effects[a].seconds);
      EXPECT_FALSE(samePitch && sameLength) << kSoundFiles[a] << " and " << kSoundFiles[b];
    }
  }
}

}  // namespace
