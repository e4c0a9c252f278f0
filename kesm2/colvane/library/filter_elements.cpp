// Filter elements to expression: the translation, and the reading of a view's elements and list values.
#include "kesm2/colvane/library/filter_elements.h"

#include <cctype>
#include <string>

#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

char kindOf(std::string_view picture) {
  return picture.size() > 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(picture[1]))) : '\0';
}

// A REAL as the expression language reads it back: "10.5", "20", "-0.25".
std::string filterRealText(double v) {
  try {
    return rt::Decimal::fromDouble(v).toString();
  } catch (const std::exception&) {
    return "0";  // an infinite value in a damaged row: no number the language could read
  }
}

std::string dateText(rt::ULong day) {
  // Day 0 is the calendar's first day, 28 December 1800; the runtime's date functions take 0 for "no date".
  if (day == 0) return "DATE(12,28,1800)";
  const auto d = static_cast<rt::Date>(day);
  return "DATE(" + std::to_string(rt::month(d)) + "," + std::to_string(rt::day(d)) + "," + std::to_string(rt::year(d)) + ")";
}

// The element's value texts and the length of its first value's own text (for "begins with").
struct ValueTexts {
  std::string first, second;
  std::size_t firstLength = 0;
};

ValueTexts valueTexts(const FilterElement& e) {
  ValueTexts v;
  const std::string constant = rt::clip(e.constant);
  if (!constant.empty()) {
    v.first = constant == "Today" ? "Today()" : "{" + constant + "}";
    // A constant was never meant for "begins with" (the editor does not offer one there): the length
    // counts the text between the first and the last character, as it always has.
    v.firstLength = v.first.size() >= 2 ? v.first.size() - 2 : 0;
    return v;
  }
  switch (kindOf(e.picture)) {
    case 'N':
      if (e.picture.find('.') != std::string::npos) {
        v.first = filterRealText(e.real1);
        v.second = filterRealText(e.real2);
      } else {
        v.first = std::to_string(e.numericValue1);
        v.second = std::to_string(e.numericValue2);
      }
      v.firstLength = v.first.size();
      break;
    case 'S': {
      const std::string a = rt::clip(e.stringValue1);
      v.first = QuotedLiteral(a);
      v.second = QuotedLiteral(rt::clip(e.stringValue2));
      v.firstLength = rt::charCount(a);
      break;
    }
    case 'D':
      v.first = dateText(e.numericValue1);
      v.second = dateText(e.numericValue2);
      v.firstLength = v.first.size();
      break;
    default:
      break;
  }
  return v;
}

// The text as LocalFilter holds it: cut to its width, never inside a character.
std::string cut(const std::string& s) { return rt::Str<kFilterWidth>(s).clip(); }

// The text a comparison operator writes; empty for the other operators.
std::string_view comparisonSymbol(std::string_view op) {
  struct Symbol {
    std::string_view op, symbol;
  };
  static constexpr Symbol kSymbols[] = {
      {"is greater than", ">"},  {"is less than", "<"},  {"is equal to", "="},
      {"is not equal to", "NOT="}, {"is greater than or equal to", ">="}, {"is less than or equal to", "<="},
      {"contains", "contains"},
  };
  for (const Symbol& s : kSymbols)
    if (s.op == op) return s.symbol;
  return {};
}

// The list element's text after head; empty when the list has no value (the element is left out).
std::string listText(const FilterElement& e, const std::string& f) {
  const bool text = kindOf(e.picture) == 'S';
  auto value = [&](const FilterListValue& v) { return text ? QuotedLiteral(rt::clip(v.text)) : std::to_string(v.number); };
  if (e.list.empty()) return {};
  if (e.list.size() == 1) return " {" + f + "} = " + value(e.list.front());
  std::string out = " (INLIST({" + f + "}";
  std::size_t inGroup = 0;
  for (const FilterListValue& v : e.list) {
    if (++inGroup > kInListGroup) {
      out += ") or INLIST({" + f + "}";
      inGroup = 1;
    }
    out += ", " + value(v);
  }
  return out + ", 0))";
}

}  // namespace

std::string TextElementDisplay(std::string_view op, std::string_view value1, std::string_view value2) {
  if (rt::clipView(op) == kRangeOperator) return "From " + rt::clip(value1) + " to " + rt::clip(value2);
  return rt::clip(value1);
}

std::string QuotedLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string FilterExpression(const std::vector<FilterElement>& elements) {
  std::string filter;
  for (const FilterElement& e : elements) {
    // The first element written joins nothing: a prefix there (an imported view, or a list element
    // before it that had no values) would start the expression with AND or OR, which no engine reads.
    const std::string head = rt::clip(filter) + " " + (filter.empty() ? std::string() : rt::clip(e.prefix));
    const std::string f = rt::clip(e.fieldName);
    const std::string op = rt::clip(e.op);
    const ValueTexts v = valueTexts(e);
    std::string tail;
    if (op == kRangeOperator) {
      tail = " ({" + f + "} >= " + rt::clip(v.first) + " AND {" + f + "} <= " + rt::clip(v.second) + ")";
    } else if (op == "begins with") {
      tail = " LEFT({" + f + "}," + std::to_string(v.firstLength) + ") = " + v.first;
    } else if (op == kListOperator) {
      tail = listText(e, f);
    } else if (std::string_view symbol = comparisonSymbol(op); !symbol.empty()) {
      tail = " {" + f + "} " + std::string(symbol) + " " + v.first;
    }
    if (tail.empty()) continue;  // an unknown operator, or a list without values
    filter = cut(head + tail);
  }
  const std::size_t start = filter.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : filter.substr(start);
}

rt::Status ReadStoredElements(rt::ULong reportID, StoredFilterElements& out) {
  using kesdata::CRL;
  using kesdata::LL;
  abc::FilesInUse files{&kesdata::CRLIMITS_DECL, &kesdata::LIMLIST_DECL};
  if (!files.ok()) return rt::fileFailure("Opening", kesdata::CRLIMITS_DECL);
  StoredFilterElements read;
  read.reportID = reportID;
  rt::CLEAR(kesdata::CRLIMITS_DECL);
  CRL.ReportID = reportID;
  rt::Scan rows(kesdata::CRL_Key::KeyReportID, 1);
  while (rows.next()) read.elements.push_back({CRL, {}, rt::recordAsRead(kesdata::CRLIMITS_DECL)});
  if (rows.failed()) return rows.status("Reading");
  for (StoredFilterElement& e : read.elements) {
    rt::CLEAR(kesdata::LIMLIST_DECL);
    LL.LimitFile = kElementListOwner;
    LL.LimitID = e.row.LimitID;
    rt::Scan values(kesdata::LL_Key::KeyLimit, 2);
    while (values.next()) e.values.push_back(LL);
    if (values.failed()) return values.status("Reading");
  }
  out = std::move(read);
  return rt::Status::success();
}

FilterElement FilterElementOf(const StoredFilterElement& stored) {
  const kesdata::CRLIMITS_Record& r = stored.row;
  FilterElement e;
  e.prefix = r.Prefix.clip();
  e.fieldName = r.FieldName.clip();
  e.op = r.Operator.clip();
  e.stringValue1 = r.StringValue1.clip();
  e.stringValue2 = r.StringValue2.clip();
  e.numericValue1 = r.NumericValue1;
  e.numericValue2 = r.NumericValue2;
  e.real1 = r.Real1;
  e.real2 = r.Real2;
  e.constant = r.Constant.clip();
  e.picture = r.Picture.clip();
  if (e.op == kListOperator)
    for (const kesdata::LIMLIST_Record& v : stored.values) e.list.push_back({v.StringValue.clip(), v.NumericValue});
  return e;
}

std::string FilterExpressionOf(const StoredFilterElements& stored) {
  std::vector<FilterElement> elements;
  for (const StoredFilterElement& e : stored.elements) elements.push_back(FilterElementOf(e));
  return FilterExpression(elements);
}

rt::Status ReadFilterElements(rt::ULong reportID, std::vector<FilterElement>& out) {
  StoredFilterElements stored;
  if (rt::Status read = ReadStoredElements(reportID, stored); !read.ok()) return read;
  out.clear();
  for (const StoredFilterElement& e : stored.elements) out.push_back(FilterElementOf(e));
  return rt::Status::success();
}

rt::Status BuildFilterFromLimits() {
  // The elements are kept as read, whatever the filter type: a save of the view compares them with the
  // elements on file and writes them back whole when another station's are there.
  StoredFilterElements stored;
  if (rt::Status read = ReadStoredElements(kesdata::CRH.ReportID, stored); !read.ok()) return read;
  ReportWriterState& st = rw();
  st.FilterElementsRead = sharedFilterElements(std::move(stored));
  if (kesdata::CRH.FilterType == 1) st.LocalFilter = FilterExpressionOf(*st.FilterElementsRead);
  return rt::Status::success();
}

}  // namespace kesm2
