// The result export: the rows the result window holds (DataQueue, in queue order) written as comma- or
// tab-delimited text or in fixed-length fields, columns as UsedQueue has them.
//
// Rules kept here:
// - Comma: a text is always quoted, its quotes doubled, so a comma, a quote or a line break inside it
//   stays inside its field; a number shown with a numeric picture is written plain (rounded to two
//   places), any other value as its formatted text, quoted.
// - Tab: no quotes; a tab or line break inside a value becomes a blank, so every line keeps its fields.
// - Fixed: each column fills round(width / 5.3) characters by its justification; blanks due at the end
//   of a column are carried to the start of the next, and the line ends at its last character.
// - The memo column writes its value like a text column, so headings and data lines have as many fields.
// - No line is cut; an empty result writes at most the headings.
// - The totals row (the last) is left out when a column is totalled and totals are not wanted.
#pragma once
#include <string>
#include <string_view>

namespace kesm2 {

// ExportSettings ("EXPORTSETTINGS@F"): the export window.
void ExportSettings();

enum class ExportFormat : char { Comma = 'C', Tab = 'T', Fixed = 'F' };

// The whole text of an export, each line ended by a line break.
std::string ExportText(ExportFormat format, bool headings, bool totals);

// The export file's name completed as the window does: a bare name goes into `folder`; ".txt" is added
// unless one of the six characters before the last, within the file's own name, is a full stop.
std::string CompleteExportName(std::string_view name, std::string_view folder);

// A column's width in characters: the list width in dialog units / 5.3, halves away from zero.
long ExportColumnWidth(unsigned long listWidth);

inline constexpr std::string_view kExportCompleteText = "Export Process Complete";
inline constexpr std::string_view kCreateDirectoryCaption = "Create Directory?";

}  // namespace kesm2
