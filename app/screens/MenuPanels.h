// The menus' panels on Dear ImGui: each reads its model and returns what the mouse did this
// frame; the keyboard and the pad move the models themselves (in 1.86 Return does not press a
// focused button, so the navigation is the models' own). Called between the UI layer's
// BeginFrame and EndFrame.
#pragma once

#include <string>
#include <vector>

#include "app/menus/CaveChooser.h"
#include "app/menus/MenuList.h"
#include "app/menus/OptionsModel.h"
#include "app/menus/SummaryText.h"

// Where a panel stands: centred, `widthFraction` of the window wide, its top at `topFraction`.
struct PanelPlace {
  float widthFraction = 0.34f;
  float topFraction = 0.30f;
  float heightFraction = 0.0f;  // 0: as high as its contents
};

// The entries of `list` under `title`, the chosen one lit; the pointer moving over an entry
// chooses it. Returns the entry clicked (-1: none).
int MenuPanel(const char* title, MenuList& list, const PanelPlace& place);

// Darkens the whole window under the panels drawn after it.
void DimBehindPanels();

// The game's name, large, over the top of the window.
void TitleBanner(const char* name, const char* line);

struct CaveGridClick {
  int caveIndex = -1;  // -1: no click
  int level = 0;
  bool watch = false;  // the "Watch" button: the chosen cave's stored solution
  bool back = false;
};
// The twenty caves, five levels each, with the records and the finished marks.
CaveGridClick CaveGridPanel(const CaveChooser& chooser, const std::vector<CaveRow>& rows,
                            const std::string& setName);

struct OptionsClick {
  int entry = -1;  // an entry clicked: as Return on it
};
// `failure`: why the last change was not saved ("" when it was).
OptionsClick OptionsPanel(OptionsModel& options, const std::string& failure);

// The summary over the halted next cave; true when "Go on" was clicked.
bool SummaryPanel(const SummaryText& text);

// A page of text lines under `title` with a "Back" button; true when it was clicked.
bool TextPanel(const char* title, const std::vector<std::string>& lines, const PanelPlace& place);

// Rows of columns under `title` (the first row is the header), the chosen row lit; returns the
// row clicked (-1: none, -2: "Back").
int TablePanel(const char* title, const std::vector<std::vector<std::string>>& rows, MenuList& list,
               const PanelPlace& place);
