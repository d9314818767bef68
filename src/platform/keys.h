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

}  // namespace zolk::key
