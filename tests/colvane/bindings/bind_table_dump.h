// A report type's bind catalogue written as the tables kept beside the binding tests: one line per name
// entry, in slot order (view code, slot, display name, replacement, bound name, type; with the guard
// column for the payroll views). A deduction entry stands for one slot per deduction of the build.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "kesm2/colvane/catalogue/report_type.h"

namespace kesm2::testing {

inline std::string bindTypeText(const BindEntry& e) {
  switch (e.type) {
    case BindType::String: return "text " + std::to_string(e.size);
    case BindType::Decimal: return "decimal " + std::to_string(e.size) + "/" + std::to_string(e.places);
    case BindType::Byte: return "byte";
    case BindType::Date: return "date";
    case BindType::Long: return "signed 32-bit";
    case BindType::ULong: return "unsigned 32-bit";
    case BindType::UShort: return "unsigned 16-bit";
    case BindType::Short: return "signed 16-bit";
    case BindType::Real: return "real";
    default: return "type " + std::to_string(static_cast<int>(e.type));
  }
}

inline std::string bindGuardText(const BindEntry& e) {
  if ((e.flags & kNeverBound) != 0) return "never bound";
  return (e.flags & kPayrollGuard) != 0 ? "guarded" : "-";
}

// The display name as the table writes it: a caption-built one by its symbolic form.
inline std::string bindDisplayText(const BindEntry& e) {
  switch (e.display.form) {
    case LabelForm::None: return "-";
    case LabelForm::Title: return e.display.which == kProjectManager ? "{<project manager title>}" : "{<superintendent title>}";
    case LabelForm::Deduction: return "{<each deduction>}";
    default: return std::string(e.display.text);
  }
}

// The catalogues of these view codes, in this order.
inline std::string dumpBindCatalogues(std::initializer_list<int> codes, bool withGuard) {
  std::ostringstream dump;
  for (const int code : codes) {
    const ReportTypeDescriptor* type = reportTypeByViewCode(code);
    if (type == nullptr) {
      dump << code << "\tno report type\n";
      continue;
    }
    int slot = 0;
    for (const BindRoutine* routine : type->bindRoutines)
      for (const BindEntry& e : routine->entries) {
        const bool each = e.display.form == LabelForm::Deduction;
        std::string into(e.replacement.empty() ? e.boundName : e.replacement);
        std::string bound(e.boundName);
        if (each) {
          into += "<place>";
          bound += "<place>";
        }
        dump << code << '\t' << (each ? std::to_string(slot + 1) + "+" : std::to_string(++slot)) << '\t' << bindDisplayText(e) << '\t'
             << into << '\t' << bound << '\t' << bindTypeText(e);
        if (withGuard) dump << '\t' << bindGuardText(e);
        dump << '\n';
      }
  }
  return dump.str();
}

// A table file's lines without its comments.
inline std::string readBindTable(const std::string& path) {
  std::ifstream file(path);
  std::string expected, line;
  while (std::getline(file, line))
    if (!line.empty() && line[0] != '#') expected += line + '\n';
  return expected;
}

}  // namespace kesm2::testing
