// Line-preserving INI text.
#include "platform/runtime/ini/ini_text.h"

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/files/file_names.h"

namespace rt {

namespace {

// Splits INI text into lines with their endings, and answers lookups and edits by scanning those
// lines, so that text() can join them again unchanged. headerName and keyValue classify a line
// each time it is looked at; no index is kept that an edit could make stale. Lookups go from
// section header to section end to key line, and set uses the same steps before it rewrites or
// inserts a line. Callers run iniEntryProblem before set, which does no checking itself.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The section name of a header line; nullopt when the line is not a header.
std::optional<std::string_view> headerName(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  auto close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the first ']' is ignored: "[ Main ] x" names the section "Main".
  return trim(t.substr(1, close - 1));
}

bool isComment(std::string_view t) { return !t.empty() && (t.front() == ';' || t.front() == '#'); }

// Key and raw value of a key line; nullopt when the line is not one.
std::optional<std::pair<std::string_view, std::string_view>> keyValue(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty() || isComment(t) || t.front() == '[') return std::nullopt;
  // The first '=' divides the line, so "a=b=c" is key "a" with value "b=c".
  auto eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string_view key = trim(t.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return std::make_pair(key, trim(t.substr(eq + 1)));
}

bool quoted(std::string_view v) {
  // The size test keeps a lone quote character from counting as both the opening and the closing
  // one.
  return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

std::string unquote(std::string_view v) {
  if (quoted(v)) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

std::string encode(std::string_view value) {
  // A value already in quotes gets a second pair: 'a' is stored as "'a'", and unquote, which
  // removes one pair only, gives back 'a' with its own quotes.
  if (value != trim(value) || quoted(value)) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

// Ends a line that has no line ending yet, before a line is written after it. A line that ends in a bare
// CR takes CR LF: LF alone would make that CR part of the line ending when the file is read again.
void endLine(std::string& text, std::string& eol, const std::string& newEol) {
  if (!eol.empty()) return;
  // For the text "k=v" plus CR, adding CR LF leaves two CRs before the LF; the constructor strips
  // one and the original CR stays in the text.
  eol = !text.empty() && text.back() == '\r' ? "\r\n" : newEol;
}

}  // namespace

// "a=1", CR LF, "b=2" becomes two lines, the second with an empty eol. Text that ends in a line
// break gets no extra empty line, so text() gives back the same bytes. A UTF-8 byte order mark is
// kept aside, as it would otherwise hide a header on the first line.
IniText::IniText(std::string_view contents) {
  if (contents.substr(0, 3) == "\xEF\xBB\xBF") {
    bom_ = contents.substr(0, 3);
    contents.remove_prefix(3);
  }
  std::size_t pos = 0;
  while (pos < contents.size()) {
    std::size_t nl = contents.find('\n', pos);
    Line line;
    if (nl == std::string_view::npos) {
      line.text = contents.substr(pos);
      pos = contents.size();
    } else {
      std::string_view body = contents.substr(pos, nl - pos);
      if (!body.empty() && body.back() == '\r') {
        body.remove_suffix(1);
        line.eol = "\r\n";
      } else {
        line.eol = "\n";
      }
      line.text = body;
      pos = nl + 1;
    }
    lines_.push_back(std::move(line));
  }
}

std::string IniText::text() const {
  std::string out = bom_;
  for (const Line& l : lines_) out += l.text + l.eol;
  return out;
}

std::string IniText::newEol() const {
  // The first ending found decides for new lines, also in a file that mixes both kinds.
  for (const Line& l : lines_)
    if (!l.eol.empty()) return l.eol;
  return "\n";
}

// The first match wins, so keys under a repeated header of the same name are not found.
long IniText::sectionLine(std::string_view section) const {
  std::string_view want = trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = headerName(lines_[i].text);
    if (name && sameNameIgnoringCase(*name, want)) return static_cast<long>(i);
  }
  return -1;
}

// Expects a valid header index, so callers test sectionLine for -1 first.
long IniText::sectionEnd(long header) const {
  for (std::size_t i = static_cast<std::size_t>(header) + 1; i < lines_.size(); ++i)
    if (headerName(lines_[i].text)) return static_cast<long>(i);
  return static_cast<long>(lines_.size());
}

long IniText::keyLine(long header, std::string_view key) const {
  std::string_view want = trim(key);
  long end = sectionEnd(header);
  for (long i = header + 1; i < end; ++i) {
    auto kv = keyValue(lines_[static_cast<std::size_t>(i)].text);
    if (kv && sameNameIgnoringCase(kv->first, want)) return i;
  }
  return -1;
}

std::optional<std::string> IniText::find(std::string_view section, std::string_view key) const {
  long header = sectionLine(section);
  if (header < 0) return std::nullopt;
  long line = keyLine(header, key);
  // The header was found but the key was not: an empty value is still returned as a present, empty
  // string, unlike this case.
  if (line < 0) return std::nullopt;
  // A value written in the Windows code page (a file kept from the suite's Windows days) reads as such.
  return textAsUtf8(unquote(keyValue(lines_[static_cast<std::size_t>(line)].text)->second));
}

void IniText::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string eol = newEol();
  long header = sectionLine(section);
  if (header < 0) {
    // Without an ending on the last line, the new header would be glued to it, as in "a=1[New]".
    if (!lines_.empty()) endLine(lines_.back().text, lines_.back().eol, eol);
    lines_.push_back({"[" + std::string(trim(section)) + "]", eol});
    lines_.push_back({std::string(trim(key)) + "=" + encode(value), eol});
    return;
  }
  long line = keyLine(header, key);
  if (line >= 0) {
    Line& l = lines_[static_cast<std::size_t>(line)];
    // The key is copied into a new string before l.text is assigned, because keyValue's views
    // point into l.text. Blanks before the key and around '=' are not kept.
    l.text = std::string(keyValue(l.text)->first) + "=" + encode(value);
    return;
  }
  // With the lines "[A]", "x=1", "" and "[B]", the section end is 3; stepping back over the blank
  // line gives 2, so the new key lands right after "x=1". In a section without keys the loop stops
  // at the header, and the key follows it.
  long at = sectionEnd(header);
  while (at - 1 > header && trim(lines_[static_cast<std::size_t>(at - 1)].text).empty()) --at;
  Line& last = lines_[static_cast<std::size_t>(at - 1)];
  // Must come before the insert, which may move the lines and leave the reference last dangling.
  endLine(last.text, last.eol, eol);
  lines_.insert(lines_.begin() + at, Line{std::string(trim(key)) + "=" + encode(value), eol});
}

std::vector<std::string> IniText::sections() const {
  std::vector<std::string> out;
  for (const Line& l : lines_)
    if (auto name = headerName(l.text)) {
      bool seen = false;
      // Names differing only in case are listed once, in the spelling met first.
      for (const auto& s : out) seen = seen || sameNameIgnoringCase(s, *name);
      if (!seen) out.emplace_back(*name);
    }
  return out;
}

std::vector<std::string> IniText::keys(std::string_view section) const {
  std::vector<std::string> out;
  // Lists the first section of that name only, the same one find and set work on.
  long header = sectionLine(section);
  if (header < 0) return out;
  long end = sectionEnd(header);
  for (long i = header + 1; i < end; ++i)
    if (auto kv = keyValue(lines_[static_cast<std::size_t>(i)].text)) {
      bool seen = false;
      for (const auto& k : out) seen = seen || sameNameIgnoringCase(k, kv->first);
      if (!seen) out.emplace_back(kv->first);
    }
  return out;
}

Status iniEntryProblem(std::string_view section, std::string_view key, std::string_view value) {
  // NUL needs its own search, since find_first_of takes "\r\n" as a C string that ends at its
  // terminator.
  auto hasBreak = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos || s.find('\0') != std::string_view::npos; };
  if (trim(section).empty()) return Status::refused("The INI section name is empty");
  if (hasBreak(section) || section.find(']') != std::string_view::npos)
    return Status::refused("The INI section name \"" + std::string(section) + "\" contains a line break or ']'");
  std::string_view k = trim(key);
  if (k.empty()) return Status::refused("The INI key name is empty");
  // Each of these would be read back differently: '=' would cut the key short, and a leading '[',
  // ';' or '#' would make keyValue skip the line. k is known not to be empty here, so front() is
  // valid.
  if (hasBreak(key) || k.find('=') != std::string_view::npos || k.front() == '[' || isComment(k))
    return Status::refused("The INI key name \"" + std::string(key) + "\" contains a line break or '=', or begins with '[', ';' or '#'");
  if (hasBreak(value)) return Status::refused("The value of INI key \"" + std::string(k) + "\" contains a line break");
  return Status::success();
}

}  // namespace rt
