// Noise, oscillators, envelopes, filters and the finishing of a sound effect.
#include "tools/art/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Builds sound effects as float samples at kSoundRate. WhiteNoise, Oscillator and Bell create
// buffers; envelopes, gains and filters reshape them; Mix and Concatenate combine them. Curves
// give changing values as functions of the seconds since the start of the buffer they are applied
// to. Finish sets level, limit and fades, so it belongs after the other shaping and before
// ToPcm16.
constexpr double kTwoPi = 6.283185307179586;

double TimeOf(size_t index) {
  return static_cast<double>(index) / kSoundRate;
}

// The correction that rounds a jump of a waveform over the samples next to it (polynomial
// band-limited step): without it the jumps of square and saw alias into a hiss of false tones.
double StepCorrection(double phase, double step) {
  // Just after the jump the correction runs from -1 to 0, just before it from 0 to 1. At phase 0 a
  // square's raw 1 becomes 0, the middle of its jump.
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// One sample of a waveform at phase 0 .. 1; `step` is the phase advance per sample.
double WaveAt(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    // Rises from -1 to 1 at phase 0.5 and falls back; without jumps it needs no correction.
    case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Square: {
      // The square's downward jump at phase 0.5 is shifted to 0 so the same correction fits,
      // subtracted because the jump goes down.
      double half = phase + 0.5;
      half -= std::floor(half);
      return (phase < 0.5 ? 1.0 : -1.0) + StepCorrection(phase, step) - StepCorrection(half, step);
    }
    case Wave::Saw: return 2.0 * phase - 1.0 - StepCorrection(phase, step);
  }
  return 0.0;
}

// The state-variable filter (Chamberlin form, oversampled twice so high cutoffs stay stable).
enum class FilterOutput { Low, High, Band };
Samples StateVariable(const Samples& in, const Curve& cutoff, double resonance,
                      FilterOutput output) {
  Samples out(in.size());
  double low = 0.0, band = 0.0;
  // The lower bound on resonance keeps the damping at 2 or less.
  const double damping = 1.0 / std::max(resonance, 0.5);
  for (size_t i = 0; i < in.size(); ++i) {
    // The upper limit keeps f at about 0.62 or below, whatever the curve returns.
    const double hz = std::clamp(cutoff(TimeOf(i)), 10.0, kSoundRate * 0.2);
    // Twice the sample rate, because the loop below steps the filter twice per sample.
    const double f = 2.0 * std::sin(3.141592653589793 * hz / (2.0 * kSoundRate));
    double high = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
      // The order matters: low uses the previous band, high the new low, and band the new high.
      // Both passes read the same input sample, and the second one's values are output.
      low += f * band;
      high = in[i] - low - damping * band;
      band += f * high;
    }
    out[i] = static_cast<float>(output == FilterOutput::Low    ? low
                                : output == FilterOutput::High ? high
                                                               : band);
  }
  return out;
}

double Peak(const Samples& samples) {
  double peak = 0.0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

}  // namespace

// Rounds to the nearest sample; negative times give 0.
int SampleCount(double seconds) {
  return std::max(0, static_cast<int>(std::lround(seconds * kSoundRate)));
}

double SecondsOf(const Samples& samples) {
  return static_cast<double>(samples.size()) / kSoundRate;
}

Curve Constant(double value) {
  return [value](double) { return value; };
}

// Moves by equal ratios in equal times: 400 to 100 over one second passes 200 at half a second.
// Both ends must be nonzero and of the same sign. A `seconds` of zero or less gives `to` at once.
Curve Glide(double from, double to, double seconds) {
  return [from, to, seconds](double t) {
    if (t >= seconds || seconds <= 0.0) return to;
    return from * std::pow(to / from, t / seconds);
  };
}

// Needs at least one value and a positive stepSeconds. With steps of 0.1 s, t = 0.25 picks index
// 2; the last value is held afterwards.
Curve Steps(std::vector<double> values, double stepSeconds) {
  return [values = std::move(values), stepSeconds](double t) {
    size_t step = static_cast<size_t>(std::max(0.0, t / stepSeconds));
    return values[std::min(step, values.size() - 1)];
  };
}

// The same seed repeats the same noise, as the generator's state lives only in this call.
Samples WhiteNoise(double seconds, uint32_t seed) {
  Samples out(SampleCount(seconds));
  uint32_t state = seed * 2654435761u + 12345u;
  for (float& s : out) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The 32-bit state over 2^31 spans 0 to 2, shifted to -1 to 1: 3221225472 gives 0.5.
    s = static_cast<float>(state / 2147483648.0 - 1.0);
  }
  return out;
}

Samples Oscillator(double seconds, Wave wave, const Curve& frequency) {
  Samples out(SampleCount(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    // Cycles per sample, at most half a cycle; the lower bound keeps the phase moving when the
    // curve gives zero or less.
    const double step = std::clamp(frequency(TimeOf(i)) / kSoundRate, 1e-6, 0.5);
    out[i] = static_cast<float>(WaveAt(wave, phase, step));
    // Adding up the phase, rather than multiplying time by the current frequency, keeps the wave
    // continuous while the pitch glides.
    phase += step;
    phase -= std::floor(phase);
  }
  return out;
}

// Sums one decaying sine per ratio. `weights` and `decays` need an entry for each ratio; a decay
// is the time to fall to about 37 %.
Samples Bell(double seconds, double frequency, const std::vector<double>& ratios,
             const std::vector<double>& weights, const std::vector<double>& decays) {
  Samples out(SampleCount(seconds));
  for (size_t k = 0; k < ratios.size(); ++k) {
    const double hz = frequency * ratios[k];
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = TimeOf(i);
      out[i] +=
          static_cast<float>(weights[k] * std::exp(-t / decays[k]) * std::sin(kTwoPi * hz * t));
    }
  }
  // Even a struck bell takes a moment to speak: a sudden start would click.
  const size_t attack = std::min(out.size(), static_cast<size_t>(SampleCount(kBellAttackSeconds)));
  for (size_t i = 0; i < attack; ++i) {
    // A raised cosine, 0 at the first sample and 0.5 halfway; with no attack samples the loop and
    // its division are skipped.
    out[i] = static_cast<float>(out[i] * 0.5 * (1.0 - std::cos(3.141592653589793 * i / attack)));
  }
  return out;
}

Samples Envelope(Samples samples, double attack, double decay) {
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = TimeOf(i);
    double gain = attack > 0.0 && t < attack ? t / attack : 1.0;
    // Decay counts from the end of the attack: with attack 0.01 and decay 0.1, the gain at 0.11 s
    // is about 0.37. Zero decay holds the level.
    if (decay > 0.0) gain *= std::exp(-std::max(0.0, t - attack) / decay);
    samples[i] = static_cast<float>(samples[i] * gain);
  }
  return samples;
}

Samples Gain(Samples samples, const Curve& gain) {
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<float>(samples[i] * gain(TimeOf(i)));
  }
  return samples;
}

// Puts silence in front, so the result is longer and nothing is cut off.
Samples Delay(const Samples& samples, double seconds) {
  Samples out(SampleCount(seconds), 0.0f);
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

// Shorter parts count as silent after their end. The sum is not scaled down, so it may exceed 1.
Samples Mix(const std::vector<Samples>& parts) {
  size_t length = 0;
  for (const Samples& part : parts) length = std::max(length, part.size());
  Samples out(length, 0.0f);
  for (const Samples& part : parts) {
    for (size_t i = 0; i < part.size(); ++i) out[i] += part[i];
  }
  return out;
}

Samples Concatenate(const std::vector<Samples>& parts) {
  Samples out;
  for (const Samples& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Samples LowPass(const Samples& samples, const Curve& cutoff, double resonance) {
  return StateVariable(samples, cutoff, resonance, FilterOutput::Low);
}
Samples HighPass(const Samples& samples, const Curve& cutoff, double resonance) {
  return StateVariable(samples, cutoff, resonance, FilterOutput::High);
}
Samples BandPass(const Samples& samples, const Curve& centre, double resonance) {
  return StateVariable(samples, centre, resonance, FilterOutput::Band);
}

// The highest root mean square over a sliding window, measured after a high-pass so that deep
// rumble counts less.
double PeakLoudness(const Samples& samples) {
  const Samples weighted = HighPass(samples, Constant(120.0), 0.6);
  const size_t window = static_cast<size_t>(SampleCount(kLoudnessWindowSeconds));
  double sum = 0.0, loudest = 0.0;
  for (size_t i = 0; i < weighted.size(); ++i) {
    sum += static_cast<double>(weighted[i]) * weighted[i];
    // Dropping the square that leaves the window keeps the cost per sample constant.
    if (i >= window) sum -= static_cast<double>(weighted[i - window]) * weighted[i - window];
    const double count = static_cast<double>(std::min(i + 1, window));
    // Dividing by at least half a window stops an opening click from counting as loud: with a
    // window of 100, the first square is divided by 50, not 1.
    loudest = std::max(loudest, sum / std::max(count, static_cast<double>(window) / 2.0));
  }
  return std::sqrt(std::max(loudest, 0.0));
}

Samples Finish(Samples samples, double targetLoudness, double ceiling, double fadeIn,
               double fadeOut) {
  const double loudness = PeakLoudness(samples);
  // Silence has no loudness to scale from and stays silent.
  if (loudness > 0.0) {
    const double scale = targetLoudness / loudness;
    for (float& s : samples) s = static_cast<float>(s * scale);
  }
  // A soft knee above 70 % of the ceiling: transients are rounded, not cut.
  const double knee = 0.7 * ceiling;
  if (Peak(samples) > knee) {
    for (float& s : samples) {
      const double magnitude = std::fabs(s);
      if (magnitude <= knee) continue;
      const double over = (magnitude - knee) / (ceiling - knee);
      // tanh stays below 1 and starts with slope 1, so the curve joins smoothly at the knee. With
      // ceiling 1, a sample of 1.0 becomes about 0.93.
      const double limited = knee + (ceiling - knee) * std::tanh(over);
      s = static_cast<float>(std::copysign(limited, s));
    }
  }
  // Fades are cut to the buffer's length; in a short sound they can overlap, and both gains then
  // apply.
  const size_t in = std::min(samples.size(), static_cast<size_t>(SampleCount(fadeIn)));
  const size_t out = std::min(samples.size(), static_cast<size_t>(SampleCount(fadeOut)));
  for (size_t i = 0; i < in; ++i) {
    samples[i] =
        static_cast<float>(samples[i] * 0.5 * (1.0 - std::cos(3.141592653589793 * i / in)));
  }
  for (size_t i = 0; i < out; ++i) {
    // Counted from the end, so the last sample becomes exactly 0.
    const size_t at = samples.size() - 1 - i;
    samples[at] =
        static_cast<float>(samples[at] * 0.5 * (1.0 - std::cos(3.141592653589793 * i / out)));
  }
  return samples;
}

std::vector<int16_t> ToPcm16(const Samples& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Clamping before the conversion keeps loud samples from wrapping round: 1.2 would be about
    // 39320 and becomes 32767.
    const double value = std::clamp(static_cast<double>(samples[i]) * 32767.0, -32768.0, 32767.0);
    pcm[i] = static_cast<int16_t>(std::lround(value));
  }
  return pcm;
}

}  // namespace art
