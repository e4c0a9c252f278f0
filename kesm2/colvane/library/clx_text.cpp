// Lines, fields and character set of the view exchange file.
#include "kesm2/colvane/library/clx_text.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {

std::string clxDecodeText(std::string_view bytes) { return rt::textAsUtf8(bytes); }

namespace {

// Drops an incomplete UTF-8 sequence at the end of a field cut to its limit.
void dropCutCharacter(std::string& field) {
  std::size_t i = field.size();
  while (i > 0 && (static_cast<unsigned char>(field[i - 1]) & 0xC0) == 0x80 && field.size() - i < 3) --i;
  if (i > 0 && static_cast<unsigned char>(field[i - 1]) >= 0xC0 && rt::utf8SequenceLength(field, i - 1) == 0) field.resize(i - 1);
}

}  // namespace

bool ClxLineReader::next(std::vector<std::string>& fields) {
  // The stream buffer throws when the system refuses a read (an I/O error): that is a fault of the
  // file, said like the others, never an exception out of the import.
  try {
    return readLine(fields);
  } catch (const std::exception&) {
    const int error = errno;
    fault_ = std::string("The file could not be read: ") + std::strerror(error ? error : EIO);
    fields.clear();
    return false;
  }
}

bool ClxLineReader::readLine(std::vector<std::string>& fields) {
  fields.clear();
  fieldCount_ = 0;
  if (!fault_.empty()) return false;
  std::streambuf* buf = in_.rdbuf();
  using Traits = std::char_traits<char>;
  std::string field;
  if (!started_) {
    started_ = true;
    // A UTF-8 byte-order mark before the first line; bytes that only begin like one are text.
    static constexpr unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
    std::size_t matched = 0;
    while (matched < 3 && buf->sgetc() == kMark[matched]) field += static_cast<char>(buf->sbumpc()), ++matched;
    if (matched == 3) field.clear();
  }
  if (field.empty() && buf->sgetc() == Traits::eof()) return false;
  ++line_;
  bool cut = false;
  auto endField = [&] {
    if (cut) dropCutCharacter(field);
    if (fields.size() < kMaxFields) fields.push_back(std::move(field));
    ++fieldCount_;
    field.clear();
    cut = false;
  };
  for (;;) {
    const int c = buf->sbumpc();
    if (c == Traits::eof() || c == '\n') break;
    if (c == '\r') {
      const int after = buf->sgetc();
      if (after == '\n' || after == Traits::eof()) continue;
      fault_ = kClxCarriageReturnLines;
      fields.clear();
      return false;
    }
    if (c == '\t') {
      endField();
      continue;
    }
    if (field.size() < kMaxFieldBytes) field += static_cast<char>(c);
    else cut = true;
  }
  endField();
  bool utf8 = true;
  for (const std::string& f : fields) utf8 = utf8 && rt::validUtf8(f);
  if (!utf8)
    for (std::string& f : fields) f = rt::fromWindows1252(f);
  return true;
}

std::vector<std::string_view> clxSplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

std::string clxFieldText(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return std::string(rt::clipView(out));
}

}  // namespace kesm2
