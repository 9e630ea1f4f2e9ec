// The game's outermost control flow: start-up in its fixed order, the main loop with its
// waiting rules, one frame's steps, and the logged shutdown.
#pragma once

#include <string>

#include "app/GameOptions.h"

// Runs the whole game in the working directory; returns 0 in every case.
int AppMain(const GameOptions& options = {});

// The three stages of AppMain, for programs that run frames themselves (the benchmark).
// Start-up up to the main loop; false after a logged failure.
bool StartGame(const GameOptions& options = {});
void RunMainLoop();   // until the quit message
void ShutDownGame();  // releases the graphics and logs the end

// Window, context, base state and the HUD's art; on failure `failure` says what could not be
// made, in words for the player's terminal.
bool InitGraphics(int width, int height, bool vsync, std::string& failure);
bool InitApplication();  // starts AppClock; always succeeds
void ShutdownGraphics();
void ClearFrame();  // the frame's clear: colour, depth and any stencil, at the far depth
void FrameStep();   // one pass of frame timing; runs GameFrame when time has passed
// One game frame; `now` in the timing mode's units, `deltaMs` in milliseconds.
void GameFrame(double now, double deltaMs);
