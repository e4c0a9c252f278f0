// A record's columns as the sweeps read and write them by SQL, past the code under test: which of them no
// key orders by, a row's values as SQL literals, and another station's write of them.
#pragma once
#include <string>
#include <vector>

#include "platform/kesdata/references.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/sql.h"

namespace sweep_support {

// Whether a key of the file orders by the field.
inline bool keyed(const rt::FileDecl& file, const rt::FieldInfo& f) {
  const int index = static_cast<int>(&f - file.layout.fields().data());
  for (const rt::KeyDecl& k : file.keys)
    if (k.componentOf(index) >= 0) return true;
  return false;
}

// The columns of a file's table that no key orders by, that are not its auto-number and that its record
// does not make of its other fields (a cost line's entry mask): what another station's form may change.
inline std::vector<std::string> freeColumns(const rt::FileDecl& file) {
  std::vector<std::string> columns;
  for (const auto& row : support::sqlRows("PRAGMA table_info(\"" + std::string(file.label) + "\")")) {
    const std::string& column = row.at(1);
    if (column == "_pos" || column == "_rev") continue;
    const rt::FieldInfo* f = file.layout.find(column);
    if (f && (keyed(file, *f) || rt::equalNoCase(f->name, file.autoNumber) || kesdata::madeField(file, f->name))) continue;
    columns.push_back(column);
  }
  return columns;
}

inline std::string quoted(const std::string& column) { return "\"" + column + "\""; }

// A record's row as SQL literals of its free columns, to be written back as it is.
inline std::vector<std::string> rowLiterals(const rt::FileDecl& file, rt::Position pos) {
  std::string select;
  for (const std::string& c : freeColumns(file)) select += (select.empty() ? "" : ", ") + std::string("quote(") + quoted(c) + ")";
  const auto rows = support::sqlRows("SELECT " + select + " FROM \"" + std::string(file.label) + "\" WHERE _pos = " + std::to_string(pos));
  return rows.empty() ? std::vector<std::string>{} : rows.front();
}

// Another station writes these values into the record's free columns.
inline void writeElsewhere(const rt::FileDecl& file, rt::Position pos, const std::vector<std::string>& literals) {
  const std::vector<std::string> columns = freeColumns(file);
  std::string set;
  for (std::size_t i = 0; i < columns.size() && i < literals.size(); ++i) set += quoted(columns[i]) + " = " + literals[i] + ", ";
  support::sqlValue("UPDATE \"" + std::string(file.label) + "\" SET " + set + "_rev = _rev + 1 WHERE _pos = " + std::to_string(pos));
}

}  // namespace sweep_support
