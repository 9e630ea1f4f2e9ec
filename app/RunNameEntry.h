// The name an arcade run enters the high scores with, as typed or picked from the letter grid:
// what typing, the grid and deleting do, without a window.
#pragma once

#include <string>

// The name entry's model, without a window: what typing, the letter grid and deleting do.
struct RunNameEntry {
  static constexpr const char* kGrid = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-!? ";
  std::string name;
  void Type(const std::string& text);  // printable characters, up to 12
  void Delete();
  // The name as it enters the table: spaces at its ends dropped; "TUNKO" for none.
  std::string Final() const;
};
