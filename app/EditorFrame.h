// The cave editor's frame inside the game: opening it, one frame of it, the test play it
// starts and ends, and the edits kept when the game quits.
#pragma once

#include <string>

#include "app/GameState.h"

// F4 in the game: the editor on the cave and level in play.
void OpenEditor(GameState& state);
// One frame of the open editor; false, drawing nothing, when F4 or Escape closed it (the game's
// frame then runs).
bool RunEditorFrame(GameState& state, bool timingFrame, double deltaMs);
// Escape, F4 or the exit in a test play: back to the editor, and the waiting play as it was.
void EndTestPlay(GameState& state, const std::string& how);
// Edits the player did not save are kept beside the saved caves, never lost with the game.
void KeepUnsavedEdits(GameState& state);
