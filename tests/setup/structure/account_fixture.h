// A company whose every account field of the catalogue holds an account of the old length (6) in one row,
// beside rows holding shorter, longer and blank values (and, for a field of a row condition, a row of
// another owner holding one of the old length); the company options record the same. Dumps of
// every file, and the dump a lengthening by "00" at the end must give, computed from the fixture.
#pragma once
#include <map>
#include <span>
#include <string>
#include <vector>

#include "kesm2/setup/structure/account_conversion.h"
#include "platform/runtime/store/filedecl.h"

namespace structure_test {

inline constexpr const char* kCompanyCode = "ACME1";
inline constexpr int kOldLength = 6;

// Every file's rows in file order, each row its fields' texts.
using Dump = std::map<std::string, std::vector<std::vector<std::string>>>;

// Fills the open company: COMPANY (this data path, code kCompanyCode), SYSTEMS, and rows of every file of
// the catalogue. The chart holds the old accounts 100001.. with descriptions.
void fillFixture(int ledgerRows = 3);
// The rule of the fixture's runs: two zeros at the end, no exceptions.
kesm2::AccountLengthening fixtureRule();
// Reads the first SYSTEMS record into the buffer and sets the new segment digits (4, 4, 0) in it, as the
// general-ledger options hand it over.
void loadCallersOptions();
Dump dumpAll();
// The rows of these files.
Dump dumpFiles(std::span<const rt::FileDecl* const> files);
// What a committed run of fixtureRule() leaves: `before` with every old-length account lengthened.
Dump expectedAfter(const Dump& before);
// Clears the file's buffer and fills one row: its unique keys distinct per row, its other text fields a
// marker ("x" and the row) that must survive.
void primeRow(const rt::FileDecl& file, int row);
// An exception row.
kesm2::ExceptionEnding ending(std::string_view from, std::string_view to);
// Names the first difference of two dumps ("" when equal).
std::string firstDifference(const Dump& a, const Dump& b);

}  // namespace structure_test
