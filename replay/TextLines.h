// Reading the game's versioned text files line by line: each line must end in '\n', and a
// failure names its line, so that a damaged file says where it is damaged.
#pragma once

#include <string>
#include <vector>

class TextLines {
 public:
  explicit TextLines(const std::string& text) : text_(text) {}

  // The next line without its end; false at the end of the text or for a last line that does
  // not end in '\n' (the file is cut short).
  bool Next(std::string* line) {
    ++number_;
    const size_t end = text_.find('\n', position_);
    if (end == std::string::npos) {
      cut_ = position_ < text_.size();
      position_ = text_.size();
      return false;
    }
    *line = text_.substr(position_, end - position_);
    position_ = end + 1;
    return true;
  }
  // The words of the next line, split at single spaces; false as Next.
  bool NextWords(std::vector<std::string>* words) {
    std::string line;
    words->clear();
    if (!Next(&line)) return false;
    size_t start = 0;
    while (start <= line.size()) {
      const size_t space = line.find(' ', start);
      const size_t stop = space == std::string::npos ? line.size() : space;
      words->push_back(line.substr(start, stop - start));
      start = stop + 1;
    }
    return true;
  }
  bool AtEnd() const { return position_ >= text_.size(); }
  // "line 7: why", and " (the file ends here)" when it ends before its "end".
  std::string Fault(const std::string& why) const {
    std::string text = "line " + std::to_string(number_) + ": " + why;
    if (cut_ || position_ >= text_.size()) text += " (the file ends here)";
    return text;
  }

 private:
  const std::string& text_;
  size_t position_ = 0;
  int number_ = 0;
  bool cut_ = false;
};
