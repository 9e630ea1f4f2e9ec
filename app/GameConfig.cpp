// Reads the key/value configuration file. Problems never stop the game: whatever is missing or
// out of range falls back to the defaults through the corrections at the end.
#include "app/GameConfig.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"

namespace {

// An unsigned decimal number stored in a signed field: a leading minus gives the two's
// complement, text without digits gives 0. Advances `text` past what was read.
int32_t ReadInteger(const char*& text) {
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 10);
  text = end;
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Reads up to `count` integers separated by ","; the ones not given stay zero.
void ReadList(const char* text, int32_t* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = 0;
  for (int i = 0; i < count; ++i) {
    out[i] = ReadInteger(text);
    if (*text != ',') break;
    ++text;
  }
}

void ReadResolution(const char* text, GameConfig& config) {
  config.screenWidth = ReadInteger(text);
  config.screenHeight = 0;
  if (*text == 'x') {
    ++text;
    config.screenHeight = ReadInteger(text);
  }
}

void ReadLight(const char* text, GameConfig& config) {
  char* end = nullptr;
  config.boulderLightOffset = std::strtod(text, &end);
  config.boulderLightFactor = 0.0;
  if (*end == ',') config.boulderLightFactor = std::strtod(end + 1, nullptr);
}

// The lighting takes the offset as an integer and the factor as a float: a value that is not a
// number, endless, or beyond what those hold is a bad value like any other, and is the default.
void CorrectLight(GameConfig& config) {
  const double offset = config.boulderLightOffset;
  if (!std::isfinite(offset) || std::trunc(offset) < double(INT32_MIN) ||
      std::trunc(offset) > double(INT32_MAX)) {
    config.boulderLightOffset = 0.0;
  }
  const double factor = config.boulderLightFactor;
  if (!std::isfinite(factor) || std::fabs(factor) > double(FLT_MAX)) {
    config.boulderLightFactor = 0.0;
  }
}

// The keys are checked together once the file is read, so that two keys swapped in the file
// are not refused on the way.
void ReadKeyBinding(const char* key, const char* value, GameConfig& config) {
  for (int i = 0; i < kBoundActionCount; ++i) {
    if (std::strcmp(key, BoundActionConfigKey(static_cast<BoundAction>(i))) != 0) continue;
    config.keys.keys[i] = KeyFromName(value);
    return;
  }
}

bool HasDuplicate(const KeyBindings& bindings, int index) {
  for (int j = 0; j < index; ++j) {
    if (bindings.keys[j] == bindings.keys[index]) return true;
  }
  return false;
}

// An unknown or fixed key takes the action's default, so does the later of two actions on one
// key; when that still leaves a key bound twice, every action takes its default.
void CorrectKeyBindings(KeyBindings& bindings) {
  const KeyBindings defaults = KeyBindings::Defaults();
  for (int i = 0; i < kBoundActionCount; ++i) {
    const int code = bindings.keys[i];
    if (KeyName(code)[0] == '\0' || IsFixedKey(code) || HasDuplicate(bindings, i)) {
      bindings.keys[i] = defaults.keys[i];
    }
  }
  for (int i = 0; i < kBoundActionCount; ++i) {
    if (HasDuplicate(bindings, i)) bindings = defaults;
  }
}

void ApplySetting(const char* key, const char* value, GameConfig& config) {
  if (std::strcmp(key, "resolution") == 0) {
    ReadResolution(value, config);
  } else if (std::strcmp(key, "vsync") == 0) {
    config.vsync = ReadInteger(value) == 1;
  } else if (std::strcmp(key, "syncro") == 0) {
    config.syncro = ReadInteger(value);
  } else if (std::strcmp(key, "caveset") == 0) {
    std::snprintf(config.caveSet, sizeof config.caveSet, "%s", value);
    config.caveSetTooLong = std::strlen(value) >= sizeof config.caveSet;
  } else if (std::strcmp(key, "pal_boulder_light") == 0) {
    ReadLight(value, config);
  } else if (std::strcmp(key, "pal_boulder") == 0) {
    ReadList(value, config.boulderPalette, 9);
  } else if (std::strcmp(key, "pal_jewel") == 0) {
    ReadList(value, config.jewelPalette, 9);
  } else if (std::strcmp(key, "pal_tunko") == 0) {
    ReadList(value, config.heroPalette, 27);
  } else if (std::strcmp(key, "sound") == 0) {
    config.sound = ReadInteger(value);
  } else if (std::strcmp(key, "soundVolume") == 0) {
    config.soundVolume = ReadInteger(value);
  } else if (std::strcmp(key, "detail") == 0) {
    config.detailAuto = std::strcmp(value, "auto") == 0;
  } else if (std::strcmp(key, "menu") == 0) {
    config.menu = ReadInteger(value) == 1;
  } else if (std::strcmp(key, "hudScale") == 0) {
    config.hudScaleAuto = std::strcmp(value, "auto") == 0;
  } else if (std::strcmp(key, "fullscreen") == 0) {
    config.fullScreen = ReadInteger(value) == 1;
  } else {
    ReadKeyBinding(key, value, config);
  }
}

// One line, leading whitespace already skipped and cut to the longest line the format allows.
void ReadLine(std::string line, GameConfig& config) {
  if (line.empty() || line[0] == ';') return;
  size_t equals = line.find('=');
  if (equals == std::string::npos) return;
  std::string key = line.substr(0, equals);
  std::string value = line.substr(equals + 1);
  size_t comment = value.find(';');
  if (comment != std::string::npos) value.resize(comment);
  StripWhitespace(key.data());
  StripWhitespace(value.data());
  key.resize(std::strlen(key.c_str()));
  value.resize(std::strlen(value.c_str()));
  if (value.empty()) return;  // a line without a value changes nothing
  ApplySetting(key.c_str(), value.c_str(), config);
}

void ApplyCorrections(GameConfig& config) {
  if (config.syncro < 1 || config.syncro > 3) config.syncro = 1;
  if (config.screenWidth > 4096 || config.screenWidth < 256) config.screenWidth = 640;
  if (config.screenHeight > 4096 || config.screenHeight < 256) config.screenHeight = 480;
  if (config.sound != 0 && config.sound != 1) config.sound = 1;
  if (config.soundVolume < 0 || config.soundVolume > 100) {
    config.soundVolume = GameConfig::kDefaultSoundVolume;
  }
  CorrectLight(config);
  if (!config.menu) {  // the game as it starts without menus knows none of these keys
    config.hudScaleAuto = false;
    config.fullScreen = false;
    config.keys = KeyBindings::Defaults();
  }
  CorrectKeyBindings(config.keys);
  if (config.caveSet[0] == '\0') {
    std::snprintf(config.caveSet, sizeof config.caveSet, "%s", GameConfig::kDefaultCaveSet);
  }
}

// Next line of the file without its leading whitespace (blank lines are skipped with it), cut
// to the longest line the format allows; false at the end of the file.
bool NextLine(const std::string& text, size_t& at, std::string& line) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at == text.size()) return false;
  size_t end = text.find('\n', at);
  if (end == std::string::npos) end = text.size();
  line = text.substr(at, std::min(end - at, static_cast<size_t>(GameConfig::kMaxLineLength)));
  at = end;
  return true;
}

}  // namespace

GameConfig& GameConfig::Instance() {
  static GameConfig config;
  return config;
}

void GameConfig::Load() {
  LoadFile("gx.cfg");
}

void GameConfig::LoadFile(const char* path) {
  *this = GameConfig();
  // A file that cannot be read (a folder, a FIFO, too long) gives the defaults, and says so.
  std::string text, line;
  const FileRead read = ReadOutsideFile(path, kConfigFileLimit, ReadFrom::Game, &text);
  if (!read && read.failure != ReadFailure::Missing) {
    const std::string why = DescribeFileRead(path, read) + "; the settings are the defaults";
    std::fprintf(stderr, "gravlox: %s\n", why.c_str());
    Logger::Instance().Error("%s", why.c_str());
  }
  for (size_t at = 0; NextLine(text, at, line);) ReadLine(line, *this);
  ApplyCorrections(*this);
}

void StripWhitespace(char* text) {
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (!std::isspace(static_cast<unsigned char>(*in))) *out++ = *in;
  }
  *out = '\0';
}
