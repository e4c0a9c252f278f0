// A view with every field of its three records filled, and a field-by-field comparison of records.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "kesm2/colvane/library/clx_format.h"

namespace clxtest {

// Fills every field of a record with a value of its own: text "<prefix> <field name>" (cut to the
// width), numbers from `seed` upwards (REALs with decimals, a LONG negative).
template <class Record>
void fillAll(Record& r, std::string_view prefix, int seed) {
  int n = seed;
  for (const rt::FieldInfo& f : Record::layout().fields()) {
    rt::FieldRef ref(f, &r);
    ++n;
    switch (f.type) {
      case rt::TypeCode::STRING: ref.setText(std::string(prefix) + " " + std::string(f.name)); break;
      case rt::TypeCode::REAL: ref.setReal(n + 0.125 + n / 1000.0); break;
      case rt::TypeCode::LONG: ref.setNumber(-n * 1000); break;
      case rt::TypeCode::DECIMAL: ref.setNumber(2000 + n); break;
      default: ref.setNumber(n); break;
    }
  }
}

inline kesm2::ClxView fullView() {
  kesm2::ClxView v;
  fillAll(v.header, "H", 10);
  v.header.ReportType = "Job Listing";  // a type the view library has: an import refuses any other
  v.header.Filter = "{Job Number} >= '100' AND {Customer Name} <> 'Smith \xC2\xBD' OR " + std::string(1500, 'w') + " end";
  v.header.ModifyDate = 80066;
  for (int i = 0; i < 2; ++i) {
    fillAll(v.columns.emplace_back(), "C" + std::to_string(i), 40 + i * 30);
    fillAll(v.limits.emplace_back(), "L" + std::to_string(i), 140 + i * 30);
  }
  v.columns[0].Formula = std::string(650, 'q') + " + {Amount}";
  // An operator of the element editor's: an import refuses any other.
  v.limits[0].Operator = "is equal to";
  v.limits[1].Operator = "is within this range:";
  v.columns[1].ColumnName = "  leading blanks kept";
  return v;
}

// The fields (other than `skip`) in which two records differ, as "name: a != b; ..."; "" when none.
template <class Record>
std::string differences(const Record& a, const Record& b, std::initializer_list<std::string_view> skip) {
  std::string out;
  for (const rt::FieldInfo& f : Record::layout().fields()) {
    bool skipped = false;
    for (std::string_view s : skip) skipped = skipped || s == f.name;
    if (skipped) continue;
    const std::string x = rt::FieldRef(f, const_cast<Record*>(&a)).text();
    const std::string y = rt::FieldRef(f, const_cast<Record*>(&b)).text();
    if (x != y) out += std::string(f.name) + ": " + x + " != " + y + "; ";
  }
  return out;
}

}  // namespace clxtest
