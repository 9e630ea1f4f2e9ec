// The game's sound effects, one for each kind of cave event, made from the synthesizer's
// building blocks, and their WAV files (16-bit PCM, mono, 44.1 kHz).
#pragma once

#include <string>
#include <vector>

#include "cave/CaveEvents.h"
#include "tools/art/SoundSynth.h"

namespace art {

constexpr double kSoundLoudness = 0.13;  // every effect's peak loudness (PeakLoudness)
constexpr double kSoundCeiling = 0.9;    // no sample beyond this
constexpr double kSoundFadeIn = 0.002;   // seconds of ramp at the start
constexpr double kSoundFadeOut = 0.015;  // and at the end

// The finished effect for an event: loudness balanced, ends ramped to zero.
Samples MakeSound(CaveEventKind kind);

// The bytes of a WAV file holding the samples as 16-bit PCM, mono, kSoundRate.
std::vector<uint8_t> WavBytes(const Samples& samples);

}  // namespace art
