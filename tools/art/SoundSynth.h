// The building blocks of the game's sound effects: noise, oscillators with gliding pitch,
// envelopes, filters, mixing and the loudness and edge treatment every effect gets. All pure:
// parameters in, sample buffers out, the same parameters always giving the same samples.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

constexpr int kSoundRate = 44100;  // samples per second, mono

// Mono samples, -1 .. 1.
using Samples = std::vector<float>;

int SampleCount(double seconds);
double SecondsOf(const Samples& samples);

// A value that changes over the sound's time, t in seconds from its start.
using Curve = std::function<double(double t)>;
Curve Constant(double value);
Curve Glide(double from, double to, double seconds);  // exponential from -> to, then holds `to`
Curve Steps(std::vector<double> values, double stepSeconds);  // one value after another

// ---- Sources ---------------------------------------------------------------------------------
Samples WhiteNoise(double seconds, uint32_t seed);
enum class Wave { Sine, Triangle, Square, Saw };
// An oscillator whose frequency (Hz) follows `frequency`; the phase runs on without jumps.
Samples Oscillator(double seconds, Wave wave, const Curve& frequency);
constexpr double kBellAttackSeconds = 0.003;
// Sine partials at `ratios` of the base frequency, each `weights` loud and decaying with its
// own time constant (a struck bar or bell), seconds long, with a short attack ramp.
Samples Bell(double seconds, double frequency, const std::vector<double>& ratios,
             const std::vector<double>& weights, const std::vector<double>& decays);

// ---- Shaping -----------------------------------------------------------------------------------
// Attack ramp (seconds) then an exponential decay with time constant `decay`; decay 0: none.
Samples Envelope(Samples samples, double attack, double decay);
Samples Gain(Samples samples, const Curve& gain);       // multiplies by gain(t)
Samples Delay(const Samples& samples, double seconds);  // silence in front
Samples Mix(const std::vector<Samples>& parts);         // summed, as long as the longest
Samples Concatenate(const std::vector<Samples>& parts);

// ---- Filters (resonant state-variable filter, cutoff in Hz following a curve) -----------------
Samples LowPass(const Samples& samples, const Curve& cutoff, double resonance = 0.7);
Samples HighPass(const Samples& samples, const Curve& cutoff, double resonance = 0.7);
Samples BandPass(const Samples& samples, const Curve& centre, double resonance = 2.0);

// ---- Finishing -------------------------------------------------------------------------------
constexpr double kLoudnessWindowSeconds = 0.05;
// The loudest short-term level: RMS over the loudest 50 ms window, after a gentle high-pass
// (lows sound quieter than their energy). 0 for silence.
double PeakLoudness(const Samples& samples);
// Scales to the target peak loudness, keeps the peak under `ceiling` by a soft limit, and
// ramps both ends (raised cosine, `fadeIn` and `fadeOut` seconds) so the sound starts and ends
// at zero without a click.
Samples Finish(Samples samples, double targetLoudness, double ceiling, double fadeIn,
               double fadeOut);

// 16-bit samples for the WAV file, rounded and clamped.
std::vector<int16_t> ToPcm16(const Samples& samples);

}  // namespace art
