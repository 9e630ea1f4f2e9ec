// Typing and deleting in the name of a run.
#include "app/RunNameEntry.h"

#include "replay/ArcadeRun.h"

void RunNameEntry::Type(const std::string& text) {
  for (char c : text) {
    // Every byte of a non-ASCII UTF-8 letter falls outside this range, whether char is signed or
    // not.
    if (c >= 0x20 && c <= 0x7E && name.size() < kRunNameLength) name += c;
  }
}

void RunNameEntry::Delete() {
  if (!name.empty()) name.pop_back();
}

std::string RunNameEntry::Final() const {
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "TUNKO";
  // "  AB " has first 2 and last 3, giving length 2.
  return name.substr(first, name.find_last_not_of(' ') + 1 - first);
}
