// The account rewrite catalogue: every place where the company's data holds a general-ledger account, as
// the steps of the lengthening in their order. Data only; one pass routine (account_rewrite.h) reads it.
#pragma once
#include <span>
#include <string_view>

#include "kesm2/setup/structure/account_conversion.h"
#include "kesm2/setup/structure/rewrite_pass.h"
#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

// An account field: by name in the declaration, or (name blank) by its byte offset in the record. A field
// with a row condition holds an account only in the rows that meet it (an attachment's owner ID is an
// account only when its owner is one).
struct AccountField {
  std::string_view name;
  int offset = -1;
  int width = 12;
  FieldTest test = FieldTest::None;
  RowTest when = {};
};

// Which rows of a file are rewritten, beside the common rules.
enum class RowRule {
  Every,
  CurrentCompany,     // only rows whose CompanyCode is the current company's code
  LedgerLineAccount,  // APDETAIL: a "G/L Account" line's text becomes the new account number
  LedgerLineCaption,  // APDETB: a "G/L Account" line's text becomes "Account   " + number + "   " + description
};

struct StepFile {
  const rt::FileDecl* file = nullptr;  // nullptr: the calling thread's SYSTEMS buffer (the final step)
  std::string_view display;            // FILENAME while the file is rewritten
  std::span<const AccountField> fields;
  RowRule rows = RowRule::Every;
  std::string_view accessName = {};    // its name in the exclusive-access test when not the display name
  bool accessTested = true;            // locked in the exclusive-access test
};

enum class StepPass {
  Plain,       // every file read once in file order
  Chunked,     // read in order of its record identifier, progress per chunk of 5000 records
  Buffer,      // the company options buffer: no file read or written
};

struct CatalogueStep {
  StepFile first;
  StepFile second = {};              // a pair: passed after the first, under the same step
  StepPass pass = StepPass::Plain;
  rt::Key identifierKey = {};        // the chunked passes' key
  bool eachFileAdvances = false;     // the whole-run bar advances after each file, not once per step
  bool fileBarAdvances = true;       // PERCENTCOMPLETE2 advances per record
};

// The steps in their order, the company options buffer last.
std::span<const CatalogueStep> accountCatalogue();

// The files of the exclusive-access test in their order, with the name the message gives.
struct AccessFile {
  const rt::FileDecl* file;
  std::string_view name;
};
std::span<const AccessFile> accessTestFiles();

// Every data file the catalogue rewrites (the files the run's transaction logs out).
std::span<const rt::FileDecl* const> catalogueFiles();

inline constexpr int kChunkRecords = 5000;
// The constant of the whole-run step: 100 / ((GLTRANS + PRDETAIL records) / 5000 + 65).
inline constexpr int kWholeRunSteps = 65;

}  // namespace kesm2
