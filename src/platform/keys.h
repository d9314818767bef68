#pragma once
// DOS key codes. An extended key reaches the program as two codes: 0, then its
// scan code.

namespace zolk::key {

constexpr int enter = 13;
constexpr int backspace = 8;
constexpr int esc = 27;
constexpr int tab = 9;

// Scan codes of extended keys (the second code).
constexpr int up = 72;
constexpr int down = 80;
constexpr int left = 75;
constexpr int right = 77;
constexpr int pageUp = 73;
constexpr int pageDown = 81;
constexpr int home = 71;
constexpr int end = 79;
constexpr int insert = 82;
constexpr int del = 83;
constexpr int f1 = 59;  // F1 to F10 are 59 to 68
constexpr int f10 = 68;
constexpr int ctrlAt = 3;  // Ctrl-@ (the NUL character, Ctrl-Space on most terminals)
// The second code of every key that the PC keyboard gives the program no
// code for (F11, F12, arrows with Shift, Ctrl or Alt, the keypad's 5, a
// character outside code page 437). No PC key has it: such a key ends a wait
// for any key, a menu, which acts on the arrows alone, ignores it, and an
// entry beeps at it.
constexpr int noPcCode = 255;

// A key whose code an entry stores as a typed character: printable code
// page 437, not a control key and not DEL.
constexpr bool typesCharacter(int code) { return code >= ' ' && code != 127 && code <= 255; }

// Menus and prompts take a lower-case letter as its capital.
constexpr int upperCase(int code) { return (code >= 'a' && code <= 'z') ? code - ('a' - 'A') : code; }

}  // namespace zolk::key
