// SelectCheckFormat: the picker of the printed layout of a payables or payroll check, a receivables
// invoice or a label sheet, from fixed lists of layouts (a format code of up to 10 characters, a
// description and the name of a preview picture). It reads and writes no file: the kind of form and the
// current code come in through FULLNAME (a two-letter prefix, then the code at its full 10 characters),
// and the chosen code goes back the same way, blank when the user chose none.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesm2 {

inline constexpr std::size_t kFormatCodeWidth = 10;

// The forms supplier's page for ordering check stock and forms ("Order Checks and Forms Online").
inline constexpr std::string_view kOrderFormsPage = "https://www.kestrinforms.com/checks/index.htm";

// One layout of a list.
struct FormatRow {
  std::string_view code;
  std::string_view description;
  std::string_view picture = {};  // the preview picture's name; blank: none
  std::string_view onlyFor = {};  // listed only for this kind prefix; blank: for every kind of its list
};

// What a kind prefix gives: the rows in list order, the window's title, its icon (blank: unchanged) and
// whether the code column is headed as a label number ("Avery #").
struct FormatList {
  std::vector<FormatRow> rows;
  std::string_view title;
  std::string_view icon;
  bool labels;
};
FormatList formatListFor(std::string_view prefix);

// SELECTCHECKFORMAT@F.
void SelectCheckFormat();

// The hand-over of a format code to the picker and back (through its export, so that a caller's window
// meets whatever the registry holds): the chosen code (its first 10 characters), or nothing when the
// picker was left without a choice.
std::optional<std::string> pickFormatCode(std::string_view prefix, std::string_view currentCode);

}  // namespace kesm2
