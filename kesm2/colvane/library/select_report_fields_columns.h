// The column and sort-level actions of the report definition window, on this thread's report-writer
// queues (UsedQueue, AvailableQueue, SortQueue, SortAvailableQueue). The window calls them with the rows
// its lists have selected and shows the row each answers.
//
// Rules kept here:
// - UsedQueue stays sorted by UQOrder, numbered 1..n without gaps; SortQueue by SQSort, 1..n.
// - A column taken from the catalogue gets the default attributes of its picture's kind (S left, N and D
//   right), widths scaled by the view's font (WidthFactor = font size / 8, truncated to whole units).
// - A removed catalogue column goes back to AvailableQueue under its catalogue label and place; a
//   calculated or running-total column is gone. Its sort level goes too and the levels after it move up,
//   so no level ever names a column the view no longer has.
// - On OK every column gets a fresh value slot in column order: text 1-20, numeric 21-40, the memo 42.
#pragma once
#include <string>
#include <string_view>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/runtime/core/status.h"

namespace kesm2 {

inline constexpr std::string_view kCalculatedField = "Calculated Field";
inline constexpr std::string_view kRunningTotal = "Running Total";
inline constexpr std::string_view kMemoPicture = "@s300";
inline constexpr int kMaxTextColumns = 20;
inline constexpr int kMaxNumericColumns = 20;
inline constexpr std::string_view kTooManyFieldsCaption = "Too Many Fields";
inline constexpr std::string_view kTooManyTextText = "You may not include more than 20 string fields in your view.";
inline constexpr std::string_view kTooManyNumericText = "You may not include more than 20 numeric fields in your view.";

// The kind letter of a picture: its second character upper-cased ('\0' when it has none).
char PictureKind(std::string_view picture);
// The number written by the leading digits of a text ("14.2" gives 14, "b" gives 0).
long LeadingNumber(std::string_view text);
// Whether a column is a calculated or running-total column (never a catalogue field).
bool IsComputedColumn(const UsedQueueRecord& column);

// Fills UsedQueue's buffer with the column of a catalogue row. Add shows a long text as "@s100"; Add all
// shows the memo as "@s40".
enum class AddKind { One, All };
void BuildCatalogueColumn(const AvailableQueueRecord& field, double widthFactor, AddKind kind);

// Add: the AvailableQueue row `available` becomes a column right after the UsedQueue row `used` (0 = none
// selected: after the first; an empty list: the first). Answers the new column's row (0 when nothing added).
std::size_t AddColumn(std::size_t available, std::size_t used, double widthFactor);
// Add all: every available field, in catalogue order, after the columns there are.
void AddAllColumns(double widthFactor);
// Remove: the column at row `used`. Answers the row to select in UsedQueue and, through `availableRow`,
// the row of the field that went back (0 for a computed column).
std::size_t RemoveColumn(std::size_t used, std::size_t& availableRow);
void RemoveAllColumns();
enum class Move { Up, Down, Top, Bottom };
// Answers the row to select afterwards.
std::size_t MoveColumn(std::size_t used, Move move);
// Appends a calculated (or running-total) column with its default attributes and makes it current.
void AppendComputedColumn(std::string_view name, double widthFactor);

// The OK checks and the slot plan: success and every column with its slot, or the refusal (no slot
// changed).
rt::Status AssignValueSlots();

// --- sort levels ---
// SortAvailableQueue := the columns that are no level, in column order.
void FillSortAvailable();
std::size_t AddSortLevel(std::size_t available);  // answers the new level's row
std::size_t RemoveSortLevel(std::size_t level);   // answers the row to select
void RemoveAllSortLevels();
std::size_t MoveSortLevel(std::size_t level, Move move);
enum class SortFlag { Sign, Heading, Subtotal, PageFeed };
void FlipSortFlag(std::size_t level, SortFlag flag);
// Whether any level carries the subtotal option.
bool AnySubtotalLevel();

}  // namespace kesm2
