// The one pass routine of the account rewrite catalogue and the run's transaction.
#include "kesm2/setup/structure/account_rewrite.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "kesm2/setup/structure/account_catalogue.h"
#include "kesm2/setup/structure/rewrite_pass.h"
#include "kesm2/setup/structure/structure_rewrite.h"
#include "kesm2/setup/structure/view_filters.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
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
  BoundRowTest when;
};

std::vector<BoundField> bindFields(const rt::RecordLayout& layout, std::span<const AccountField> fields,
                                   std::string_view file) {
  std::vector<BoundField> bound;
  for (const AccountField& f : fields)
    bound.push_back({&catalogueTextField(layout, f.name, f.offset, f.width, file), f.width, f.test,
                     bindRowTest(layout, f.when, file)});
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

// The fields a pass reads: the account fields and those of its row rule. The records are read with only
// these (the rest of a ledger line is never needed), and PUT rewrites only the fields that changed.
std::vector<int> fieldsRead(const rt::RecordLayout& layout, const std::vector<BoundField>& fields, const RowFields& rows) {
  std::vector<int> read;
  auto add = [&](const rt::FieldInfo* info) {
    if (!info) return;
    const int index = fieldIndex(layout, *info);
    if (std::find(read.begin(), read.end(), index) == read.end()) read.push_back(index);
  };
  for (const BoundField& b : fields) {
    add(b.info);
    add(b.when.field);
  }
  add(rows.companyCode);
  add(rows.detailType);
  add(rows.lineText);
  return read;
}

class Run {
 public:
  Run(const AccountLengthening& rule, std::string_view companyCode, const ViewFiltersAtStart& views,
      LengtheningProgress& progress)
      : rule_(rule), company_(rt::clipView(companyCode)), views_(views), progress_(progress) {}

  bool step(const CatalogueStep& s);
  const std::string& error() const { return error_; }
  long long lengthened() const { return lengthened_; }

 private:
  bool passFile(const StepFile& f, const CatalogueStep& s);
  bool passChunked(const StepFile& f, const CatalogueStep& s);
  bool passBuffer(const StepFile& f);
  // The views' filter elements on accounts, counted with the account fields.
  bool passViews(const StepFile& f);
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
  const ViewFiltersAtStart& views_;
  LengtheningProgress& progress_;
  std::string error_;
  long long lengthened_ = 0;  // account fields converted so far
};

bool Run::convert(const StepFile& f, const std::vector<BoundField>& fields, const RowFields& rows, void* record) {
  if (rows.companyCode && (company_.empty() || rt::clipView(fieldText(*rows.companyCode, record)) != company_))
    return false;
  bool changed = false;
  std::string oldAccount;
  for (const BoundField& b : fields) {
    if (!b.when.holds(record)) continue;
    const std::string_view value = fieldText(*b.info, record);
    std::optional<std::string> lengthened = lengthenedField(value, b.width, b.test, rule_);
    if (!lengthened) continue;
    if (oldAccount.empty()) oldAccount = std::string(rt::clipView(value));
    setFieldText(*b.info, record, *lengthened);
    changed = true;
    ++lengthened_;
  }
  if (changed && rows.detailType && rt::clipView(fieldText(*rows.detailType, record)) == kLedgerLine) {
    const std::string number(rt::clipView(fieldText(*fields.front().info, record)));
    if (f.rows == RowRule::LedgerLineAccount) {
      setFieldText(*rows.lineText, record, number);
    } else {
      // The description is the account's under its old number: the chart is converted later in the run.
      rt::CLEAR(GLMASTER_DECL);
      GLM.AccountNumber = oldAccount;
      rt::GET(GLM_Key::KeyAccount);
      const std::string description = rt::ErrorCode() == 0 ? GLM.Description.str() : std::string(40, ' ');
      setFieldText(*rows.lineText, record, "Account   " + number + "   " + description);
    }
  }
  return changed;
}

bool Run::passFile(const StepFile& f, const CatalogueStep& s) {
  const std::vector<BoundField> fields = bindFields(f.file->layout, f.fields, f.display);
  const RowFields rows = rowFields(f);
  progress_.fileName = std::string(f.display);
  progress_.file = 0;
  const long long records = rt::RECORDS(*f.file);
  if (rt::ErrorCode()) return fail("Reading", *f.file);
  const double fileStep = records > 0 ? 100.0 / static_cast<double>(records) : 0;
  progress_.redisplay();
  const std::string name = rt::fileDisplayName(*f.file);
  RecordPass pass{f.file, name, "Converting", fieldsRead(f.file->layout, fields, rows)};
  if (s.fileBarAdvances)
    pass.onRead = [&](long long) {
      progress_.file += fileStep;
      progress_.redisplay();
    };
  pass.rewrite = [&](void* record) { return convert(f, fields, rows, record); };
  error_ = passRecords(pass).message;
  return error_.empty();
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
  // One transaction holds the whole run, so the chunks keep only their order and their progress: each
  // ends with its 5000th record and the next begins at the following identifier.
  const std::string name = rt::fileDisplayName(*f.file);
  RecordPass pass{f.file, name, "Converting", fieldsRead(f.file->layout, fields, rows), s.identifierKey};
  pass.onRead = [&](long long read) {
    progress_.file += fileStep;
    progress_.chunk += chunkStep;
    progress_.redisplay();
    if (read % kChunkRecords == 0) {
      progress_.chunk = 0;
      advanceWhole();
    }
  };
  pass.rewrite = [&](void* record) { return convert(f, fields, rows, record); };
  error_ = passRecords(pass).message;
  if (!error_.empty()) return false;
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

bool Run::passViews(const StepFile& f) {
  progress_.fileName = std::string(f.display);
  progress_.redisplay();
  error_ = lengthenViewFilters(rule_, views_, lengthened_).message;
  return error_.empty();
}

bool Run::step(const CatalogueStep& s) {
  switch (s.pass) {
    case StepPass::Buffer:
      passBuffer(s.first);
      advanceWhole();
      return true;
    case StepPass::Views:
      if (!passViews(s.first)) return false;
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

// The run lengthens accounts of the digits the caller read. Once the record holds other digits, another
// window has changed them since: a second pass would add the digits again. (The record written since the
// caller's buffer was read has refused the run when it began; a buffer read elsewhere has only its digits
// to go by.)
std::optional<LengtheningResult> digitsMoved(const AccountLengthening& rule, const SYSTEMS_Record& stored) {
  const std::array<int, 3> now{stored.Segment1Digits, stored.Segment2Digits, stored.Segment3Digits};
  if (rule.segmentsRead != std::array<int, 3>{} && now != rule.segmentsRead)
    return LengtheningResult{LengtheningResult::NothingToLengthen, AccountDigitsMovedText(now, rule.segmentsRead)};
  return std::nullopt;
}

std::optional<LengtheningResult> staleCaller(const AccountLengthening& rule) {
  SYSTEMS_Record stored;
  const CompanyRecord company = readCompanyRecordInto(stored);
  if (company.failed()) return LengtheningResult{LengtheningResult::Failed, company.message};
  return company.found() ? digitsMoved(rule, stored) : std::nullopt;
}

}  // namespace

std::string AccountDigitsMovedText(const std::array<int, 3>& now, const std::array<int, 3>& read) {
  auto digits = [](const std::array<int, 3>& d) {
    return std::to_string(d[0]) + ", " + std::to_string(d[1]) + " and " + std::to_string(d[2]);
  };
  return "The company's settings now give the account segments " + digits(now) + " digits, not the " + digits(read) +
         " this change was asked from: another window has changed them since." + std::string(kNothingChanged);
}

std::string NothingLengthenedText(int oldLength) {
  return "No account field holds an account number of " + std::to_string(oldLength) +
         " digits, so no account number was lengthened." + std::string(kNothingChanged);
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
  return rt::sub(COM.Name.view(), 1, 5);
}

LengtheningResult rewriteAccounts(const AccountLengthening& rule, std::string_view companyCode,
                                  LengtheningProgress& progress) {
  const StructureRewrite rewrite;
  if (std::optional<LengtheningResult> stale = staleCaller(rule)) return *stale;
  const long long chunked = rt::RECORDS(GLTRANS_DECL) + rt::RECORDS(PRDETAIL_DECL);
  progress.whole = 0;
  progress.wholeStep = 100.0 / (static_cast<double>(chunked) / kChunkRecords + kWholeRunSteps);
  ViewFiltersAtStart views;
  if (const rt::Status read = views.read(); !read.ok()) return {LengtheningResult::Failed, read.message};
  Run run(rule, companyCode, views, progress);
  for (const CatalogueStep& s : accountCatalogue())
    if (!run.step(s)) return {LengtheningResult::Failed, run.error()};
  // No account of the old length anywhere: the digits the data set holds are not the ones the run was
  // told of, and changing only the company's digit settings would make every account unreadable.
  if (run.lengthened() == 0)
    return {LengtheningResult::NothingToLengthen, NothingLengthenedText(rule.oldLength)};
  if (const rt::Status written = writeCompanyRecord(); !written.ok()) return {LengtheningResult::Failed, written.message};
  return {LengtheningResult::Done, "", run.lengthened()};
}

// The fields of the company record a lengthening takes: the segment digits it lengthens from, and every
// default account it converts in the buffer (the catalogue's step of the company options).
const std::vector<std::string_view>& lengtheningTakes() {
  static const std::vector<std::string_view> fields = [] {
    std::vector<std::string_view> names{"Segment1Digits", "Segment2Digits", "Segment3Digits"};
    for (const CatalogueStep& s : accountCatalogue())
      if (s.pass == StepPass::Buffer)
        for (const AccountField& f : s.first.fields)
          names.push_back(catalogueTextField(SYSTEMS_DECL.layout, f.name, f.offset, f.width, "Systems").name);
    return names;
  }();
  return fields;
}

LengtheningResult lengthenAccounts(const AccountLengthening& rule, std::string_view companyCode,
                                   LengtheningProgress& progress) {
  // The store's transaction spans the whole data set: logging out the first file locks every file of the
  // run, and a refusal is the refusal of the first file the exclusive-access test names.
  const AccessFile& first = accessTestFiles().front();
  const CompanyWrite write = beginCompanyWrite({first.file}, CompanyWriteOf::OtherRecords, lengtheningTakes());
  switch (write.result) {
    case CompanyWrite::Result::Begun:
      break;
    case CompanyWrite::Result::Locked:
      return {LengtheningResult::Refused, std::string(first.name)};
    case CompanyWrite::Result::Changed:
      // The record written since the buffer was read: its accounts may have the new length already.
      if (std::optional<LengtheningResult> moved = write.onFile ? digitsMoved(rule, write.stored) : std::nullopt) return *moved;
      return {LengtheningResult::NothingToLengthen, write.message + std::string(kNothingChanged)};
    case CompanyWrite::Result::NotRead:
      return {LengtheningResult::NothingToLengthen, write.message + std::string(kNothingChanged)};
    case CompanyWrite::Result::Failed:
      return {LengtheningResult::Failed, write.message};
  }
  // Nothing written: the caller's options stay as it handed them over, read from the same record.
  KeptCompanyBuffer callers;
  LengtheningResult result = rewriteAccounts(rule, companyCode, progress);
  if (result.outcome == LengtheningResult::Done) {
    rt::COMMIT();
    if (rt::ErrorCode()) result = {LengtheningResult::Failed, rt::fileErrorMessage("Committing", SYSTEMS_DECL)};
  } else {
    rt::ROLLBACK();
  }
  if (result.outcome == LengtheningResult::Done) callers.keep();
  return result;
}

}  // namespace kesm2
