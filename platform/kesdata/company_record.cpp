// readCompanyRecord (company_record.h).
#include "platform/kesdata/company_record.h"

#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"

namespace kesdata {

CompanyRecord readCompanyRecord(std::string_view operation) {
  CompanyRecord r;
  rt::OpenFiles files{&SYSTEMS_DECL};
  rt::CLEAR(SYSTEMS_DECL);
  if (!files.ok()) {
    r.result = CompanyRecord::Result::Error;
    r.message = files.message();
    return r;
  }
  rt::Scan first(SYSTEMS_DECL);
  if (first.next()) {
    r.result = CompanyRecord::Result::Found;
    return r;
  }
  if (first.failed()) {
    r.result = CompanyRecord::Result::Error;
    r.message = first.message(operation);
  }
  rt::CLEAR(SYSTEMS_DECL);
  return r;
}

CompanyRecord readCompanyRecordInto(SYSTEMS_Record& stored, std::string_view operation) {
  const SYSTEMS_Record callers = SYS;
  const CompanyRecord company = readCompanyRecord(operation);
  stored = SYS;
  SYS = callers;
  return company;
}

}  // namespace kesdata
