// SetupReminders: how each of the suite's 15 reminders is shown (in summary, in detail or not at all) and
// the day or percent thresholds of those that have one, kept company-wide in the "ReminderSettings" row of
// GLLIMITS as a packed text that the reminder display of the other modules reads: 15 cells of 4
// characters, each the display mode ("1" summary, "2" detail, "3" not shown, blank none) and the
// threshold right-aligned in 3 characters (three blanks for the reminders without one).
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace kesm2 {

inline constexpr std::size_t kReminderCount = 15;

// A mode of 0 is no choice; 1 to 3 as in the packed text.
struct ReminderSettings {
  std::array<int, kReminderCount> modes{};
  std::array<int, kReminderCount> thresholds{};
};

// What a window shows before any row was read: every reminder in summary, the default thresholds.
ReminderSettings defaultReminderSettings();
// UnpackReminderSettings: a mode character other than 1-3 gives no choice; blank thresholds give 0.
ReminderSettings unpackReminderSettings(std::string_view packed);
// PackReminderSettings: the 60 significant characters.
std::string packReminderSettings(const ReminderSettings& settings);

// The 255-character settings text of the row in this thread's GLLIMITS buffer (bytes 304 to 558 of the
// packed record), read and stored.
std::string reminderSettingsText();
void storeReminderSettingsText(std::string_view packed);

// SETUPREMINDERS@F.
void SetupReminders();

}  // namespace kesm2
