// Changes a few settings of "gx.cfg" in place, as the options screen saves them: every other line
// (comments, blank lines, keys the game does not know) stays as it was, in its order, and a key
// the file lacks is added at its end.
#pragma once

#include <string>
#include <utility>
#include <vector>

using ConfigSettings = std::vector<std::pair<std::string, std::string>>;  // key, value

// The text with each setting's value put into every line of its key (the line's comment kept)
// and the settings the text lacks appended, one `key = value` line each.
std::string RewriteConfigText(const std::string& text, const ConfigSettings& settings);

// Rewrites the file at `path` (a missing file starts empty) through the safe writer. Returns ""
// or one line saying what failed.
std::string SaveConfigSettings(const std::string& path, const ConfigSettings& settings);
