// The cave editor's panels on Dear ImGui: the top bar with the levels, the palette of kinds and
// elements with their tooltips, the object list, the selected object's operands, the record's
// fields, and the status line with the byte budget, the house rules and the solver. They read
// the editor and return what the player did this frame; nothing here changes the editor.
#pragma once

#include <vector>

#include "app/editor/CaveEditor.h"

// What the panels show of the solver, which the editor's screen runs.
struct EditorSolverView {
  bool searching = false;
  double seconds = 0.0;  // how long the search has run
};

// Draws the panels inside the current Dear ImGui frame, in the editor's layout, and returns the
// frame's commands in the order the player gave them.
std::vector<EditorCommand> DrawEditorPanels(const CaveEditor& editor,
                                            const EditorSolverView& solver);
