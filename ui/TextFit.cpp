// Texts fitted into a panel's width.
#include "ui/TextFit.h"

#include <imgui.h>

namespace {

// Shortens texts by building each candidate string and measuring it whole with the caller's
// `widthOf`, so no font is assumed here.
constexpr std::string_view kEllipsis = "...";

bool ContinuesCharacter(char byte) {
  // UTF-8 continuation bytes are 10xxxxxx: of the pair C3 A9, only A9 matches.
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

float PanelTextWidth(std::string_view text) {
  return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}

std::string ElideToWidth(const std::string& text, float width, const TextWidth& widthOf) {
  if (widthOf(text) <= width) return text;
  // The cut moves right, so the first fit keeps the most text: "abcdef" at one unit per character
  // and width 5 becomes "...ef".
  for (size_t start = 1; start < text.size(); ++start) {
    if (ContinuesCharacter(text[start])) continue;
    std::string elided = std::string(kEllipsis) + text.substr(start);
    if (widthOf(elided) <= width) return elided;
  }
  return widthOf(kEllipsis) <= width ? std::string(kEllipsis) : std::string();
}

std::string ElideLabelToWidth(const std::string& label, float width, const TextWidth& widthOf) {
  const size_t unseen = label.find("##");
  if (unseen == std::string::npos) return ElideToWidth(label, width, widthOf);
  return ElideToWidth(label.substr(0, unseen), width, widthOf) + label.substr(unseen);
}

std::string HintsThatFit(const std::vector<std::string>& hints, const std::string& gap, float width,
                         const TextWidth& widthOf) {
  std::string line;
  for (const std::string& hint : hints) {
    std::string longer = line.empty() ? hint : line + gap + hint;
    // A hint that is too wide is skipped without ending the loop: widths 4, 9, 3 with gap 1 in
    // width 10 keep the first and third.
    if (widthOf(longer) <= width) line = std::move(longer);
  }
  return line;
}
