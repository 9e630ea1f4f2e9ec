// The cave chooser's navigation and the texts of its grid.
#include "app/menus/CaveChooser.h"

#include <algorithm>

// Holds one cave and level of the grid and turns keys and clicks into choices. Press wraps round
// at the edges, while Choose, which the constructor and Click also use, clamps, so `cave_` and
// `level_` stay inside the grid either way. Moving keys return no choice.
void CaveChooser::Choose(int caveIndex, int level) {
  cave_ = std::clamp(caveIndex, 0, kCaves - 1);
  level_ = std::clamp(level, 0, kLevels - 1);
}

std::optional<CaveLevelChoice> CaveChooser::Press(MenuKey key) {
  using Kind = CaveLevelChoice::Kind;
  switch (key) {
    // Adding kCaves - 1 steps back without a negative left side of %: from cave 0, (0 + 19) % 20 =
    // 19.
    case MenuKey::Up: cave_ = (cave_ + kCaves - 1) % kCaves; break;
    case MenuKey::Down: cave_ = (cave_ + 1) % kCaves; break;
    case MenuKey::Left: level_ = (level_ + kLevels - 1) % kLevels; break;
    case MenuKey::Right: level_ = (level_ + 1) % kLevels; break;
    case MenuKey::First: cave_ = 0; break;
    case MenuKey::Last: cave_ = kCaves - 1; break;
    case MenuKey::Accept: return CaveLevelChoice{Kind::Play, cave_, level_};
    case MenuKey::Start: return CaveLevelChoice{Kind::Watch, cave_, level_};
    case MenuKey::Back: return CaveLevelChoice{Kind::Back, cave_, level_};
  }
  return std::nullopt;
}

std::optional<CaveLevelChoice> CaveChooser::Click(int caveIndex, int level) {
  // Tested before Choose, which would clamp a click outside to an edge cell and play that.
  if (caveIndex < 0 || caveIndex >= kCaves || level < 0 || level >= kLevels) return std::nullopt;
  Choose(caveIndex, level);
  return CaveLevelChoice{CaveLevelChoice::Kind::Play, cave_, level_};
}

// Each part stands by itself: 1234, 567 and finished give "1234 567t *", and finished without any
// record gives "- *".
std::string CaveLevelText(const CaveLevelFacts& facts) {
  std::string text = facts.hasBestScore ? std::to_string(facts.bestScore) : "-";
  if (facts.hasFewestTicks) text += " " + std::to_string(facts.fewestTicks) + "t";
  if (facts.finished) text += " *";
  return text;
}
