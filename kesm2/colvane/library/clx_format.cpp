// Writing view records as exchange-file lines and reading them back, through the field tables.
#include "kesm2/colvane/library/clx_format.h"

#include <charconv>
#include <sstream>
#include <cmath>
#include <system_error>

#include "kesm2/colvane/library/clx_fields.h"
#include "kesm2/colvane/library/clx_text.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {

namespace {

// A REAL with the fewest digits that read back to the same value, in plain notation.
std::string realText(double v) {
  // to_chars would write "inf", "nan" or "-0" for these, so they all become a plain "0".
  if (!std::isfinite(v) || v == 0) return "0";
  // Fixed notation can need over 300 characters, for very large values and very small ones alike;
  // 400 holds any double, which is why the result's error code is not tested.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

double realValue(std::string_view text) {
  std::string_view s = trimmed(text);
  // from_chars does not accept a leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  // The whole text must be consumed. "1,234.5" stops at the comma with v at 1, which would be a
  // wrong value, so it goes on to the decimal parser instead.
  if (r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v)) return v;
  auto d = rt::Decimal::parse(text);  // grouping commas and the like
  // Text that neither parser accepts counts as 0 rather than as an error.
  return d ? d->toDouble() : 0.0;
}

std::string fieldText(const rt::FieldRef& f) {
  switch (f.type()) {
    case rt::TypeCode::STRING:
    case rt::TypeCode::CSTRING: return clxFieldText(f.text());
    case rt::TypeCode::REAL:
    case rt::TypeCode::SREAL: return realText(f.real());
    case rt::TypeCode::DECIMAL: return f.number().normalized().toString();
    default: return f.text();
  }
}

void setField(rt::FieldRef f, std::string_view text) {
  switch (f.type()) {
    case rt::TypeCode::STRING:
    // Text is stored as it came, outer blanks included; only the numeric kinds are trimmed.
    case rt::TypeCode::CSTRING: f.setText(text); return;
    case rt::TypeCode::REAL:
    case rt::TypeCode::SREAL: f.setReal(realValue(text)); return;
    default:
      try {
        f.setText(trimmed(text));
      } catch (const rt::DecimalOverflow&) {
        // A number too large for its field becomes 0, so one bad value does not end the reading of
        // the file.
        f.setNumber(0);
      }
  }
}

template <class Record>
std::string writeLine(const ClxLineFormat& format, const Record& record) {
  std::string line(format.kind);
  auto& rec = const_cast<Record&>(record);  // FieldRef is read-only here
  for (std::string_view name : format.fields) {
    // The tab goes before every field, so an empty value still holds its place and later fields
    // keep their positions.
    line += '\t';
    line += fieldText(rt::fieldOf(rec, name));
  }
  return line;
}

// Strips spaces but not tabs: a tab is the field separator, so a line that begins with one has an
// empty kind.
std::string_view withoutLeadingBlanks(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line;
}

// Reads the fields after the kind into the record; false when the line has fewer than the kind holds.
template <class Record, class Fields>
bool readFields(const ClxLineFormat& format, const Fields& fields, Record& record) {
  // Driven by the table, not the line: fields missing at the end are set from empty text,
  // overwriting what the record held, and surplus fields are ignored.
  for (std::size_t i = 0; i < format.fields.size(); ++i) {
    std::string_view text = i + 1 < fields.size() ? std::string_view(fields[i + 1]) : std::string_view("");
    setField(rt::fieldOf(record, format.fields[i]), text);
  }
  // The extra 1 is the kind. The CRH table has 25 names, so a line with 26 fields or more is whole
  // and one with 25 is short.
  return fields.size() >= format.fields.size() + 1;
}

template <class Record>
void readLine(const ClxLineFormat& format, std::string_view line, Record& record) {
  // The short-line result is dropped here; callers that need it use readClxFields.
  readFields(format, clxSplitFields(withoutLeadingBlanks(line)), record);
}

}  // namespace

std::string clxLine(const kesdata::CRHEADER_Record& header) { return writeLine(clxHeaderFormat(), header); }
std::string clxLine(const kesdata::CRDETAIL_Record& column) { return writeLine(clxColumnFormat(), column); }
std::string clxLine(const kesdata::CRLIMITS_Record& limit) { return writeLine(clxLimitFormat(), limit); }

// The header must come first, because reading attaches each column and limit line to the latest
// header before it. Every line, the last included, ends in CR LF.
std::string clxFileText(const ClxView& view) {
  std::string text = clxLine(view.header) + "\r\n";
  for (const auto& c : view.columns) text += clxLine(c) + "\r\n";
  for (const auto& l : view.limits) text += clxLine(l) + "\r\n";
  return text;
}

ClxLineKind clxLineKind(std::string_view line) {
  std::string_view s = withoutLeadingBlanks(line);
  // Without a tab, find gives npos and the whole line is taken as the kind. The comparisons below
  // are case-sensitive, so "crh" is Other.
  std::string_view kind = rt::clipView(s.substr(0, s.find('\t')));
  if (kind == clxHeaderFormat().kind) return ClxLineKind::Header;
  if (kind == clxColumnFormat().kind) return ClxLineKind::Column;
  if (kind == clxLimitFormat().kind) return ClxLineKind::Limit;
  return ClxLineKind::Other;
}

ClxLineKind clxLineKind(const std::vector<std::string>& fields) {
  // The first field alone goes through the text overload, so both forms classify a line by the
  // same rules.
  return fields.empty() ? ClxLineKind::Other : clxLineKind(std::string_view(fields.front()));
}

void readClxLine(std::string_view line, kesdata::CRHEADER_Record& header) { readLine(clxHeaderFormat(), line, header); }
void readClxLine(std::string_view line, kesdata::CRDETAIL_Record& column) { readLine(clxColumnFormat(), line, column); }
void readClxLine(std::string_view line, kesdata::CRLIMITS_Record& limit) { readLine(clxLimitFormat(), line, limit); }

bool readClxFields(const std::vector<std::string>& fields, kesdata::CRHEADER_Record& header) {
  return readFields(clxHeaderFormat(), fields, header);
}
bool readClxFields(const std::vector<std::string>& fields, kesdata::CRDETAIL_Record& column) {
  return readFields(clxColumnFormat(), fields, column);
}
bool readClxFields(const std::vector<std::string>& fields, kesdata::CRLIMITS_Record& limit) {
  return readFields(clxLimitFormat(), fields, limit);
}

// Parses a whole file held in memory, with no database access. Each header line opens a new view,
// and the lines after it fill that view until the next header.
ClxParseResult parseClxFile(std::string_view bytes) {
  ClxParseResult result;
  std::istringstream in{std::string(bytes)};
  ClxLineReader reader(in);
  std::vector<std::string> fields;
  bool first = true;
  while (reader.next(fields)) {
    const ClxLineKind kind = clxLineKind(fields);
    // Besides refusing foreign files, this guarantees that a view exists before any column or
    // limit line calls views.back(), which is undefined on an empty vector.
    if (first && kind != ClxLineKind::Header) break;
    first = false;
    bool whole = true;
    switch (kind) {
      case ClxLineKind::Header: whole = readClxFields(fields, result.views.emplace_back().header); break;
      case ClxLineKind::Column: whole = readClxFields(fields, result.views.back().columns.emplace_back()); break;
      case ClxLineKind::Limit: whole = readClxFields(fields, result.views.back().limits.emplace_back()); break;
      // Lines of an unknown kind are skipped and do not count as short.
      case ClxLineKind::Other: break;
    }
    if (!whole) ++result.shortLines;
  }
  // A reader fault discards the views already parsed, so a caller gets the complete file or a
  // message, not a part of it. No views without a fault means the first line was no header or
  // there was none.
  if (!reader.fault().empty() || result.views.empty()) {
    result.message = reader.fault().empty() ? std::string(kClxNotAViewFile) : reader.fault();
    result.views.clear();
    result.shortLines = 0;
  }
  return result;
}

}  // namespace kesm2
