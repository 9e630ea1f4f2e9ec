// The key codes of the game's key table (`GlWindow::keyDown`). The codes are the classic PC
// virtual-key numbers, so the table has 256 entries. Nothing of the window library is needed to
// name a key: only the window's translation (platform/window/SdlKeys.h) knows SDL's codes.
#pragma once

namespace VirtualKey {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;    // either Shift key, held
constexpr int Control = 17;  // either Ctrl key, held
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Digit0 = 48;   // Digit0 + n for the digit n (top row of the keyboard)
constexpr int LetterA = 65;  // LetterA + n for the n-th letter of the alphabet
constexpr int F1 = 112;      // F1 + n - 1 for Fn, up to F12
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int F12 = 123;
constexpr int Plus = 187;       // the "=/+" key beside Backspace
constexpr int Minus = 189;      // the "-/_" key
constexpr int Backquote = 192;  // the key left of 1
constexpr int None = 0;         // an SDL key the game has no code for

constexpr int Letter(char upper) {
  return LetterA + (upper - 'A');
}
constexpr int Digit(int n) {
  return Digit0 + n;
}
}  // namespace VirtualKey
