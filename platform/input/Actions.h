// What the player can ask of the game, and the one table that says which keys and which gamepad
// inputs ask it. The screens read actions, never keys, so a rebinding of keys, or the pad, acts
// through this table alone. Nothing of the window library is needed here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/input/VirtualKeys.h"

enum class Action : uint8_t {
  MoveUp,
  MoveDown,
  MoveLeft,
  MoveRight,
  Snap,        // dig, collect or push beside Tunko without moving (held with a move)
  Restart,     // the cave again from its start
  NextCave,    // the next cave in the order, same level
  NextLevel,   // the same cave one level higher
  LeaveCave,   // debug: as if through the exit
  FillJewels,  // debug: every cell turns into a jewel
  DropHero,    // debug: a Tunko into the cell under the pointer
  Watch,       // the stored solution (with Shift: the player's best replay)
  Mute,        // sound effects off or on
  ZoomIn,
  ZoomOut,
  ZoomReset,
  SlowMotion,  // a thirtieth of the speed
  StepMode,    // the cave halts after every tick
  StepTick,    // in step mode, run up to the next tick
  TimingMode,  // the next clock of the main loop
  DebugOverlay,
  Screenshot,
  Editor,   // the cave editor opens or closes
  Confirm,  // a menu's choice
  Back,     // leaves the screen: quits the game from play
  // With the title and menus: the menus' own keys, which no rebinding of the moves changes,
  // the pause and the help.
  MenuUp,
  MenuDown,
  MenuLeft,
  MenuRight,
  MenuFirst,   // Home
  MenuLast,    // End
  MenuAccept,  // Return, the pad's A
  MenuBack,    // Escape, the pad's B
  MenuStart,   // the pad's Start
  Pause,       // in play: Escape (or the key bound to it) and the pad's Start
  Help,        // H
  Count
};
constexpr size_t kActionCount = static_cast<size_t>(Action::Count);

// The gamepad's inputs as the table names them. Inputs of the key table and of the pad share one
// numbering: a key is its VirtualKey code (0 .. 255), a pad input is kPadInputBase + PadInput.
enum class PadInput : uint8_t {
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  StickUp,  // the left stick beyond its dead zone, by sector (a diagonal holds two)
  StickDown,
  StickLeft,
  StickRight,
  ButtonA,
  ButtonB,
  ButtonX,
  ButtonY,
  Start,
  BackHeld,  // Back held down for a second
  Count
};
constexpr size_t kPadInputCount = static_cast<size_t>(PadInput::Count);
constexpr int kPadInputBase = 256;
constexpr int kInputCount = kPadInputBase + static_cast<int>(kPadInputCount);

constexpr int PadInputCode(PadInput input) {
  return kPadInputBase + static_cast<int>(input);
}

struct ActionBinding {
  Action action;
  int input;  // a VirtualKey code, or PadInputCode(...)
};

// Every input of every action. One input may serve several actions (Return is the next level in
// play and a menu's choice); the screen in front reads the ones it knows.
constexpr ActionBinding kActionBindings[] = {
    {Action::MoveUp, VirtualKey::Up},
    {Action::MoveUp, PadInputCode(PadInput::DPadUp)},
    {Action::MoveUp, PadInputCode(PadInput::StickUp)},
    {Action::MoveDown, VirtualKey::Down},
    {Action::MoveDown, PadInputCode(PadInput::DPadDown)},
    {Action::MoveDown, PadInputCode(PadInput::StickDown)},
    {Action::MoveLeft, VirtualKey::Left},
    {Action::MoveLeft, PadInputCode(PadInput::DPadLeft)},
    {Action::MoveLeft, PadInputCode(PadInput::StickLeft)},
    {Action::MoveRight, VirtualKey::Right},
    {Action::MoveRight, PadInputCode(PadInput::DPadRight)},
    {Action::MoveRight, PadInputCode(PadInput::StickRight)},
    {Action::Snap, VirtualKey::Space},
    {Action::Snap, PadInputCode(PadInput::ButtonA)},
    {Action::Restart, VirtualKey::Letter('R')},
    {Action::Restart, PadInputCode(PadInput::Start)},
    {Action::NextCave, VirtualKey::Letter('S')},
    {Action::NextLevel, VirtualKey::Return},
    {Action::LeaveCave, VirtualKey::Letter('Z')},
    {Action::FillJewels, VirtualKey::Insert},
    {Action::DropHero, VirtualKey::F1 + 1},
    {Action::Watch, VirtualKey::Letter('D')},
    {Action::Mute, VirtualKey::Letter('M')},
    {Action::Mute, PadInputCode(PadInput::ButtonY)},
    {Action::ZoomIn, VirtualKey::Plus},
    {Action::ZoomOut, VirtualKey::Minus},
    {Action::ZoomReset, VirtualKey::Home},
    {Action::SlowMotion, VirtualKey::Letter('E')},
    {Action::StepMode, VirtualKey::Letter('Q')},
    {Action::StepTick, VirtualKey::Letter('W')},
    {Action::TimingMode, VirtualKey::F1},
    {Action::DebugOverlay, VirtualKey::Backquote},
    {Action::Screenshot, VirtualKey::F11},
    {Action::Editor, VirtualKey::F1 + 3},
    {Action::Confirm, VirtualKey::Return},
    {Action::Back, VirtualKey::Escape},
    {Action::Back, PadInputCode(PadInput::BackHeld)},
    {Action::MenuUp, VirtualKey::Up},
    {Action::MenuUp, PadInputCode(PadInput::DPadUp)},
    {Action::MenuUp, PadInputCode(PadInput::StickUp)},
    {Action::MenuDown, VirtualKey::Down},
    {Action::MenuDown, PadInputCode(PadInput::DPadDown)},
    {Action::MenuDown, PadInputCode(PadInput::StickDown)},
    {Action::MenuLeft, VirtualKey::Left},
    {Action::MenuLeft, PadInputCode(PadInput::DPadLeft)},
    {Action::MenuLeft, PadInputCode(PadInput::StickLeft)},
    {Action::MenuRight, VirtualKey::Right},
    {Action::MenuRight, PadInputCode(PadInput::DPadRight)},
    {Action::MenuRight, PadInputCode(PadInput::StickRight)},
    {Action::MenuFirst, VirtualKey::Home},
    {Action::MenuLast, VirtualKey::End},
    {Action::MenuAccept, VirtualKey::Return},
    {Action::MenuAccept, PadInputCode(PadInput::ButtonA)},
    {Action::MenuBack, VirtualKey::Escape},
    {Action::MenuBack, PadInputCode(PadInput::ButtonB)},
    {Action::MenuStart, PadInputCode(PadInput::Start)},
    {Action::Pause, VirtualKey::Escape},
    {Action::Pause, PadInputCode(PadInput::Start)},
    {Action::Pause, PadInputCode(PadInput::BackHeld)},
    {Action::Help, VirtualKey::Letter('H')},
};
