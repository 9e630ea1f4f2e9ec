// The game's executable: no arguments, everything from the working directory.
#include "app/GameApp.h"

int main() { return AppMain(); }
