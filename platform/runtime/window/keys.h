// Key and mouse codes as the runtime numbers them: the low byte is the Windows virtual-key code,
// Shift adds 0x100, Ctrl 0x200, Alt 0x400; mouse buttons are small codes of their own.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace rt::key {

constexpr int Shift = 0x100;
constexpr int Ctrl = 0x200;
constexpr int Alt = 0x400;

constexpr int MouseLeft = 0x01;
constexpr int MouseRight = 0x02;
constexpr int MouseCenter = 0x04;
constexpr int MouseLeft2 = 0x05;   // double click
constexpr int MouseRight2 = 0x06;

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int ShiftKey = 16;
constexpr int CtrlKey = 17;
constexpr int AltKey = 18;
constexpr int Esc = 27;
constexpr int Space = 32;
constexpr int PgUp = 33;
constexpr int PgDn = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Apps = 93;
constexpr int F1 = 112;
constexpr int F2 = 113;
constexpr int F7 = 118;
constexpr int F10 = 121;

constexpr int ShiftTab = Shift + Tab;      // 0x109
constexpr int ShiftEnter = Shift + Enter;  // 0x10D
constexpr int CtrlC = Ctrl + 'C';
constexpr int CtrlH = Ctrl + 'H';
constexpr int CtrlApostrophe = Ctrl + 0xDE;  // 734: Ctrl with the apostrophe key (virtual key 0xDE)
constexpr int CtrlLeft = Ctrl + Left;
constexpr int CtrlRight = Ctrl + Right;

// Reads "F7", "Ctrl+Right", "Shift+Tab", "Alt+I", "MouseLeft2", "A", or a number ("734", "0x2DE").
std::optional<int> parse(std::string_view name);
// Why `text` is not a key: it, the nearest key names and how keys are named, for a refusal.
std::string refusal(std::string_view text);
// The readable name of a code ("Ctrl+Right"); the number when it has none.
std::string name(int code);

}  // namespace rt::key
