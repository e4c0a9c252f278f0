// The structure utilities' rewrite catalogues, as data: every place where the company's data holds a
// general-ledger account number, a job number or a cost code, in the order the account-number lengthening
// and the job-number and cost-code lengthening pass them. The lengthenings (kesm2/setup/structure) run
// them; the references between files (references.h) take from them the fields that name a job, a cost code
// or an account, so that the two never disagree on where those are held.
//
// A catalogue field is named, or given by its byte offset in the packed record (name blank): it must be a
// text field of the catalogue's width (catalogueTextField; a field that is not there is a fault of this
// program, thrown as std::logic_error and found by the catalogues' tests).
#pragma once
#include <span>
#include <string_view>

#include "platform/runtime/store/filedecl.h"

namespace kesdata {

// A row condition of a catalogue: the field holds this text (without trailing blanks). A blank field: every
// row.
struct RowTest {
  std::string_view field = {};
  std::string_view equals = {};
};

const rt::FieldInfo& catalogueTextField(const rt::RecordLayout& layout, std::string_view name, int offset, int width,
                                        std::string_view file);

// ---- The account rewrite catalogue.

// How an account field is tested besides its length: an option that may hold a cost code with its cost-type
// letter (the character after COSTCODELEN digits is one of L M S E G B), or one that may hold "Distribute".
enum class FieldTest { None, CostCode, Distribute };

// An account field: by name in the declaration, or (name blank) by its byte offset in the record. A field
// with a row condition holds an account only in the rows that meet it (an attachment's owner ID is an
// account only when its owner is one). A bound of a report's range names no account on file.
struct AccountField {
  std::string_view name;
  int offset = -1;
  int width = 12;
  FieldTest test = FieldTest::None;
  RowTest when = {};
  bool bound = false;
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
  Views,       // the report writer's views: their filter elements, and the filter text built from them
};

struct CatalogueStep {
  StepFile first;
  StepFile second = {};              // a pair: passed after the first, under the same step
  StepPass pass = StepPass::Plain;
  rt::Key identifierKey = {};        // the chunked passes' key
  bool eachFileAdvances = false;     // the whole-run bar advances after each file, not once per step
  bool fileBarAdvances = true;       // PERCENTCOMPLETE2 advances per record
};

// The steps in their order: the suite's files (the inventory tickets' batch files beside the tickets'), then
// the ledger's archive, the accounts of lists of values and the report writer's views (once those lists are
// lengthened), the company options buffer last.
std::span<const CatalogueStep> accountCatalogue();

// The files of the exclusive-access test in their order, with the name the message gives.
struct AccessFile {
  const rt::FileDecl* file;
  std::string_view name;
};
std::span<const AccessFile> accessTestFiles();

// Every data file the catalogue rewrites (the files the run's transaction logs out).
std::span<const rt::FileDecl* const> catalogueFiles();

// ---- The job rewrite catalogue.

// How a job or cost-code field is held, and so lengthened.
enum class JobRule {
  Job,            // J: a job number of the old length
  PlainCode,      // C: a ten-character cost code of the old length
  TypedCode,      // T: a cost code followed by its cost-type letter
  WholeCode,      // P: a cost code in a fourteen-character field, added behind the whole value
  MixedCode,      // M: a plain cost code or a typed one
  LedgerCode,     // G: the transaction files' cost code; "0000000000" stays
  PayrollCode,    // W: the payroll detail's cost code, its characters 11 to 14 kept
  SettingCode,    // S: a company setting holding "Distribute", an account or a typed cost code
  DefaultJob,     // the purchase order's default job: a job number of the old length, as rule J
};

// A job or cost-code field: by name in the declaration, or (name blank) by its byte offset in the record.
// A range names its to bound in `to`: a job range takes rule Q, a cost-code range rule R. A bound of a
// report's range (here or in `to`) names no record on file. A typed cost code is a cost line's entry mask,
// of the job the record holds beside it; `anyJob` marks one that a cost line of any job may hold (the
// record holds no job it must be of: a submittal package's cost code is checked against every job's lines).
struct JobField {
  std::string_view name;
  int offset = -1;
  int width = 10;
  JobRule rule = JobRule::Job;
  RowTest when = {};
  std::string_view to = {};
  bool bound = false;
  bool anyJob = false;
  // A link of the cost-code dictionary to an outside estimating code: lengthened with the dictionary, but
  // naming no record a delete must keep (the link outlives the code it was made for).
  bool link = false;
};

struct JobEntryFile {
  const rt::FileDecl* file = nullptr;
  std::span<const JobField> fields = {};
};

struct JobEntry {
  std::string_view label;            // FILENAME while the entry runs, and the name its failures give
  JobEntryFile first;
  JobEntryFile second = {};          // passed after the first, under the same label
  bool writesEvery = false;          // every record is written, changed or not
  // The field of the combined job-cost key: when set, the entry mask and the key are rebuilt from the
  // record's job, cost code, type and group on every record written.
  std::string_view keyField = {};
  bool progressPerThousand = false;  // a step per 1000 records of the first file instead of one at the end
  bool onlyWithCodes = false;        // passed only when cost codes are lengthened
  bool settings = false;             // the company's distribution settings (`settingFields`), nothing written
  bool views = false;                // the report writer's views (StepPass::Views), its files those they are kept in
};

// The entries in run order: the 57 of the suite's files, the project documents' (phone calls, submittal
// packages, RFIs, punch-list items), then the suite's files that hold a cost code the 57 leave (receivables
// lines, inventory items, the dictionary's links), and the report writer's views last, once the list values
// of their filter elements are lengthened.
std::span<const JobEntry> jobCatalogue();
// The fifteen distribution settings of SYSTEMS in conversion order (rule S).
std::span<const JobField> settingFields();
// The files of the run's transaction, in the order the run names them: the 58 of the suite's entries, then
// those of the entries after them.
std::span<const rt::FileDecl* const> jobTransactionFiles();

}  // namespace kesdata
