// The data half of a report type's builder: where its rows come from (primary file, default key, the
// joins of its record source, the key fields a filter may choose) and its column map (which catalogue
// label is filled from which source). The one builder frame reads these tables; a builder adds only the
// few lines of logic its rows need (lookups per record, sums, computed values).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "kesm2/colvane/builders/field_label.h"

namespace kesm2 {

// One join of a record source: the joined file's key and the record it hangs off.
struct JoinDecl {
  std::string_view key{};     // the joined file's key ("ARC:KeyCustomerID")
  std::uint8_t parent = 0;  // 0: the primary record; n: the n-th join of the list (a nested join)
  // The parent's fields that give the key's values, comma-separated in the key's order ("APINVOICEID");
  // blank: the parent's fields of the same names as the key's.
  std::string_view links{};
};

// A key field of the builder, in the builder's order: when the filter names `field`, the rows are read in
// the order of `key` with the field's clause as the source's filter (renamed to `renameTo` when the field
// lives in a joined record but the key belongs to the primary file).
struct KeyChoice {
  std::string_view field{};     // upper case, as searched in the filter ("EQH:EQUIPMENTID")
  std::string_view key{};       // "EQC:KeyEquipmentID"
  std::string_view renameTo{};  // blank: no rename ("EQC:EQUIPMENTID")
};

enum class ColumnSourceKind : std::uint8_t {
  Field,        // a field of a record buffer ("EQH:EquipmentID")
  RowVariable,  // a per-row variable that the builder writes ("GLDescDetail")
  Computed,     // a value the builder's own logic computes; `source` names it
};

// How the value goes into the result row.
enum class ColumnValueKind : std::uint8_t {
  Text,    // ColumnValueText, through FormatFlagText; a byte flag as its decimal digits
  Number,  // ColumnValueReal, through FormatFlagNumber; a date as its day number
  Memo,    // ColumnValueMemo
};

// The payroll amounts rule, per column: a payroll amount is stored as 0 (a text keeps its text) for a user
// without the payroll-amounts right, and the build notes that amounts were withheld. A builder declares
// its amounts either column by column (kPayrollAmount) or as every column but the exempt ones
// (BuilderDecl::amountsUnlessExempt with kNotPayrollAmount); a calculated column is never one.
enum ColumnFlags : std::uint8_t {
  kPayrollAmount = 1,     // a payroll amount
  kNotPayrollAmount = 2,  // exempt where every other column is an amount
  kAmountByBuilder = 4,   // a payroll amount when the builder's hook says so for the row (BuilderHooks::isAmount)
};

struct ColumnMapEntry {
  FieldLabel label{};  // the label the column carries (UQFieldName, or the fixed label UQUserDef)
  ColumnSourceKind kind = ColumnSourceKind::Field;
  std::string_view source{};
  ColumnValueKind value = ColumnValueKind::Text;
  std::uint8_t flags = 0;
};

// A column map entry of a record field, by how its value goes into the row.
constexpr ColumnMapEntry textColumn(std::string_view label, std::string_view field) {
  return {literalLabel(label), ColumnSourceKind::Field, field};
}
constexpr ColumnMapEntry numberColumn(std::string_view label, std::string_view field) {
  return {literalLabel(label), ColumnSourceKind::Field, field, ColumnValueKind::Number};
}
constexpr ColumnMapEntry memoColumn(std::string_view label, std::string_view field) {
  return {literalLabel(label), ColumnSourceKind::Field, field, ColumnValueKind::Memo};
}

// The employee of a payroll line, read by the payroll rights rule; blank where the rows carry none.
struct EmployeeFields {
  std::string_view id{};         // the line's employee number ("GLT:EmployeeID"); 0: not a payroll line
  std::string_view executive{};  // the joined employee's executive flag ("PRE:Executive")
  std::string_view name{};       // the joined employee's name, taken out with the employee ("PRE:FullName")
};

// The lines of a detail view's header, read per header by a key of the line file whose first component
// holds the header's ID: one row per line, the header's columns repeated on each.
struct LineDecl {
  std::string_view file{};      // "ARDETAIL"; blank: a view of one row per record
  std::string_view key{};       // "ARD:KeyInvoiceID"
  std::string_view headerId{};  // the header's field the lines hang off ("ARI:InvoiceID")
};

struct BuilderDecl {
  std::string_view primaryFile{};     // the file whose record count sets the progress step; blank: no rows
  std::string_view recordSource{};    // the record source read through ("EQHEADERView"); blank: a direct key scan
  std::string_view key{};             // the default sort order
  std::string_view recordId{};        // the field whose value becomes a row's record key (DQRecordID)
  std::span<const JoinDecl> joins{};  // the record source's joins, in order
  std::span<const KeyChoice> keyChoices{};
  std::span<const ColumnMapEntry> columns{};
  EmployeeFields employee{};
  bool amountsUnlessExempt = false;  // every column is a payroll amount unless flagged kNotPayrollAmount
  // Bound for the filter when it names none of the key fields: the name of the field the rows are then
  // read in the order of ("ARI:InvoiceID"); blank: none.
  std::string_view fallbackName{};
  // Bound for the filter in every build: the lines' link fields ("ARD:InvoiceID", "ARD:SequenceNo").
  std::span<const std::string_view> linkNames{};
  LineDecl lines{};
  // The record fields the builder's own logic reads ("PRE:Executive"), beside those its columns, the
  // view's filter and formulas, its joins and the fields above name: the hooks' lookups and sums, and the
  // linking fields of a source the builder makes itself. A build reads records with only the fields it
  // needs, so a field a hook reads must be here.
  std::span<const std::string_view> reads{};
};

// Whether an entry of a builder's column map is a payroll amount on every row.
constexpr bool isPayrollAmount(const BuilderDecl& builder, const ColumnMapEntry& entry) {
  if ((entry.flags & kPayrollAmount) != 0) return true;
  return builder.amountsUnlessExempt && (entry.flags & (kNotPayrollAmount | kAmountByBuilder)) == 0;
}

}  // namespace kesm2
