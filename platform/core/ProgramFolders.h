// Where the game runs from and keeps its files. The player's folder holds what the game writes
// (gx.cfg, the log, replays, records, the editor's caves); the game's data are read from it or,
// where the installation keeps them apart, from the game's own folder.
#pragma once

#include <string>

// The running program's own file, "" when the system does not say.
std::string ExecutablePath();
// The working folder, "." when it cannot be read.
std::string CurrentFolder();

// Makes the player's folder the working folder where the system keeps one for the game apart
// from the installation (on Windows: the roaming application data's Gravlox, made on the
// first start, with the game's gx.cfg copied there once). On Linux the launcher has done this
// already and nothing changes. False, with `error`, when the folder cannot be made or entered.
bool EnterPlayerFolder(std::string& error);

// A data file named relative to the working folder: the player's own file there when there is
// one, else the game's when the data live in the game's folder, else `name` unchanged.
std::string DataFile(const std::string& name);

// `path` as a program the system would run (with ".exe" on Windows), or "" when there is none.
std::string RunnableFile(const std::string& path);

// The monospace font the system provides (DejaVu Sans Mono), or the one shipped with the game.
std::string MonospaceFontFile();
