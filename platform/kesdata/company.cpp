// Creating and opening company data sets.
#include "platform/kesdata/company.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/classlib/files/records_in_forms.h"
#include "platform/kesdata/company_build.h"
#include "platform/kesdata/data_set_writes.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/sample.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/store.h"

namespace kesdata {

namespace {

rt::Status& openNotice() {
  static rt::Status notice = rt::Status::success();
  return notice;
}

std::string databaseOf(const std::string& dir) { return (std::filesystem::path(dir) / kCompanyDatabase).string(); }

// The folder as DATAPATH names it: absolute, without a trailing separator. DATAPATH names the folder to
// everything that writes beside the data (archives, mail, exports): a path it cannot hold whole would send
// those files elsewhere, so such a folder is refused.
std::string dataPathOf(const std::string& dir) {
  std::error_code ec;
  std::string absolute = std::filesystem::absolute(dir, ec).lexically_normal().string();
  if (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  if (rt::charCount(absolute) > decltype(DATAPATH)::width)
    throw CompanyError("the folder path " + absolute + " is longer than " + std::to_string(decltype(DATAPATH)::width) +
                       " characters");
  return absolute;
}

void open(const std::string& dir, const std::vector<const rt::FileDecl*>& files, bool create) {
  const std::string absolute = dataPathOf(dir);
  try {
    rt::openStore(databaseOf(dir), files, {.create = create});
  } catch (const rt::StoreOpenError& e) {
    // A folder that is not a company yet: say how to make one.
    std::error_code ec;
    if (!create && !std::filesystem::exists(databaseOf(dir), ec))
      throw CompanyError(std::string(e.what()) + "; make one with `kesm2 company create " + dir + "`");
    throw CompanyError(e.what());
  } catch (const std::invalid_argument& e) {
    throw CompanyError(std::string("a data-file declaration is wrong: ") + e.what());
  }
  DATAPATH = absolute;
  installRelationRules();
  // What the forms of stations that have ended wrote for records they never saved goes now.
  openNotice() = abc::RemoveRowsOfEndedStations();
}

}  // namespace

void createCompany(const std::string& dir, const CompanyOptions& options) {
  dataPathOf(dir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw CompanyError("cannot create the folder " + dir + " (" + ec.message() + ")");
  const std::string target = databaseOf(dir);
  if (std::filesystem::exists(target)) throw CompanyError(dir + " already holds a company data set (" + std::string(kCompanyDatabase) + ")");
  // The data set is built whole under a temporary name and only then renamed into place, so that a
  // creation stopped at any moment (killed, out of disk) leaves either no company.db or a whole one.
  CompanyBuild build(dir);
  try {
    const DataSetWrites building;
    rt::openStore(build.path(), allFiles(), {.create = true, .bulk = true});
    if (options.sample) generateSample(options, dataPathOf(dir));
    rt::finishBulkLoad();
  } catch (const rt::StoreOpenError& e) {
    closeCompany();
    throw CompanyError(e.what());
  } catch (const std::invalid_argument& e) {
    closeCompany();
    throw CompanyError(std::string("a data-file declaration is wrong: ") + e.what());
  } catch (...) {
    closeCompany();
    throw;
  }
  closeCompany();  // the last connection: the log is folded into the file and removed
  build.place(target);
  open(dir, allFiles(), false);
}

void openCompany(const std::string& dir) { open(dir, allFiles(), false); }
void openCompany(const std::string& dir, const std::vector<const rt::FileDecl*>& files) { open(dir, files, false); }

rt::Status endedStationsRowsRemoved() { return openNotice(); }

void closeCompany() {
  rt::closeStore();
  DATAPATH = "";
}

}  // namespace kesdata
