// The field catalogue's view of the company data set: USERDEF, SYSTEMS and PRDED read through the data
// library's file managers and statements on the calling thread, and the globals by name.
#include "kesm2/colvane/catalogue/catalogue_loader.h"

#include "kesm2/colvane/builders/payroll_deductions.h"

#include <iostream>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/runtime/core/text.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

// The last statement's outcome: success, or its error code with the runtime's text.
rt::Status lastStatus() {
  return rt::ErrorCode() == 0 ? rt::Status::success() : rt::Status::failure(rt::ErrorCode(), rt::clip(rt::Error()));
}

// Reads through the data library's shared record buffers, such as USD and SYS, and copies values
// out before returning. The one state it keeps is the outcome of the last deductions() call, so
// deductionsRead() is meaningful only after it.
class KesdataCatalogue : public CatalogueDataSet {
 public:
  rt::Status openUserDef() override {
    abc::relate(kesdata::USERDEF_DECL).Open();
    // The error code belongs to the latest statement, so it must be taken before another one runs.
    return lastStatus();
  }
  rt::Status useFile(std::string_view label) override {
    const rt::FileDecl* f = kesdata::findFile(label);
    // No statement has run at this point, so the failure is built by hand instead of taken from
    // lastStatus().
    if (!f) return rt::Status::failure(rt::kFileNotFound, "File Not Found");
    abc::access(*f).UseFile();
    return lastStatus();
  }
  rt::Status closeUserDef() override {
    abc::relate(kesdata::USERDEF_DECL).Close();
    return lastStatus();
  }
  std::optional<std::array<std::string, 15>> captions(std::string_view kind) override {
    using kesdata::USD;
    // The key field must be set in the record before GET, which looks the row up by it.
    USD.File = kind;
    rt::GET(kesdata::USD_Key::KeyFile);
    // Any error counts as no row, and the catalogue then falls back to its default captions.
    if (rt::ErrorCode() != 0) return std::nullopt;
    std::array<std::string, 15> out;
    // Fields are found by name, counting from 1: i = 0 reads U1 and i = 14 reads U15.
    for (int i = 0; i < 15; ++i) out[static_cast<std::size_t>(i)] = rt::fieldOf(USD, "U" + std::to_string(i + 1)).text();
    return out;
  }
  AccrualTitles accrualTitles() override {
    using kesdata::SYS;
    AccrualTitles t;
    if (kesdata::readCompanyRecord().found()) t = {SYS.VacationTitle.clip(), SYS.SickTitle.clip(), SYS.PensionTitle.clip()};
    return t;
  }
  std::vector<CatalogueDeduction> deductions() override {
    PayrollDeductions read = readPayrollDeductions();
    // Rows read before a failure are still returned; the failure itself waits here for
    // deductionsRead().
    read_ = std::move(read.status);
    std::vector<CatalogueDeduction> out;
    for (const PayrollDeduction& d : read.rows) out.push_back({d.number, d.description});
    return out;
  }
  rt::Status deductionsRead() override { return read_; }
  std::string global(std::string_view name) override {
    // An unknown global gives the same empty text as a blank one.
    rt::FieldRef g = kesdata::findGlobal(name);
    return g.valid() ? g.text() : std::string();
  }

 private:
  rt::Status read_;
};

}  // namespace

CatalogueEnvironment companyCatalogueEnvironment() {
  CatalogueEnvironment env;
  env.openDataSet = [] { return std::unique_ptr<CatalogueDataSet>(new KesdataCatalogue); };
  env.openCompany = [](const std::string& dir) {
    try {
      kesdata::openCompany(dir);
      // Stays inside the try so that a CompanyError from this step is also turned into the
      // runtime_error callers expect.
      kesdata::mirrorStoredCompanyRecord();
    } catch (const kesdata::CompanyError& e) {
      throw std::runtime_error(e.what());
    }
    return std::unique_ptr<CatalogueDataSet>(new KesdataCatalogue);
  };
  return env;
}

}  // namespace kesm2
