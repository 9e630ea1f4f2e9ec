// Where the pointer is in a window's client pixels, inside the window and outside it alike, and
// how large the client area really is.
#pragma once

struct SDL_Window;

// The pointer relative to the top-left corner of `window`'s client area, negative left of or
// above it and beyond its size right of or below it.
void ReadClientPointer(SDL_Window* window, int& x, int& y);

// The size of `window`'s client area as the system has it, in pixels: what is drawn into. Without
// a window manager, full screen leaves the window its size while SDL reports the mode asked for.
void ReadClientSize(SDL_Window* window, int& width, int& height);
