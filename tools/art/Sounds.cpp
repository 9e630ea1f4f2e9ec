// How each cave event sounds: thuds and clinks for what falls, chimes for jewels, noise for
// earth and explosions, tones and calls for the exit and the hero.
#include "tools/art/Sounds.h"

#include <cmath>
#include <cstdint>

namespace art {

namespace {

// Equal-tempered note frequencies used below.
constexpr double kC5 = 523.25, kE5 = 659.26, kG5 = 783.99;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98, kB6 = 1975.53, kC7 = 2093.00;

// A short tuned chime: a few harmonic partials that die away, the upper ones sooner.
Samples Chime(double seconds, double frequency, double decay) {
  return Bell(seconds, frequency, {1.0, 2.0, 3.0, 4.2}, {1.0, 0.35, 0.15, 0.08},
              {decay, decay * 0.6, decay * 0.4, decay * 0.25});
}

// Notes one after another, `spacing` seconds apart, each ringing on under the next.
Samples Arpeggio(const std::vector<double>& notes, double spacing, double ring, double decay) {
  std::vector<Samples> parts;
  for (size_t i = 0; i < notes.size(); ++i) {
    parts.push_back(Delay(Chime(ring, notes[i], decay), spacing * static_cast<double>(i)));
  }
  return Mix(parts);
}

// A boulder's weight: a low thump that drops in pitch, and the crunch of its stone.
Samples BoulderLanded() {
  Samples thump = Envelope(Oscillator(0.22, Wave::Sine, Glide(130.0, 48.0, 0.12)), 0.002, 0.06);
  Samples crunch =
      Envelope(LowPass(WhiteNoise(0.22, 11), Glide(2200.0, 250.0, 0.08), 0.8), 0.001, 0.03);
  return Mix({thump, Gain(crunch, Constant(0.7))});
}

// A hard, high clink: the inharmonic partials of a small struck crystal.
Samples JewelLanded() {
  Samples ring = Bell(0.25, kC7, {1.0, 2.76, 5.40}, {1.0, 0.5, 0.25}, {0.07, 0.045, 0.025});
  Samples tick = Envelope(HighPass(WhiteNoise(0.01, 12), Constant(4000.0)), 0.0005, 0.002);
  return Mix({ring, Gain(tick, Constant(0.5))});
}

// The reward: two bright notes rising a fifth.
Samples JewelCollected() {
  return Mix({Chime(0.30, kE6, 0.10), Delay(Chime(0.24, kB6, 0.09), 0.06)});
}

// A short gritty scrape of earth: band-passed noise in grains.
Samples EarthDug() {
  Samples grit =
      LowPass(BandPass(WhiteNoise(0.09, 13), Glide(1500.0, 650.0, 0.09), 1.4), Constant(3500.0));
  Samples grains = Gain(
      grit, [](double t) { return 0.55 + 0.45 * std::fabs(std::sin(2.0 * 3.14159 * 70.0 * t)); });
  return Envelope(grains, 0.003, 0.035);
}

// Stone grinding over stone: low noise, roughened, over a low buzz.
Samples BoulderPushed() {
  Samples grind = LowPass(WhiteNoise(0.2, 14), Constant(950.0), 0.9);
  grind = Gain(grind, [](double t) { return 0.6 + 0.4 * std::sin(2.0 * 3.14159 * 31.0 * t); });
  Samples buzz = LowPass(Oscillator(0.2, Wave::Saw, Glide(95.0, 75.0, 0.2)), Constant(400.0));
  return Envelope(Mix({grind, Gain(buzz, Constant(0.35))}), 0.015, 0.09);
}

// A boom: noise whose brightness falls away, over a sinking low tone.
Samples Boom(double seconds, double decay, uint32_t seed) {
  Samples blast = Envelope(
      LowPass(WhiteNoise(seconds, seed), Glide(5000.0, 160.0, seconds * 0.7), 0.8), 0.003, decay);
  Samples low = Envelope(Oscillator(seconds, Wave::Sine, Glide(85.0, 32.0, seconds * 0.6)), 0.004,
                         decay * 0.8);
  return Mix({blast, Gain(low, Constant(0.8))});
}

Samples Explosion() {
  return Boom(0.8, 0.22, 15);
}

// A smaller boom with jewels glittering out of it.
Samples JewelExplosion() {
  std::vector<Samples> parts = {Gain(Boom(0.75, 0.13, 16), Constant(0.8))};
  constexpr double kSparkles[][2] = {{0.04, 3136.0}, {0.11, 4186.0}, {0.17, 3520.0},
                                     {0.26, 4699.0}, {0.33, 3951.0}, {0.45, 5274.0}};
  for (const auto& sparkle : kSparkles) {
    parts.push_back(Delay(Gain(Chime(0.2, sparkle[1], 0.04), Constant(0.35)), sparkle[0]));
  }
  return Mix(parts);
}

// An eerie shimmer sliding upward: a warbling tone with its fifth.
Samples MagicWallTurned() {
  auto warble = [](double base) {
    Curve glide = Glide(base, base * 2.0, 0.3);
    return
        [glide](double t) { return glide(t) * (1.0 + 0.025 * std::sin(2.0 * 3.14159 * 17.0 * t)); };
  };
  Samples tone = Oscillator(0.32, Wave::Sine, warble(520.0));
  Samples fifth = Oscillator(0.32, Wave::Triangle, warble(780.0));
  return Envelope(Mix({tone, Gain(fifth, Constant(0.3))}), 0.03, 0.12);
}

// Riches: a rising run of four chimes.
Samples AmoebaToJewels() {
  return Arpeggio({kC6, kE6, kG6, kC7}, 0.085, 0.35, 0.11);
}

// A heavy grumble that sinks: the amoeba hardening into stone.
Samples AmoebaToBoulders() {
  Samples growl = Oscillator(0.6, Wave::Saw, Glide(120.0, 48.0, 0.5));
  Samples rumble = Mix({growl, Gain(WhiteNoise(0.6, 17), Constant(0.6))});
  rumble = LowPass(rumble, Glide(900.0, 250.0, 0.5), 1.1);
  rumble = Gain(rumble, [](double t) { return 0.65 + 0.35 * std::sin(2.0 * 3.14159 * 11.0 * t); });
  return Envelope(rumble, 0.02, 0.22);
}

// A wet bloop: a tone that swells upward, with a little gurgle.
Samples SlimePassed() {
  Samples bloop = Envelope(Oscillator(0.18, Wave::Sine, Glide(170.0, 560.0, 0.09)), 0.006, 0.05);
  Samples gurgle =
      Envelope(BandPass(WhiteNoise(0.18, 18), Glide(400.0, 1200.0, 0.1), 4.0), 0.01, 0.04);
  return Mix({bloop, Gain(gurgle, Constant(0.5))});
}

// The exit's call: two horn notes, a fourth apart, the second held with a vibrato.
Samples ExitOpened() {
  auto horn = [](double seconds, double frequency, double decay) {
    Curve pitch = [frequency](double t) {
      return frequency * (1.0 + 0.006 * std::sin(2.0 * 3.14159 * 5.5 * t));
    };
    return Envelope(LowPass(Oscillator(seconds, Wave::Square, pitch), Constant(frequency * 3.0)),
                    0.012, decay);
  };
  return Mix({horn(0.2, kG5, 0.09), Delay(horn(0.55, kC6, 0.25), 0.17)});
}

// A sparkling sweep up out of the entrance.
Samples HeroBorn() {
  Samples sweep = Oscillator(0.45, Wave::Triangle, Glide(280.0, 1700.0, 0.38));
  sweep = Gain(sweep, [](double t) { return 0.7 + 0.3 * std::sin(2.0 * 3.14159 * 24.0 * t); });
  sweep = Envelope(sweep, 0.04, 0.3);
  Samples ping = Delay(Gain(Chime(0.12, kG6, 0.04), Constant(0.5)), 0.33);
  return Mix({sweep, ping});
}

// A falling wail over a hit: Tunko is caught.
Samples HeroKilled() {
  Samples wail =
      LowPass(Oscillator(0.7, Wave::Square, Glide(560.0, 90.0, 0.6)), Glide(3200.0, 400.0, 0.6));
  wail = Envelope(wail, 0.01, 0.3);
  Samples hit = Envelope(LowPass(WhiteNoise(0.2, 19), Constant(1800.0)), 0.002, 0.04);
  return Mix({Gain(wail, Constant(0.8)), hit});
}

// The way out: a rising major fanfare, its last note held.
Samples CaveLeft() {
  std::vector<Samples> parts;
  constexpr double kNotes[] = {kC5, kE5, kG5, kC6};
  for (int i = 0; i < 4; ++i) {
    const double seconds = i == 3 ? 0.6 : 0.2;
    Samples voice =
        Mix({Oscillator(seconds, Wave::Saw, Constant(kNotes[i])),
             Gain(Oscillator(seconds, Wave::Sine, Constant(kNotes[i] * 2.0)), Constant(0.4))});
    voice = Envelope(LowPass(voice, Constant(2600.0)), 0.008, i == 3 ? 0.25 : 0.09);
    parts.push_back(Delay(voice, 0.1 * i));
  }
  return Mix(parts);
}

// The cave time's last units: the short knock of a clock's tick, high and dry.
Samples TimeRunningOut() {
  Samples knock = Bell(0.12, 2900.0, {1.0, 2.3, 4.1}, {1.0, 0.4, 0.15}, {0.02, 0.012, 0.006});
  Samples click = Envelope(HighPass(WhiteNoise(0.01, 21), Constant(5000.0)), 0.0005, 0.002);
  return Mix({knock, Gain(click, Constant(0.4))});
}

// The time is up: a buzzer of two falling notes, the second held.
Samples OutOfTime() {
  Samples high = Envelope(Oscillator(0.35, Wave::Square, Constant(392.0)), 0.005, 0.0);
  Samples low = Envelope(Oscillator(0.55, Wave::Square, Constant(294.0)), 0.005, 0.3);
  return LowPass(Concatenate({Gain(high, Constant(0.8)), low}), Constant(1400.0));
}

Samples RawSound(CaveEventKind kind) {
  switch (kind) {
    case CaveEventKind::BoulderLanded: return BoulderLanded();
    case CaveEventKind::JewelLanded: return JewelLanded();
    case CaveEventKind::JewelCollected: return JewelCollected();
    case CaveEventKind::EarthDug: return EarthDug();
    case CaveEventKind::BoulderPushed: return BoulderPushed();
    case CaveEventKind::Explosion: return Explosion();
    case CaveEventKind::JewelExplosion: return JewelExplosion();
    case CaveEventKind::MagicWallTurned: return MagicWallTurned();
    case CaveEventKind::AmoebaToJewels: return AmoebaToJewels();
    case CaveEventKind::AmoebaToBoulders: return AmoebaToBoulders();
    case CaveEventKind::SlimePassed: return SlimePassed();
    case CaveEventKind::ExitOpened: return ExitOpened();
    case CaveEventKind::HeroBorn: return HeroBorn();
    case CaveEventKind::HeroKilled: return HeroKilled();
    case CaveEventKind::CaveLeft: return CaveLeft();
    case CaveEventKind::TimeRunningOut: return TimeRunningOut();
    case CaveEventKind::OutOfTime: return OutOfTime();
  }
  return {};
}

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& bytes, const char tag[4]) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

Samples MakeSound(CaveEventKind kind) {
  return Finish(RawSound(kind), kSoundLoudness, kSoundCeiling, kSoundFadeIn, kSoundFadeOut);
}

std::vector<uint8_t> WavBytes(const Samples& samples) {
  const std::vector<int16_t> pcm = ToPcm16(samples);
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  PutLittleEndian(bytes, 36 + dataBytes, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutLittleEndian(bytes, 16, 4);              // size of the format chunk
  PutLittleEndian(bytes, 1, 2);               // PCM
  PutLittleEndian(bytes, 1, 2);               // mono
  PutLittleEndian(bytes, kSoundRate, 4);      // frames per second
  PutLittleEndian(bytes, kSoundRate * 2, 4);  // bytes per second
  PutLittleEndian(bytes, 2, 2);               // bytes per frame
  PutLittleEndian(bytes, 16, 2);              // bits per sample
  PutTag(bytes, "data");
  PutLittleEndian(bytes, dataBytes, 4);
  for (int16_t sample : pcm) PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
  return bytes;
}

}  // namespace art
