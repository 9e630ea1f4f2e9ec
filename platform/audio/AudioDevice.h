// The sound device: SDL's audio subsystem started on its own (so that its failure touches
// nothing else), SDL2_mixer on it with one mixing channel per voice, and short sounds loaded
// from WAV files and started with a volume and a pan. Nothing here waits on the device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

class AudioDevice {
 public:
  static constexpr int kRate = 44100;        // frames per second
  static constexpr int kChannels = 2;        // stereo: the effects are panned
  static constexpr int kBufferFrames = 512;  // per callback: about 12 ms between a start and
                                             // the speaker
  // What the device runs at, as SDL and the mixer report it.
  struct Spec {
    std::string driver;
    int rate = 0;
    uint16_t format = 0;  // SDL audio format
    int channels = 0;
    int bufferFrames = 0;
  };

  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice() { Close(); }

  // Starts SDL's audio and opens the mixer with `voices` channels. False, with `why` saying
  // what failed in SDL's words, when there is no driver or no device.
  bool Open(int voices, std::string& why);
  void Close();  // halts everything, frees the sounds, closes the mixer and SDL's audio
  bool IsOpen() const { return open; }
  const Spec& DeviceSpec() const { return spec; }

  // Loads a WAV file, converted to the device's format; its number, or -1 with `why` set.
  int LoadSound(const char* path, std::string& why);
  double SoundSeconds(int sound) const;  // its length

  bool Busy(int voice) const;  // the voice is still playing
  // Starts `sound` on `voice` from its beginning: `volume` 0 .. 1, `pan` -1 (left) .. 1 (right).
  void Play(int voice, int sound, double volume, double pan);
  void FadeOutAll(int milliseconds);  // every voice, without waiting for the fade
  void HaltAll();

 private:
  bool open = false;
  bool audioStarted = false;
  Spec spec;
  std::vector<Mix_Chunk*> sounds;  // owned
};

// "S16LSB" and so on: SDL's audio format as text.
std::string AudioFormatText(uint16_t format);
// The left and right gains (0 .. 255) of a constant-power pan from -1 (left) to 1 (right); at
// either end the far side keeps about a third of the near side's level, never silence.
void PanGains(double pan, uint8_t& left, uint8_t& right);
