// Event names for transcripts.
#include <array>

#include "platform/runtime/window/control.h"
#include "platform/runtime/window/events.h"

namespace rt {

namespace {
// Turns an event number into text by searching a compile-time table, then falls back to an offset
// for a program's own events and to plain decimal for the rest. The table pairs the header's
// constants with their spelling, so a constant added there prints as a bare number until it has a
// row here. An event is matched to a control by its equate, not by its number.
struct EventName {
  int code;
  const char* name;
};
constexpr std::array kEventNames{
    EventName{ev::Accepted, "Accepted"},         EventName{ev::NewSelection, "NewSelection"},
    EventName{ev::ScrollUp, "ScrollUp"},         EventName{ev::ScrollDown, "ScrollDown"},
    EventName{ev::PageUp, "PageUp"},             EventName{ev::PageDown, "PageDown"},
    EventName{ev::ScrollTop, "ScrollTop"},       EventName{ev::ScrollBottom, "ScrollBottom"},
    EventName{ev::Locate, "Locate"},             EventName{ev::MouseDown, "MouseDown"},
    EventName{ev::MouseUp, "MouseUp"},           EventName{ev::AlertKey, "AlertKey"},
    EventName{ev::PreAlertKey, "PreAlertKey"},   EventName{ev::Dragging, "Dragging"},
    EventName{ev::Drag, "Drag"},                 EventName{ev::Drop, "Drop"},
    EventName{ev::TabChanging, "TabChanging"},   EventName{ev::Expanding, "Expanding"},
    EventName{ev::Contracting, "Contracting"},   EventName{ev::Expanded, "Expanded"},
    EventName{ev::Contracted, "Contracted"},     EventName{ev::Rejected, "Rejected"},
    EventName{ev::Selected, "Selected"},         EventName{ev::CloseWindow, "CloseWindow"},
    EventName{ev::CloseDown, "CloseDown"},       EventName{ev::OpenWindow, "OpenWindow"},
    EventName{ev::LoseFocus, "LoseFocus"},       EventName{ev::GainFocus, "GainFocus"},
    EventName{ev::Timer, "Timer"},               EventName{ev::Moved, "Moved"},
    EventName{ev::Sized, "Sized"},               EventName{ev::Completed, "Completed"},
};
}  // namespace

std::string eventName(int code) {
  for (const auto& e : kEventNames)
    if (e.code == code) return e.name;
  // ev::User is 1024, so 1074 gives "User+50" and 1024 gives "User+0"; a lower number without a
  // row, such as 0x15, prints as "21".
  if (code >= ev::User) return "User+" + std::to_string(code - ev::User);
  return std::to_string(code);
}

// A window event's equate is empty, and the first test keeps it from matching even an empty `eq`.
bool Event::on(std::string_view eq) const { return !equate.empty() && sameEquate(equate, eq); }

}  // namespace rt
