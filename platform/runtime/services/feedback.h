// The mouse cursor and sounds: there is no screen, so each change is recorded (tests read it back)
// and a beep also goes to the run's transcript.
#pragma once
#include <string>
#include <vector>

namespace rt {

enum class Cursor { Arrow, Wait };
void setCursor(Cursor cursor);  // SETCURSOR(CURSOR:Wait) / SETCURSOR()
Cursor cursor();
std::vector<Cursor> cursorHistory();

// BEEP(sound): 0 the default sound; the system's sounds by their numbers (0x30 exclamation ...).
namespace sound {
constexpr int Default = 0, Hand = 0x10, Question = 0x20, Exclamation = 0x30, Asterisk = 0x40;
}
void beep(int sound = sound::Default);
std::vector<int> beeps();

// Empties the records (tests).
void clearFeedback();

}  // namespace rt
