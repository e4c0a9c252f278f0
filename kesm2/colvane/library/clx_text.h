// Text rules of the view exchange file: lines, TAB-separated fields, and the character set of files
// written by the suite on Windows.
#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kesm2 {

// The file's text as UTF-8. Text that is valid UTF-8 is kept; anything else was written in the
// Windows code page (Windows-1252) and is converted character by character.
std::string clxDecodeText(std::string_view bytes);

// Reads a file's lines one at a time from a stream, so that memory stays bounded whatever the file's size.
// A line ends at LF or CR LF (a last line without a line end counts; a CR just before the end of the file
// ends the line too); a CR followed by anything else is a fault: the file uses line ends this format does
// not have, and reading stops. A UTF-8 byte-order mark before the first line is skipped. A line's fields
// are the texts between TABs, each decoded as clxDecodeText does it for the whole line; a field longer
// than kMaxFieldBytes keeps its first kMaxFieldBytes (no field of a view line holds that much), and only
// the first kMaxFields fields are kept (fieldCount() counts them all).
class ClxLineReader {
 public:
  static constexpr std::size_t kMaxFieldBytes = 16384;
  static constexpr std::size_t kMaxFields = 32;

  explicit ClxLineReader(std::istream& in) : in_(in) {}
  // The next line's fields; false at the end of the file or at a fault (fault() then says which).
  bool next(std::vector<std::string>& fields);
  // Why reading stopped early; empty at the end of the file.
  const std::string& fault() const { return fault_; }
  // Whether the stream itself failed (a read error rather than a malformed file).
  bool readError() const { return in_.bad(); }
  std::size_t fieldCount() const { return fieldCount_; }
  long long lineNumber() const { return line_; }

 private:
  bool readLine(std::vector<std::string>& fields);

  std::istream& in_;
  std::string fault_;
  std::size_t fieldCount_ = 0;
  long long line_ = 0;
  bool started_ = false;
};

inline constexpr std::string_view kClxCarriageReturnLines =
    "The file is not a Colvane View export file: its lines end in a carriage return alone (CR), not in CR LF "
    "or LF.";

// The fields of a line: the text between TABs (the first is the line kind).
std::vector<std::string_view> clxSplitFields(std::string_view line);

// A text value as a field is written: TAB, CR and LF become blanks (they would end the field or the
// line), then trailing blanks are removed.
std::string clxFieldText(std::string_view value);

}  // namespace kesm2
