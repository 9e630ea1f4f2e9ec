// Fitting texts into the width a panel has for them, measured by the caller's font: a cell too
// narrow for its text shows the text's end behind "...", and a line of hints keeps only the
// hints that fit, so nothing is drawn across its neighbour or cut at the window's edge.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TextWidth = std::function<float(std::string_view)>;

// The width of `text` in the panels' font at its present size (inside a Dear ImGui frame).
float PanelTextWidth(std::string_view text);

// `text` when it fits in `width`; else "..." and as much of its end as fits (a path's file
// name, the end of a long name), cut only between UTF-8 characters; "" when not even "..." fits.
std::string ElideToWidth(const std::string& text, float width, const TextWidth& widthOf);

// A panel label (its shown text, then "##" and what tells it apart from its likes, unseen)
// with its shown text elided as above and the unseen part kept whole.
std::string ElideLabelToWidth(const std::string& label, float width, const TextWidth& widthOf);

// The hints, in their order, joined by `gap`, without each one that would make the line wider
// than `width`: the first ones are the ones kept first.
std::string HintsThatFit(const std::vector<std::string>& hints, const std::string& gap, float width,
                         const TextWidth& widthOf);
