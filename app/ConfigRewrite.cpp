// The settings written into the configuration text line by line, with the reader's idea of a key.
#include "app/ConfigRewrite.h"

#include <cstring>

#include "app/GameConfig.h"
#include "platform/core/SafeFile.h"

namespace {

// The key of a line as the reader sees it (blanks anywhere in it do not count); "" for a
// comment, a blank line or a line without "=".
std::string LineKey(const std::string& line) {
  size_t start = line.find_first_not_of(" \t\r\v\f");
  if (start == std::string::npos || line[start] == ';') return "";
  size_t equals = line.find('=');
  if (equals == std::string::npos) return "";
  std::string key = line.substr(0, equals);
  StripWhitespace(key.data());
  key.resize(std::strlen(key.c_str()));
  return key;
}

// "key = old ; why" becomes "key = new ; why": what stands up to "=" and from the comment on
// (with the blanks before it) is kept.
std::string WithValue(const std::string& line, const std::string& value) {
  size_t equals = line.find('=');
  std::string tail;
  size_t comment = line.find(';', equals);
  size_t end = line.size();
  if (!line.empty() && line.back() == '\r') {
    --end;
    tail = "\r";
  }
  if (comment != std::string::npos && comment < end) {
    size_t blanks = line.find_last_not_of(" \t", comment - 1);
    size_t from = blanks == std::string::npos || blanks < equals ? comment : blanks + 1;
    tail = line.substr(from, end - from) + tail;
  }
  return line.substr(0, equals + 1) + " " + value + tail;
}

}  // namespace

std::string RewriteConfigText(const std::string& text, const ConfigSettings& settings) {
  std::vector<bool> written(settings.size(), false);
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t newline = text.find('\n', pos);
    size_t end = newline == std::string::npos ? text.size() : newline;
    std::string line = text.substr(pos, end - pos);
    const std::string key = LineKey(line);
    for (size_t i = 0; i < settings.size() && !key.empty(); ++i) {
      if (settings[i].first == key) {
        line = WithValue(line, settings[i].second);
        written[i] = true;
      }
    }
    out += line;
    if (newline != std::string::npos) out += '\n';
    pos = end + 1;
  }
  for (size_t i = 0; i < settings.size(); ++i) {
    if (written[i]) continue;
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += settings[i].first + " = " + settings[i].second + "\n";
  }
  return out;
}

std::string SaveConfigSettings(const std::string& path, const ConfigSettings& settings) {
  std::string text;
  const FileRead read = ReadOutsideFile(path, kConfigFileLimit, ReadFrom::Game, &text);
  if (!read && read.failure != ReadFailure::Missing) return DescribeFileRead(path, read);
  int error = WriteFileSafely(path, RewriteConfigText(text, settings), SafeWrite::Replace);
  if (error != 0) return "could not write \"" + path + "\": " + WriteFailureText(error);
  return "";
}
