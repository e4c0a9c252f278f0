// Lines, fields and character set of the view exchange file.
#include "kesm2/colvane/library/clx_text.h"

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
std::size_t utf8Sequence(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n;
  unsigned min;
  unsigned cp;
  if ((c & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = utf8Sequence(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string fromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      std::string u = rt::chr(c);
      out += u.empty() ? std::string(" ") : u;  // the code page's five unassigned codes
    }
  }
  return out;
}

}  // namespace

std::string clxDecodeText(std::string_view bytes) {
  return validUtf8(bytes) ? std::string(bytes) : fromWindows1252(bytes);
}

namespace {

// Drops an incomplete UTF-8 sequence at the end of a field cut to its limit.
void dropCutCharacter(std::string& field) {
  std::size_t i = field.size();
  while (i > 0 && (static_cast<unsigned char>(field[i - 1]) & 0xC0) == 0x80 && field.size() - i < 3) --i;
  if (i > 0 && static_cast<unsigned char>(field[i - 1]) >= 0xC0 && utf8Sequence(field, i - 1) == 0) field.resize(i - 1);
}

}  // namespace

bool ClxLineReader::next(std::vector<std::string>& fields) {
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
  for (const std::string& f : fields) utf8 = utf8 && validUtf8(f);
  if (!utf8)
    for (std::string& f : fields) f = fromWindows1252(f);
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
