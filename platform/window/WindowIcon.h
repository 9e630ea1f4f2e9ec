// The program's window icon, drawn in code: a green jewel on a dark stone.
#pragma once

struct SDL_Window;

void SetWindowIcon(SDL_Window* window);
