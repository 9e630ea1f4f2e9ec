// Writes every generated picture, model and the configuration into one folder, the way the
// game finds them in its working directory.
#pragma once

#include <string>
#include <vector>

namespace art {

constexpr const char* kWindowIconFile = "gravlox_icon.png";  // 64 x 64 RGBA
constexpr int kWindowIconSize = 64;

// The names written, relative to the folder ("icons/gravlox_16.png" and so on included).
std::vector<std::string> AssetFileNames();

// Generates and writes all of them; the folder and its "icons" folder are created when
// missing. False with `error` naming the first file that could not be made.
bool WriteAssets(const std::string& folder, const std::string& fontFile, std::string& error);

// Writes the sound effects alone (the tests of playback need nothing else). False with `error`
// naming the first file that could not be written.
bool WriteSounds(const std::string& folder, std::string& error);

}  // namespace art
