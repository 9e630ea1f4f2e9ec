// SDL's audio and SDL2_mixer: opening and closing, loading the sounds, and starting them.
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/SafeFile.h"

bool AudioDevice::Open(int voices, std::string& why) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  audioStarted = true;
  // No changes allowed: SDL converts to the device if it must, and every callback mixes
  // exactly kBufferFrames frames.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    why = Mix_GetError();
    Close();
    return false;
  }
  open = true;
  Mix_AllocateChannels(voices);
  const char* driver = SDL_GetCurrentAudioDriver();
  spec.driver = driver != nullptr ? driver : "?";
  Mix_QuerySpec(&spec.rate, &spec.format, &spec.channels);
  spec.bufferFrames = kBufferFrames;
  return true;
}

void AudioDevice::Close() {
  if (open) {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* sound : sounds) Mix_FreeChunk(sound);
    sounds.clear();
    Mix_CloseAudio();
    open = false;
  }
  if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted = false;
}

int AudioDevice::LoadSound(const char* path, std::string& why) {
  if (!open) {
    why = "no audio device";
    return -1;
  }
  std::string bytes;
  const FileRead read = ReadOutsideFile(path, kSoundFileLimit, ReadFrom::Game, &bytes);
  if (!read) {
    why = FileReadProblem(read);
    return -1;
  }
  // The mixer decodes the sound into a buffer of its own: the bytes read may go afterwards.
  Mix_Chunk* sound =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (sound == nullptr) {
    why = Mix_GetError();
    return -1;
  }
  sounds.push_back(sound);
  return static_cast<int>(sounds.size()) - 1;
}

double AudioDevice::SoundSeconds(int sound) const {
  if (sound < 0 || sound >= static_cast<int>(sounds.size()) || spec.rate <= 0) return 0.0;
  const int frameBytes = spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8);
  return static_cast<double>(sounds[sound]->alen) / frameBytes / spec.rate;
}

bool AudioDevice::Busy(int voice) const {
  return open && Mix_Playing(voice) != 0;
}

void AudioDevice::Play(int voice, int sound, double volume, double pan) {
  if (!open || sound < 0 || sound >= static_cast<int>(sounds.size())) return;
  uint8_t left = 255, right = 255;
  PanGains(pan, left, right);
  Mix_SetPanning(voice, left, right);
  Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
  Mix_PlayChannel(voice, sounds[sound], 0);
}

void AudioDevice::FadeOutAll(int milliseconds) {
  if (open) Mix_FadeOutChannel(-1, milliseconds);
}

void AudioDevice::HaltAll() {
  if (open) Mix_HaltChannel(-1);
}

std::string AudioFormatText(uint16_t format) {
  std::string text = SDL_AUDIO_ISFLOAT(format) ? "F" : SDL_AUDIO_ISSIGNED(format) ? "S" : "U";
  text += std::to_string(SDL_AUDIO_BITSIZE(format));
  if (SDL_AUDIO_BITSIZE(format) > 8) text += SDL_AUDIO_ISBIGENDIAN(format) ? "MSB" : "LSB";
  return text;
}

void PanGains(double pan, uint8_t& left, uint8_t& right) {
  // Constant power: the centre is 3 dB down on each side, so a sound keeps its loudness as it
  // moves across; the louder side is then raised to full so a centred sound is not softened.
  // The sweep stops short of a hard pan: at the screen's edge the far ear still hears
  // kQuietSideAtEdge of the near one, which is kinder on headphones than silence.
  constexpr double kQuietSideAtEdge = 0.3;
  constexpr double kCentre = 0.25 * 3.14159265358979;
  const double edgeAngle = std::atan2(1.0, kQuietSideAtEdge);
  const double angle = kCentre + std::clamp(pan, -1.0, 1.0) * (edgeAngle - kCentre);
  const double l = std::cos(angle), r = std::sin(angle);
  const double top = std::max(l, r);
  left = static_cast<uint8_t>(std::lround(255.0 * l / top));
  right = static_cast<uint8_t>(std::lround(255.0 * r / top));
}
