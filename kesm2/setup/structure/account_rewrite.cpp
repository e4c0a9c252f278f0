// The one pass routine of the account rewrite catalogue and the run's transaction.
#include "kesm2/setup/structure/account_rewrite.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "kesm2/setup/structure/account_catalogue.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

using namespace kesdata;

constexpr std::string_view kLedgerLine = "G/L Account";

// A catalogue field found in its file's declaration.
struct BoundField {
  const rt::FieldInfo* info;
  int width;
  FieldTest test;
};

std::vector<BoundField> bindFields(const rt::RecordLayout& layout, std::span<const AccountField> fields,
                                   std::string_view file) {
  std::vector<BoundField> bound;
  for (const AccountField& f : fields) {
    const int index = f.name.empty() ? fieldAtPackedOffset(layout, static_cast<std::size_t>(f.offset))
                                     : layout.indexOf(f.name);
    const rt::FieldInfo* info = index < 0 ? nullptr : &layout.fields()[static_cast<std::size_t>(index)];
    // The catalogue and the declarations are both data of this program: a field that is not where the
    // catalogue says is a fault of the program, found by the catalogue's tests.
    if (!info || info->type != rt::TypeCode::STRING || info->width != f.width || info->dims != 0)
      throw std::logic_error("the account field " + (f.name.empty() ? "at offset " + std::to_string(f.offset)
                                                                       : std::string(f.name)) +
                             " of " + std::string(file) + " is not a text field of its width");
    bound.push_back({info, f.width, f.test});
  }
  return bound;
}

// The fields of the company-code and G/L-line rules, by their place in the records.
struct RowFields {
  const rt::FieldInfo* companyCode = nullptr;
  const rt::FieldInfo* detailType = nullptr;
  const rt::FieldInfo* lineText = nullptr;
};

const rt::FieldInfo& fieldAt(const rt::RecordLayout& layout, std::size_t offset) {
  const int index = fieldAtPackedOffset(layout, offset);
  if (index < 0) throw std::logic_error("no field at offset " + std::to_string(offset));
  return layout.fields()[static_cast<std::size_t>(index)];
}

RowFields rowFields(const StepFile& f) {
  RowFields r;
  switch (f.rows) {
    case RowRule::Every: break;
    case RowRule::CurrentCompany: r.companyCode = f.file->layout.find("CompanyCode"); break;
    case RowRule::LedgerLineAccount:
    case RowRule::LedgerLineCaption:
      r.detailType = &fieldAt(f.file->layout, 20);
      r.lineText = &fieldAt(f.file->layout, 89);
      break;
  }
  return r;
}

std::string_view textOf(const rt::FieldInfo& f, const void* record) {
  // A STRING field of a record struct is its characters, padded with blanks (rt::Str).
  return {static_cast<const char*>(record) + f.offset, static_cast<std::size_t>(f.width)};
}

void setText(const rt::FieldInfo& f, void* record, std::string_view value) {
  rt::FieldRef(f, record).setText(value);
}

// The fields a pass reads: the account fields and those of its row rule. The records are read with only
// these (the rest of a ledger line is never needed), and PUT rewrites only the fields that changed.
std::vector<int> fieldsRead(const rt::RecordLayout& layout, const std::vector<BoundField>& fields, const RowFields& rows) {
  std::vector<int> read;
  auto add = [&](const rt::FieldInfo* info) {
    if (info) read.push_back(static_cast<int>(info - layout.fields().data()));
  };
  for (const BoundField& b : fields) add(b.info);
  add(rows.companyCode);
  add(rows.detailType);
  add(rows.lineText);
  return read;
}

// Reads of the file fill only the pass's fields while it lives.
class FieldsRead {
 public:
  FieldsRead(const rt::FileDecl& file, const std::vector<int>& fields) : file_(file) { rt::readOnlyFields(file_, fields); }
  ~FieldsRead() { rt::readOnlyFields(file_, {}); }
  FieldsRead(const FieldsRead&) = delete;
  FieldsRead& operator=(const FieldsRead&) = delete;

 private:
  const rt::FileDecl& file_;
};

class Run {
 public:
  Run(const AccountLengthening& rule, std::string_view companyCode, LengtheningProgress& progress)
      : rule_(rule), company_(rt::clipView(companyCode)), progress_(progress) {}

  bool step(const CatalogueStep& s);
  const std::string& error() const { return error_; }
  long long lengthened() const { return lengthened_; }

 private:
  bool passFile(const StepFile& f, const CatalogueStep& s);
  bool passChunked(const StepFile& f, const CatalogueStep& s);
  bool passBuffer(const StepFile& f);
  // Converts the record's account fields in the buffer; true when one changed.
  bool convert(const StepFile& f, const std::vector<BoundField>& fields, const RowFields& rows, void* record);
  bool fail(std::string_view operation, const rt::FileDecl& file) {
    error_ = rt::fileErrorMessage(operation, file);
    return false;
  }
  void advanceWhole() {
    progress_.whole += progress_.wholeStep;
    progress_.redisplay();
  }

  const AccountLengthening& rule_;
  std::string_view company_;
  LengtheningProgress& progress_;
  std::string error_;
  long long lengthened_ = 0;  // account fields converted so far
};

bool Run::convert(const StepFile& f, const std::vector<BoundField>& fields, const RowFields& rows, void* record) {
  if (rows.companyCode && (company_.empty() || rt::clipView(textOf(*rows.companyCode, record)) != company_))
    return false;
  bool changed = false;
  std::string oldAccount;
  for (const BoundField& b : fields) {
    const std::string_view value = textOf(*b.info, record);
    std::optional<std::string> lengthened = lengthenedField(value, b.width, b.test, rule_);
    if (!lengthened) continue;
    if (oldAccount.empty()) oldAccount = std::string(rt::clipView(value));
    setText(*b.info, record, *lengthened);
    changed = true;
    ++lengthened_;
  }
  if (changed && rows.detailType && rt::clipView(textOf(*rows.detailType, record)) == kLedgerLine) {
    const std::string number(rt::clipView(textOf(*fields.front().info, record)));
    if (f.rows == RowRule::LedgerLineAccount) {
      setText(*rows.lineText, record, number);
    } else {
      // The description is the account's under its old number: the chart is converted later in the run.
      rt::CLEAR(GLMASTER_DECL);
      GLM.AccountNumber = oldAccount;
      rt::GET(GLM_Key::KeyAccount);
      const std::string description = rt::ErrorCode() == 0 ? GLM.Description.str() : std::string(40, ' ');
      setText(*rows.lineText, record, "Account   " + number + "   " + description);
    }
  }
  return changed;
}

bool Run::passFile(const StepFile& f, const CatalogueStep& s) {
  static_cast<void>(s);
  const std::vector<BoundField> fields = bindFields(f.file->layout, f.fields, f.display);
  const RowFields rows = rowFields(f);
  progress_.fileName = std::string(f.display);
  progress_.file = 0;
  const long long records = rt::RECORDS(*f.file);
  if (rt::ErrorCode()) return fail("Reading", *f.file);
  const double fileStep = records > 0 ? 100.0 / static_cast<double>(records) : 0;
  progress_.redisplay();
  void* record = f.file->buffer();
  rt::CLEAR(*f.file);
  const FieldsRead narrow(*f.file, fieldsRead(f.file->layout, fields, rows));
  rt::Scan scan(*f.file);
  while (scan.next()) {
    if (s.fileBarAdvances) {
      progress_.file += fileStep;
      progress_.redisplay();
    }
    if (!convert(f, fields, rows, record)) continue;
    rt::PUT(*f.file);
    if (rt::ErrorCode()) return fail("Converting", *f.file);
  }
  if (scan.failed()) return fail("Reading", *f.file);
  return true;
}

bool Run::passChunked(const StepFile& f, const CatalogueStep& s) {
  const std::vector<BoundField> fields = bindFields(f.file->layout, f.fields, f.display);
  const RowFields rows = rowFields(f);
  progress_.fileName = std::string(f.display);
  const long long records = rt::RECORDS(*f.file);
  if (rt::ErrorCode()) return fail("Reading", *f.file);
  if (records == 0) return true;
  progress_.chunkShown = true;
  progress_.file = 0;
  progress_.chunk = 0;
  progress_.redisplay();
  const double fileStep = 100.0 / static_cast<double>(records);
  const double chunkStep = 100.0 / kChunkRecords;
  void* record = f.file->buffer();
  // One transaction holds the whole run, so the chunks keep only their order and their progress: each
  // ends after its 5000th record and the next begins at the following identifier.
  rt::CLEAR(*f.file);
  const FieldsRead narrow(*f.file, fieldsRead(f.file->layout, fields, rows));
  rt::Scan scan(s.identifierKey);
  int inChunk = 0;
  while (scan.next()) {
    progress_.file += fileStep;
    progress_.chunk += chunkStep;
    progress_.redisplay();
    if (convert(f, fields, rows, record)) {
      rt::PUT(*f.file);
      if (rt::ErrorCode()) return fail("Converting", *f.file);
    }
    if (++inChunk == kChunkRecords) {
      inChunk = 0;
      progress_.chunk = 0;
      advanceWhole();
    }
  }
  if (scan.failed()) return fail("Reading", *f.file);
  progress_.chunkShown = false;
  progress_.redisplay();
  return true;
}

bool Run::passBuffer(const StepFile& f) {
  const std::vector<BoundField> fields = bindFields(SYSTEMS_DECL.layout, f.fields, f.display);
  progress_.fileName = std::string(f.display);
  progress_.redisplay();
  convert(f, fields, RowFields{}, SYSTEMS_DECL.buffer());
  return true;
}

bool Run::step(const CatalogueStep& s) {
  switch (s.pass) {
    case StepPass::Buffer:
      passBuffer(s.first);
      advanceWhole();
      return true;
    case StepPass::Chunked:
      return passChunked(s.first, s);
    case StepPass::Plain:
      break;
  }
  for (const StepFile* f : {&s.first, &s.second}) {
    if (!f->file) continue;
    if (!passFile(*f, s)) return false;
    if (s.eachFileAdvances) advanceWhole();
  }
  if (!s.eachFileAdvances) advanceWhole();
  return true;
}

// Writes the calling thread's SYSTEMS buffer as the first record of SYSTEMS, or adds it to an empty file.
bool writeCompanyOptions(std::string& error) {
  const SYSTEMS_Record wanted = SYS;
  const CompanyRecord company = readCompanyRecord();
  if (company.failed()) {
    error = company.message;
    SYS = wanted;
    return false;
  }
  const SYSTEMS_Record stored = SYS;
  SYS = wanted;
  if (company.found()) {
    // The record keeps its own identity: the buffer may come from a window that primed it.
    SYS.RecordNo = stored.RecordNo;
    rt::PUT(SYSTEMS_DECL);
  } else {
    rt::ADD(SYSTEMS_DECL);
  }
  if (rt::ErrorCode()) {
    error = rt::fileErrorMessage(company.found() ? "Saving" : "Inserting", SYSTEMS_DECL);
    SYS = wanted;
    return false;
  }
  return true;
}

}  // namespace

std::string NothingLengthenedText(int oldLength) {
  return "No account field holds an account number of " + std::to_string(oldLength) +
         " digits, so no account number was lengthened.||Nothing has been changed.";
}

std::string LengthenedCountText(long long fields) {
  return "Account Numbers have been successfully updated.|" + std::to_string(fields) +
         (fields == 1 ? " account field was lengthened." : " account fields were lengthened.");
}

std::span<const rt::FileDecl* const> lengtheningFiles() {
  static const std::vector<const rt::FileDecl*> files = [] {
    std::vector<const rt::FileDecl*> list(catalogueFiles().begin(), catalogueFiles().end());
    for (const rt::FileDecl* more : {&COMPANY_DECL, &SYSTEMS_DECL})
      if (std::find(list.begin(), list.end(), more) == list.end()) list.push_back(more);
    return list;
  }();
  return files;
}

std::string currentCompanyCode() {
  rt::CLEAR(COMPANY_DECL);
  COM.DataPath = DATAPATH.view();
  rt::GET(COM_Key::KeyDataPath);
  if (rt::ErrorCode()) return {};
  return std::string(COM.Name.view().substr(0, 5));
}

LengtheningResult rewriteAccounts(const AccountLengthening& rule, std::string_view companyCode,
                                  LengtheningProgress& progress) {
  const long long chunked = rt::RECORDS(GLTRANS_DECL) + rt::RECORDS(PRDETAIL_DECL);
  progress.whole = 0;
  progress.wholeStep = 100.0 / (static_cast<double>(chunked) / kChunkRecords + kWholeRunSteps);
  Run run(rule, companyCode, progress);
  for (const CatalogueStep& s : accountCatalogue())
    if (!run.step(s)) return {LengtheningResult::Failed, run.error()};
  // No account of the old length anywhere: the digits the data set holds are not the ones the run was
  // told of, and changing only the company's digit settings would make every account unreadable.
  if (run.lengthened() == 0)
    return {LengtheningResult::NothingToLengthen, NothingLengthenedText(rule.oldLength)};
  std::string error;
  if (!writeCompanyOptions(error)) return {LengtheningResult::Failed, error};
  return {LengtheningResult::Done, "", run.lengthened()};
}

LengtheningResult lengthenAccounts(const AccountLengthening& rule, std::string_view companyCode,
                                   LengtheningProgress& progress) {
  // The store's transaction spans the whole data set: logging out the first file locks every file of the
  // run, and a refusal is the refusal of the first file the exclusive-access test names.
  const AccessFile& first = accessTestFiles().front();
  rt::LOGOUT(5, {first.file});
  if (rt::ErrorCode()) return {LengtheningResult::Refused, std::string(first.name)};
  const SYSTEMS_Record callersOptions = SYS;
  LengtheningResult result = rewriteAccounts(rule, companyCode, progress);
  if (result.outcome == LengtheningResult::Done) {
    rt::COMMIT();
    if (rt::ErrorCode()) result = {LengtheningResult::Failed, rt::fileErrorMessage("Committing", SYSTEMS_DECL)};
  } else {
    rt::ROLLBACK();
  }
  // Nothing was written: the caller's options stay as it handed them over.
  if (result.outcome != LengtheningResult::Done) SYS = callersOptions;
  return result;
}

}  // namespace kesm2
