// The sound effect of each cave event: the WAV file that make-assets writes and the game loads
// from its working directory. Names only: the cave engine plays nothing.
#pragma once

#include "cave/CaveEvents.h"

// By CaveEventKind, in its order.
constexpr const char* kSoundFiles[kCaveEventKindCount] = {
    "sound_boulder_landed.wav",   "sound_jewel_landed.wav",   "sound_jewel_collected.wav",
    "sound_earth_dug.wav",        "sound_boulder_pushed.wav", "sound_explosion.wav",
    "sound_jewel_explosion.wav",  "sound_magic_wall.wav",     "sound_amoeba_jewels.wav",
    "sound_amoeba_boulders.wav",  "sound_slime.wav",          "sound_exit_opened.wav",
    "sound_hero_born.wav",        "sound_hero_killed.wav",    "sound_cave_left.wav",
    "sound_time_running_out.wav", "sound_out_of_time.wav",
};

constexpr const char* SoundFile(CaveEventKind kind) {
  return kSoundFiles[static_cast<int>(kind)];
}
