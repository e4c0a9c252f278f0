// The table of globals that mirror the company record, and its three readers (company_globals.h).
#include "platform/kesdata/company_globals.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/kesdata/globals.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"

namespace kesdata {

namespace {

// How a global takes its field: as it is, or the country byte as the country's name.
enum class Take { Value, CountryName };

struct MirroredGlobal {
  std::string_view global;  // as findGlobal takes it
  std::string_view field;   // the SYSTEMS field
  Take take = Take::Value;
};

// In the order of the record's windows: the company, the structure of account numbers, job numbers and
// cost codes, the ledger's options, the job-cost captions, the payroll premium, the country, notifications
// and currency, the current period.
constexpr MirroredGlobal kMirroredGlobals[] = {
    {"COMPANYNAME", "CompanyName"},
    {"BACKUPTYPE", "BACKUPTYPE"},
    {"GLO:LOGUSERACTIVITY", "LOGUSERACTIVITY"},
    {"CSPECIFICCOLOR", "USECOLOR"},
    {"CBOXCOLOR", "BoxColor"},
    {"CTEXTCOLOR", "TextColor"},
    {"CTYPEFACE", "Typeface"},
    {"CFONTSIZE", "FontSize"},
    {"CFONTSTYLE", "FontStyle"},
    {"ACCNUMLEN[1]", "Segment1Digits"},
    {"ACCNUMLEN[2]", "Segment2Digits"},
    {"ACCNUMLEN[3]", "Segment3Digits"},
    {"JOBIDLEN", "JobNumberDigits"},
    {"COSTCODELEN", "CostCodeDigits"},
    {"MULTIPLESTATEMENTS", "MultipleStatements"},
    {"DEPARTMENTSEGMENT", "DepartmentSegment"},
    {"PREVIEWPOSTINGREPORTS", "PreviewPostingReports"},
    {"SEPARATEPOSTINGREPORTS", "SeparatePostingReports"},
    {"PREVIEWCONFIRMATION", "PreviewConfirmation"},
    {"PREVIEWCHECKS", "PreviewChecks"},
    {"GLO:PROJECTMANAGERTITLE", "ProjectManagerTitle"},
    {"GLO:SUPERINTENDENTTITLE", "SuperintendentTitle"},
    {"UDCOSTTYPE", "UDCostType"},
    {"UDCOSTTYPEL", "UDCostTypeL"},
    {"UDCOSTTYPEM", "UDCostTypeM"},
    {"UDCOSTTYPES", "UDCostTypeS"},
    {"UDCOSTTYPEE", "UDCostTypeE"},
    {"UDCOSTTYPEG", "UDCostTypeG"},
    {"TRACKPREMIUM", "TRACKPREMIUM"},
    {"COUNTRY", "COUNTRY", Take::CountryName},
    {"ADVISEPOSTING", "ADVISEPOSTING"},
    {"ADVISEBACKUP", "Unnamed5989"},  // the backup notification, between the posting and restore ones
    {"ADVISERESTORE", "ADVISERESTORE"},
    {"GLO:CURRENCY", "CURRENCY"},
    {"CURRENTFISCALPERIOD", "CurrentFiscalPeriod"},
    {"CURRENTFPLABEL", "CurrentFPLabel"},
};

const rt::FieldInfo& sourceField(const MirroredGlobal& m) {
  const rt::FieldInfo* field = SYSTEMS_DECL.layout.find(m.field);
  if (!field) throw std::logic_error("the company record has no field " + std::string(m.field));
  return *field;
}

void mirror(const MirroredGlobal& m, const SYSTEMS_Record& record = SYS) {
  rt::FieldRef global = findGlobal(m.global);
  if (!global.valid()) throw std::logic_error("no global " + std::string(m.global));
  const rt::FieldRef field(sourceField(m), const_cast<SYSTEMS_Record*>(&record));
  switch (m.take) {
    case Take::Value: global.copyFrom(field); break;
    case Take::CountryName: global.setText(field.number() == rt::Decimal(1) ? "Canada" : "United States"); break;
  }
}

}  // namespace

void mirrorCompanyRecord() {
  for (const MirroredGlobal& m : kMirroredGlobals) mirror(m);
}

CompanyRecord mirrorStoredCompanyRecord() {
  SYSTEMS_Record stored;
  const CompanyRecord company = readCompanyRecordInto(stored);
  if (company.found())
    for (const MirroredGlobal& m : kMirroredGlobals) mirror(m, stored);
  return company;
}

void mirrorCompanyRecord(std::span<const std::string_view> globals) { mirrorCompanyRecord(SYS, globals); }

void mirrorCompanyRecord(const SYSTEMS_Record& record, std::span<const std::string_view> globals) {
  for (std::string_view name : globals) {
    const MirroredGlobal* found = nullptr;
    for (const MirroredGlobal& m : kMirroredGlobals)
      if (rt::equalNoCase(m.global, name)) found = &m;
    if (!found) throw std::logic_error("the global " + std::string(name) + " mirrors no field of the company record");
    mirror(*found, record);
  }
}

void mirrorChangedFields(const SYSTEMS_Record& before) {
  const auto* was = reinterpret_cast<const unsigned char*>(&before);
  const auto* now = reinterpret_cast<const unsigned char*>(&SYS);
  for (const MirroredGlobal& m : kMirroredGlobals) {
    const rt::FieldInfo& field = sourceField(m);
    if (std::memcmp(was + field.offset, now + field.offset, field.elemSize) != 0) mirror(m);
  }
}

RecordOnFileRead rereadCompanyRecord() {
  RecordOnFileRead r;
  const SYSTEMS_Record shown = SYS;
  SYSTEMS_Record stored;
  r.read = readCompanyRecordInto(stored);
  if (r.read.failed()) return r;
  if (r.read.found()) {
    r.changedBothWays = takeRecordOnFile(stored);
  } else {
    r.read = readCompanyRecord();  // the record is gone: the buffer is the file's, empty
    if (r.read.failed()) {
      SYS = shown;
      return r;
    }
  }
  // The globals follow the file where the window's copy held other values: an OK or a digit box may
  // have set them from the copy.
  const SYSTEMS_Record withOwnChanges = SYS;
  SYS = stored;
  mirrorChangedFields(shown);
  SYS = withOwnChanges;
  return r;
}

}  // namespace kesdata
