// The text of an INI file, read and edited line by line so that everything not touched (comments, blank
// lines, order, spelling, line endings) stays exactly as it was.
//
// Reading rules (those of the Windows profile functions the runtime's GETINI uses):
// - "[name]" starts a section; section and key names are matched ignoring ASCII case; the first section
//   of a name and the first key of a name within it count;
// - "key=value": blanks and tabs around the key and the value are dropped, and one pair of matching
//   double or single quotes around the value is removed;
// - lines beginning with ';' or '#' and lines without '=' are not keys.
// Writing: a value that would not read back as written (blanks at its ends, or enclosed in quotes) is
// written in double quotes. A key that exists is rewritten in place as "Key=value" with the file's own
// spelling of the key; a new key goes after the last non-blank line of its section; a new section is
// appended at the end of the file. New lines take the file's line ending (CR LF or LF; LF for a new file).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/status.h"

namespace rt {

class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string_view contents);

  std::optional<std::string> find(std::string_view section, std::string_view key) const;
  // Sets the key; the caller has checked the names and value with iniEntryProblem().
  void set(std::string_view section, std::string_view key, std::string_view value);
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

  std::string text() const;

 private:
  struct Line {
    std::string text;  // without its line ending
    std::string eol;   // "\r\n", "\n" or "" (the last line without an ending)
  };
  // Index of the header line of the first section of that name; -1 when none.
  long sectionLine(std::string_view section) const;
  // Index of the key's line within the section starting after `header`; -1 when none.
  long keyLine(long header, std::string_view key) const;
  long sectionEnd(long header) const;  // index of the next header, or the line count
  std::string newEol() const;

  std::string bom_;
  std::vector<Line> lines_;
};

// Whether a section, key and value can be stored in an INI file: refused, saying why, for a line break,
// '=' in a key, ']' in a section name, an empty name ...
Status iniEntryProblem(std::string_view section, std::string_view key, std::string_view value);

}  // namespace rt
