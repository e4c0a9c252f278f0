// Window events as the runtime numbers them (EVENT:Accepted ...), and the event a loop receives.
#pragma once
#include <string>

namespace rt {

namespace ev {
// Field events (they concern one control).
constexpr int Accepted = 0x01;
constexpr int NewSelection = 0x02;
constexpr int ScrollUp = 0x03;
constexpr int ScrollDown = 0x04;
constexpr int PageUp = 0x05;
constexpr int PageDown = 0x06;
constexpr int ScrollTop = 0x07;
constexpr int ScrollBottom = 0x08;
constexpr int Locate = 0x09;
constexpr int MouseDown = 0x0A;
constexpr int MouseUp = 0x0B;
constexpr int AlertKey = 0x10;
constexpr int PreAlertKey = 0x11;
constexpr int Dragging = 0x12;
constexpr int Drag = 0x13;
constexpr int Drop = 0x14;
constexpr int TabChanging = 0x16;
constexpr int Expanding = 0x17;
constexpr int Contracting = 0x18;
constexpr int Expanded = 0x19;
constexpr int Contracted = 0x1A;
constexpr int Rejected = 0x1B;
constexpr int Selected = 0x101;
// Window events (control 0).
constexpr int CloseWindow = 0x201;
constexpr int CloseDown = 0x202;
constexpr int OpenWindow = 0x203;
constexpr int LoseFocus = 0x205;
constexpr int GainFocus = 0x206;
constexpr int Timer = 0x20B;
constexpr int Moved = 0x220;
constexpr int Sized = 0x221;
constexpr int Completed = 0x225;
// First number free for a program's own events (POST(EVENT:User + n)).
constexpr int User = 0x400;
}  // namespace ev

// Name of an event number for transcripts ("Accepted", "User+50"); the number in decimal when unknown.
std::string eventName(int code);

// One event handed out by an accept loop.
struct Event {
  int code = 0;
  int control = 0;       // the control's number (0 for window events)
  std::string equate;    // the control's equate ("?OK"), empty for window events
  int keyCode = 0;       // KEYCODE(): the key or mouse code that caused the event, 0 when none
  std::string dragId;    // Drag/Drop: the drag ID both controls agreed on
  std::string dropText;  // Drop: the dropped text (row text, or a comma-separated file list)

  bool is(int c) const { return code == c; }
  bool on(std::string_view eq) const;  // the event concerns the control with this equate (case-insensitive)
};

}  // namespace rt
