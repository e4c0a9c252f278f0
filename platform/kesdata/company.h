// Company data sets: a folder holding company.db. Create, open (upgrading the database in place to the
// declarations), close; the relation rules between the data files; KESDATA:INIT/KILL; file dates.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"

namespace abc {
class ErrorClass;
}

namespace kesdata {

// A data set that cannot be created or opened; the message says why.
struct CompanyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CompanyOptions {
  bool sample = false;     // fill in the sample company
  long long scale = 0;     // with the sample: this many GLTRANS transactions, with jobs, vendors, customers and
                           // (a tenth as many) job-cost lines in proportion
  unsigned seed = 20260101;
};

inline constexpr const char* kCompanyDatabase = "company.db";

// Makes a new data set in `dir` (created when missing; refused when it already holds company.db) and
// leaves it open. Throws CompanyError.
void createCompany(const std::string& dir, const CompanyOptions& options = {});
// Opens the data set in `dir` with every declared file (or the given ones), sets DATAPATH and the relation
// rules, and removes the rows that the forms of stations that have ended wrote for records they never saved
// (records_in_forms.h). Throws CompanyError for a missing, corrupt or foreign company.db; nothing is
// changed then.
void openCompany(const std::string& dir);
void openCompany(const std::string& dir, const std::vector<const rt::FileDecl*>& files);
// Whether the last open removed those rows (or found none): a removal that could not be made (another
// station held the data set past the wait) is made at the next open.
rt::Status endedStationsRowsRemoved();
void closeCompany();

// The relation rules of the data library, the references between its files (references.h), put in force
// for the file managers: a view's columns and criteria go with it, a state is not deleted while employees'
// rows name it, a job's number is kept while anything names the job ...
void installRelationRules();

// KESDATA:INIT (error object, settings object) and KESDATA:KILL: each takes effect once per process.
// INIT gives the calling thread's file managers the error object when one is given.
class INIClass;
void KESDATA_INIT(abc::ErrorClass* errors, void* settings);
void KESDATA_KILL();

// GETFILEDATE/GETFILETIME: a file's date (day number) and time (hundredths since midnight + 1), local
// time; 0 when there is no such file. A data file's name in the open data set ("CRHeader.tps") gives
// the database's date and time.
long GETFILEDATE(const std::string& fileName);
long GETFILETIME(const std::string& fileName);

}  // namespace kesdata
