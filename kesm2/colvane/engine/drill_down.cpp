// The drill-down: the row's key text back into a key, the record read, the module's procedure called.
#include "kesm2/colvane/engine/drill_down.h"

#include <cctype>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/result_commands.h"
#include "kesm2/colvane/engine/result_list.h"
#include "kesm2/colvane/library/view_rights.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/record_rights.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

// The leading number of a text ("12", "-3", "12AND" gives 12); 0 when it starts with none.
rt::Decimal leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t end = i;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
  auto value = rt::Decimal::parse(text.substr(i, end - i));
  return value ? *value : rt::Decimal();
}

// The pieces of a key text split at its first two blanks.
struct KeyText {
  std::string whole, beforeBlank, betweenBlanks, afterBlank, afterSecondBlank;
  explicit KeyText(std::string text) : whole(std::move(text)) {
    const std::size_t first = whole.find(' ');
    beforeBlank = whole.substr(0, first);
    if (first == std::string::npos) return;
    afterBlank = whole.substr(first + 1);
    const std::size_t second = whole.find(' ', first + 1);
    betweenBlanks = whole.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) afterSecondBlank = whole.substr(second + 1);
  }
};

bool numeric(KeyValue v) { return v != KeyValue::Text && v != KeyValue::TextAfterBlank && v != KeyValue::TextAfterSecondBlank; }

// Fills the key fields of one read into the file's buffer; false when a field is not in the file.
bool fillKey(const rt::FileDecl& file, std::span<const KeyPart> parts, std::string_view keyText) {
  for (const KeyPart& part : parts) {
    if (part.field == nullptr) break;
    const int index = file.layout.indexOf(part.field);
    if (index < 0) return false;
    rt::FieldRef field = file.fieldRef(index);
    const std::string value = keyPartValue(part, keyText, kesdata::CRH.EarningsYear.value());
    if (numeric(part.value)) field.setNumber(rt::Decimal::parse(value).value_or(rt::Decimal()));
    else field.setText(value);
  }
  return true;
}

// Reads one record by its key; false when the file, its key or the record is not there.
bool readRecord(const RecordRead& read, std::string_view key) {
  const rt::FileDecl* file = kesdata::findFile(read.file);
  if (file == nullptr) return false;
  const rt::Key k = rt::keyOf(*file, read.key);
  if (!k.valid()) return false;
  rt::CLEAR(*file);
  if (!fillKey(*file, read.parts, key)) return false;
  rt::GET(k);
  return rt::ErrorCode() == 0;
}

// REPORTFILTER as it was, whatever the drill-down and the called procedure did to it.
struct KeepReportFilter {
  std::string kept{rt::sub(kesdata::REPORTFILTER.view(), 1, 32)};
  KeepReportFilter() = default;
  KeepReportFilter(const KeepReportFilter&) = delete;
  KeepReportFilter& operator=(const KeepReportFilter&) = delete;
  ~KeepReportFilter() { kesdata::REPORTFILTER = kept; }
};

// The files a drill-down reads, open for the read and the call.
std::vector<const rt::FileDecl*> filesOf(const DrillDownEntry& entry) {
  std::vector<const rt::FileDecl*> files;
  if (const rt::FileDecl* f = kesdata::findFile(entry.record.file)) files.push_back(f);
  for (const RecordRead& r : entry.alsoRead)
    if (r.file != nullptr)
      if (const rt::FileDecl* f = kesdata::findFile(r.file)) files.push_back(f);
  return files;
}

}  // namespace

std::string keyPartValue(const KeyPart& part, std::string_view keyText, const rt::Decimal& earningsYear) {
  const KeyText key{std::string(keyText)};
  const auto length = static_cast<std::size_t>(part.length);
  switch (part.value) {
    case KeyValue::Text: return key.whole;
    case KeyValue::Number: return leadingNumber(key.whole).toString();
    case KeyValue::NumberBeforeBlank: return leadingNumber(key.beforeBlank).toString();
    case KeyValue::NumberBetweenBlanks: return leadingNumber(key.betweenBlanks).toString();
    case KeyValue::TextAfterBlank: return rt::sub(key.afterBlank, 1, static_cast<long>(length));
    case KeyValue::TextAfterSecondBlank: return rt::sub(key.afterSecondBlank, 1, static_cast<long>(length));
    case KeyValue::EarningsYear: return earningsYear.toString();
  }
  return "";
}

rt::Decimal filterFiscalPeriod(std::string_view filter, unsigned long current) {
  const std::string upper = rt::upper(filter);
  std::size_t p = upper.find("{FISCAL PERIOD}=");
  if (p == std::string::npos) p = upper.find("{FISCAL PERIOD} =");
  if (p == std::string::npos) return rt::Decimal(static_cast<long long>(current));
  // From the condition, 26 characters: past the "=", the value up to a blank at least three places on.
  std::string text;
  std::size_t equals = std::string::npos;
  for (std::size_t i = p; i <= p + 25 && i < upper.size(); ++i) {
    const char c = upper[i];
    if (equals == std::string::npos) {
      if (c == '=') equals = i;
      continue;
    }
    text = rt::clip(text) + c;
    if (text.size() > 32) text.resize(32);
    if (c == ' ' && i >= equals + 3) break;
  }
  return leadingNumber(rt::clip(text));
}

void drillDown(ViewContext& ctx) {
  if (ctx.window == nullptr) return;
  const int selected = ctx.window->control(kListControl).selected;
  if (selected > 0) drillDownRow(static_cast<std::size_t>(selected));
}

void drillDownRow(std::size_t row) {
  KeepReportFilter keep;
  auto& data = rw().DataQueue;
  if (row == 0 || row > data.records()) return;
  const ReportTypeDescriptor* type = reportTypeByName(keep.kept);
  const DrillDownEntry* entry = type ? type->drillDown : nullptr;
  if (entry == nullptr) return;  // a report type whose rows open nothing
  const std::string key = data.row(row).DQRecordID.clip();
  std::vector<std::unique_ptr<abc::FilesInUse>> files;
  for (const rt::FileDecl* f : filesOf(*entry)) files.push_back(std::make_unique<abc::FilesInUse>(std::initializer_list<const rt::FileDecl*>{f}));
  if (entry->fromColvane) kesdata::REPORTFILTER = "From Colvane";
  if (!readRecord(entry->record, key)) {
    // The totals row opens nothing; a row whose record another station deleted since the build says so.
    if (!rt::clip(key).empty() && rt::ErrorCode() == rt::kRecordNotFound)
      abc::ErrorsInForce().ThrowFile(abc::MsgRecordGone, entry->record.file);
    return;
  }
  for (const RecordRead& also : entry->alsoRead)
    if (also.file != nullptr) readRecord(also, key);
  kesdata::GLOBALREQUEST = static_cast<rt::Byte>(entry->request);
  if (entry->fiscalPeriod) {
    kesdata::REPORTFILTER = "From Colvane";
    kesdata::DECIMALVARIABLE = filterFiscalPeriod(rw().LocalFilter.clip(), kesdata::CURRENTFISCALPERIOD);
  }
  // The view lists the row's record: for a user who may run the view, the form opens it from the view
  // (platform/kesdata/record_rights.h says which records that lets the user look at).
  std::optional<kesdata::OpenedFromView> fromView;
  if (CheckReportTypeAccess(keep.kept)) fromView.emplace(*kesdata::findFile(entry->record.file));
  abc::callExport(std::string(entry->procedure) + "@F");
}

}  // namespace kesm2
