// Where the pointer is in a window's client pixels, inside the window and outside it alike.
#pragma once

struct SDL_Window;

// The pointer relative to the top-left corner of `window`'s client area, negative left of or
// above it and beyond its size right of or below it.
void ReadClientPointer(SDL_Window* window, int& x, int& y);
