// The lengthening fixture and its oracle.
#include "tests/setup/structure/account_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "kesm2/setup/structure/account_catalogue.h"
#include "kesm2/setup/structure/account_rewrite.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/fixture_writes.h"

namespace structure_test {

namespace {

using kesm2::AccountField;
using kesm2::CatalogueStep;
using kesm2::StepFile;

// Builds a company whose catalogue files hold accounts of the old length beside values that must
// stay, and works out what a lengthening must leave. catalogueFiles() flattens the catalogue into
// entries, and fillFixture() and expectedAfter() both walk them, so rows and oracle follow the
// same fields and row conditions. A row is made in the file's own record buffer: primeRow() fills
// it, addRow() shapes it for one RowKind, and ADD stores it. The intended order is fill, dump,
// run, dump again, then compare expectedAfter() of the first dump with the second through
// firstDifference().
enum RowKind { OldLength, Shorter, Longer, Blank, OtherCompany, OtherOwner };
constexpr const char* kChartAccount = "100001";
constexpr const char* kChartDescription = "Cash in bank";

// An empty name means the catalogue places the field by its packed offset, so f.offset decides;
// otherwise the name does.
int fieldIndex(const rt::RecordLayout& layout, const AccountField& f) {
  return f.name.empty() ? kesdata::fieldAtPackedOffset(layout, static_cast<std::size_t>(f.offset))
                        : layout.indexOf(f.name);
}

// The catalogue's files with their fields and row rule (the SYSTEMS step under SYSTEMS).
struct CatalogueFile {
  const rt::FileDecl* file;
  // The vectors fields, widths and whens run in parallel: entry i of each belongs to the same
  // account field.
  std::vector<int> fields;  // layout indexes
  std::vector<int> widths;
  std::vector<kesm2::RowTest> whens;
  kesm2::RowRule rows;
  bool owned() const {
    return std::any_of(whens.begin(), whens.end(), [](const kesm2::RowTest& w) { return !w.field.empty(); });
  }
};

std::vector<CatalogueFile> catalogueFiles() {
  std::vector<CatalogueFile> files;
  for (const CatalogueStep& s : kesm2::accountCatalogue()) {
    for (const StepFile* f : {&s.first, &s.second}) {
      if (f->fields.empty()) continue;
      // A step file with a null declaration means SYSTEMS, so c.file can be dereferenced without a
      // test from here on.
      CatalogueFile c{f->file ? f->file : &kesdata::SYSTEMS_DECL, {}, {}, {}, f->rows};
      for (const AccountField& a : f->fields) {
        c.fields.push_back(fieldIndex(c.file->layout, a));
        c.widths.push_back(a.width);
        c.whens.push_back(a.when);
      }
      files.push_back(c);
    }
  }
  return files;
}

bool isText(const rt::FieldInfo& f) { return f.type == rt::TypeCode::STRING || f.type == rt::TypeCode::CSTRING; }

std::string clip(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string padded(std::string s, int width) {
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}

// The old-length kinds draw on serial, giving 200000, 200001 and so on, so these accounts are
// distinct and six characters long. The fixed values have five, seven and no characters.
std::string valueOf(RowKind kind, int& serial) {
  switch (kind) {
    case OldLength:
    case OtherCompany:
    case OtherOwner: return std::to_string(200000 + serial++);
    case Shorter: return "12345";
    case Longer: return "1234567";
    case Blank: return "";
  }
  return "";
}

// One row of the kind; a G/L line of APDETB names `chartAccount` (the chart's account, or one in no chart).
void addRow(const CatalogueFile& c, RowKind kind, int row, int& serial, const char* chartAccount = kChartAccount) {
  // This clears the whole buffer, so it has to come before the accounts, row conditions and
  // company code are set.
  primeRow(*c.file, row);
  for (int index : c.fields) c.file->fieldRef(index).setText(valueOf(kind, serial));
  const rt::RecordLayout& layout = c.file->layout;
  // A row of the field's owner; a row of another owner holds an account-like ID that is no account.
  for (const kesm2::RowTest& when : c.whens)
    if (!when.field.empty()) rt::FieldRef(*layout.find(when.field), c.file->buffer()).setText(kind == OtherOwner ? "Other" : when.equals);
  if (const rt::FieldInfo* code = layout.find("CompanyCode"))
    rt::FieldRef(*code, c.file->buffer()).setText(kind == OtherCompany ? "OTHER" : kCompanyCode);
  if (c.rows == kesm2::RowRule::LedgerLineAccount || c.rows == kesm2::RowRule::LedgerLineCaption) {
    const int type = kesdata::fieldAtPackedOffset(layout, 20);
    c.file->fieldRef(type).setText(kind == OldLength ? "G/L Account" : "Item");
    // The first account field gives up its serial number for chartAccount: 100001 has a
    // description in GLMASTER, while 300000 is meant to have none.
    if (c.rows == kesm2::RowRule::LedgerLineCaption && kind == OldLength) c.file->fieldRef(c.fields[0]).setText(chartAccount);
  }
  support::ADD(*c.file);
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error() << " adding to " << c.file->label;
}

}  // namespace

// Every field of one row: unique keys distinct per row, other text fields a marker that must survive.
void primeRow(const rt::FileDecl& file, int row) {
  rt::CLEAR(file);
  for (std::size_t i = 0; i < file.layout.fields().size(); ++i) {
    const rt::FieldInfo& f = file.layout.fields()[i];
    if (f.dims != 0) continue;
    rt::FieldRef ref = file.fieldRef(static_cast<int>(i));
    // Rows counted from 10 get x10, x11 and so on. The marker stays shorter than six characters up
    // to row 9999, so its length keeps it from passing for an old account.
    if (isText(f)) ref.setText("x" + std::to_string(row));
  }
  // Keys are set after the markers because they overwrite them. A numeric component takes row + 1,
  // so row 0 gives 1 rather than zero.
  for (const rt::KeyDecl& k : file.keys) {
    if (!k.unique()) continue;
    for (const rt::KeyComponent& c : k.components) {
      rt::FieldRef ref = file.fieldRef(c.field);
      if (ref.isText()) ref.setText(std::to_string(row));
      else ref.setText(std::to_string(row + 1));
    }
  }
}

kesm2::ExceptionEnding ending(std::string_view from, std::string_view to) {
  kesm2::ExceptionEnding e;
  e.EQFrom = from;
  e.EQTo = to;
  return e;
}

kesm2::AccountLengthening fixtureRule() {
  kesm2::AccountLengthening rule;
  rule.oldLength = kOldLength;
  rule.addedDigits = "00";
  rule.atEnd = true;
  return rule;
}

void fillFixture(int ledgerRows) {
  rt::LOGOUT(5, {&kesdata::COMPANY_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::CLEAR(kesdata::COMPANY_DECL);
  // The name starts with kCompanyCode and the path is that of the open data. The second company's
  // name starts with OTHER, the code addRow gives to rows of another company.
  kesdata::COM.Name = std::string(kCompanyCode) + " Construction";
  kesdata::COM.DataPath = kesdata::DATAPATH.view();
  support::ADD(kesdata::COMPANY_DECL);
  kesdata::COM.Name = "OTHER Company";
  kesdata::COM.DataPath = "/elsewhere";
  support::ADD(kesdata::COMPANY_DECL);

  rt::CLEAR(kesdata::GLMASTER_DECL);
  kesdata::GLM.AccountNumber = kChartAccount;
  kesdata::GLM.Description = kChartDescription;
  support::ADD(kesdata::GLMASTER_DECL);

  int serial = 0;
  std::set<const rt::FileDecl*> filled;
  for (const CatalogueFile& c : catalogueFiles()) {
    if (c.file == &kesdata::SYSTEMS_DECL) {
      primeRow(*c.file, 0);
      for (int index : c.fields) c.file->fieldRef(index).setText(valueOf(OldLength, serial));
      // The digits 4 + 2 + 0 add up to the old length of six, matching the accounts just set.
      kesdata::SYS.Segment1Digits = 4;
      kesdata::SYS.Segment2Digits = 2;
      kesdata::SYS.Segment3Digits = 0;
      support::ADD(*c.file);
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
      continue;
    }
    // A file named by several entries gets its rows once. Row numbers restart at 10 for each
    // entry, so a second round would repeat the unique keys.
    if (!filled.insert(c.file).second) continue;
    int row = 10;
    const bool ledger = c.file == &kesdata::GLTRANS_DECL;
    // With the default of three ledger rows, GLTRANS gets old-length rows 10 to 12, and the
    // shorter, longer and blank ones follow as 13 to 15.
    for (int i = 0; i < (ledger ? ledgerRows : 1); ++i) addRow(c, OldLength, row++, serial);
    for (RowKind kind : {Shorter, Longer, Blank}) addRow(c, kind, row++, serial);
    if (c.rows == kesm2::RowRule::CurrentCompany) addRow(c, OtherCompany, row++, serial);
    if (c.owned()) addRow(c, OtherOwner, row++, serial);
    // A G/L line whose account is in no chart: its caption has no description.
    if (c.rows == kesm2::RowRule::LedgerLineCaption) addRow(c, OldLength, row++, serial, "300000");
  }
  rt::COMMIT();
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
}

void loadCallersOptions() {
  // As the ledger options read it, then the digits raised on their screen.
  ASSERT_TRUE(kesdata::readCompanyRecord().found());
  // Now 4 + 4 + 0 gives eight, the old six plus the two added digits. The change is made in the
  // buffer alone; the stored record still says 4, 2, 0.
  kesdata::SYS.Segment1Digits = 4;
  kesdata::SYS.Segment2Digits = 4;
  kesdata::SYS.Segment3Digits = 0;
}

Dump dumpAll() { return dumpFiles(kesm2::lengtheningFiles()); }

Dump dumpFiles(std::span<const rt::FileDecl* const> files) {
  Dump dump;
  for (const rt::FileDecl* file : files) {
    // This creates the label's entry even when the file has no rows, so an empty file still takes
    // part in a comparison. The scan reuses the file's buffer, so values waiting there are lost.
    auto& rows = dump[std::string(file->label)];
    rt::CLEAR(*file);
    rt::Scan scan(*file);
    while (scan.next()) {
      std::vector<std::string> row;
      // Column i is layout index i, which expectedAfter and firstDifference rely on to find a
      // field.
      for (std::size_t i = 0; i < file->layout.fields().size(); ++i) row.push_back(file->fieldRef(static_cast<int>(i)).text());
      rows.push_back(std::move(row));
    }
    EXPECT_FALSE(scan.failed()) << scan.message();
  }
  return dump;
}

// Works from the dump and the catalogue without calling the conversion under test. If two entries
// share a field, the second visit leaves it alone, since a lengthened value already has eight
// characters.
Dump expectedAfter(const Dump& before) {
  Dump after = before;
  const std::string added = fixtureRule().addedDigits;
  for (const CatalogueFile& c : catalogueFiles()) {
    const rt::RecordLayout& layout = c.file->layout;
    // The dump must cover every catalogue file: operator[] would add an empty entry for an absent
    // one, and the comparison would then report a difference.
    for (auto& row : after[std::string(c.file->label)]) {
      if (c.rows == kesm2::RowRule::CurrentCompany && clip(row[static_cast<std::size_t>(layout.indexOf("CompanyCode"))]) != kCompanyCode) continue;
      std::string oldAccount;
      for (std::size_t i = 0; i < c.fields.size(); ++i) {
        const kesm2::RowTest& when = c.whens[i];
        if (!when.field.empty() && clip(row[static_cast<std::size_t>(layout.indexOf(when.field))]) != when.equals) continue;
        std::string& value = row[static_cast<std::size_t>(c.fields[i])];
        if (clip(value).size() != static_cast<std::size_t>(kOldLength)) continue;
        // The first account lengthened in the row is kept in its old form, because the ledger line
        // below is built from it.
        if (oldAccount.empty()) oldAccount = clip(value);
        value = padded(clip(value) + added, c.widths[i]);
      }
      if (c.file == &kesdata::SYSTEMS_DECL) {
        // Segment 2 takes both added digits, going from 2 to 4.
        row[static_cast<std::size_t>(layout.indexOf("Segment2Digits"))] = "4";
        continue;
      }
      if (oldAccount.empty() || (c.rows != kesm2::RowRule::LedgerLineAccount && c.rows != kesm2::RowRule::LedgerLineCaption)) continue;
      // Rows that addRow marked "Item" keep their line text.
      if (clip(row[static_cast<std::size_t>(kesdata::fieldAtPackedOffset(layout, 20))]) != "G/L Account") continue;
      std::string& line = row[static_cast<std::size_t>(kesdata::fieldAtPackedOffset(layout, 89))];
      // For 100001 the number is 10000100. A caption is then 10 characters of heading, 8 of
      // number, 3 blanks and 40 of description, 61 in all, filled with blanks to 100.
      const std::string number = oldAccount + added;
      if (c.rows == kesm2::RowRule::LedgerLineAccount) line = padded(number, 100);
      else line = padded("Account   " + number + "   " + padded(oldAccount == kChartAccount ? kChartDescription : "", 40), 100);
    }
  }
  return after;
}

std::string firstDifference(const Dump& a, const Dump& b) {
  for (const auto& [label, rows] : a) {
    auto it = b.find(label);
    if (it == b.end()) return label + " missing";
    if (rows.size() != it->second.size())
      return label + ": " + std::to_string(rows.size()) + " rows against " + std::to_string(it->second.size());
    const rt::FileDecl* file = kesdata::findFile(label);
    // Cells are compared with their trailing blanks but printed clipped, so two texts that look
    // equal in the message differ in blanks. Both dumps must come from the same layouts, as the
    // column count is taken from the first.
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t f = 0; f < rows[r].size(); ++f)
        if (rows[r][f] != it->second[r][f])
          return label + " row " + std::to_string(r) + " " + std::string(file->field(static_cast<int>(f)).name) + ": \"" +
                 clip(rows[r][f]) + "\" against \"" + clip(it->second[r][f]) + "\"";
  }
  // Every label of a was found in b, so unequal sizes mean that b holds further files.
  return a.size() == b.size() ? "" : "files differ";
}

}  // namespace structure_test
