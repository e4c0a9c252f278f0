// Text rules of the view exchange file: lines, TAB-separated fields, and the character set of files
// written by the suite on Windows.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kesm2 {

// The file's text as UTF-8. Text that is valid UTF-8 is kept; anything else was written in the
// Windows code page (Windows-1252) and is converted character by character.
std::string clxDecodeText(std::string_view bytes);

// The file's lines, of any length: each ends at LF, a CR before the LF is dropped; a last line without
// a line end counts, an empty text has no lines.
std::vector<std::string_view> clxSplitLines(std::string_view text);

// The fields of a line: the text between TABs (the first is the line kind).
std::vector<std::string_view> clxSplitFields(std::string_view line);

// A text value as a field is written: TAB, CR and LF become blanks (they would end the field or the
// line), then trailing blanks are removed.
std::string clxFieldText(std::string_view value);

}  // namespace kesm2
