#include "tests/support/company.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <memory>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/fixture_writes.h"

namespace support {

namespace {

// Making a data set is most of a short test's time under the sanitizers: SQLite parses the declaration
// of every table and key as it makes them. An empty company is therefore made once in a program and its
// file copied into each test's folder, then opened as any company is; a sample company holds its own
// folder's path and is made where it is used.
class EmptyCompanyFile {
 public:
  // A forked child that ends normally leaves the file to its parent, which goes on copying it.
  ~EmptyCompanyFile() {
    if (::getpid() == owner_) delete folder_;
  }

  void copyTo(const std::string& data) {
    if (!folder_) {
      auto folder = std::make_unique<TempDir>("empty-company");
      kesdata::createCompany(folder->path());
      kesdata::closeCompany();
      folder_ = folder.release();
      owner_ = ::getpid();
    }
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(*folder_ / kesdata::kCompanyDatabase, std::filesystem::path(data) / kesdata::kCompanyDatabase);
    kesdata::openCompany(data);
  }

 private:
  TempDir* folder_ = nullptr;
  pid_t owner_ = 0;
};

void makeCompany(const std::string& data, const kesdata::CompanyOptions& options) {
  static EmptyCompanyFile empty;
  if (options.sample) kesdata::createCompany(data, options);
  else empty.copyTo(data);
}

}  // namespace

CompanyTest::CompanyTest(std::string_view purpose, kesdata::CompanyOptions companyOptions, std::string_view folder)
    : options(companyOptions), temp(purpose), dir(temp.path()), data(temp / folder) {}

void CompanyTest::SetUp() {
  kesdata::clearGlobals();
  abc::SetGlobalINIClass(nullptr);
  abc::SetGlobalErrorClass(nullptr);
  rt::clearFeedback();
  makeCompany(data, options);
}

void CompanyTest::TearDown() {
  ScriptedTest::TearDown();
  // A test that failed inside a window leaves its files counted open on this thread: close them all.
  for (abc::FileManager* fm : abc::threadFileManagers())
    while (fm->Opened()) fm->Close();
  abc::SetGlobalINIClass(nullptr);
  abc::SetGlobalErrorClass(nullptr);
  kesdata::closeCompany();
  kesdata::clearGlobals();
}

void CompanyTest::useSettings() {
  ini.Init(temp / "settings.ini");
  abc::SetGlobalINIClass(&ini);
}

long long CompanyTest::count(const rt::FileDecl& file) {
  const bool opened = !rt::isOpen(file);
  if (opened) rt::OPEN(file);
  const long long n = rt::RECORDS(file);
  if (opened) rt::CLOSE(file);
  return n;
}

void CompanyTest::addUser(std::string_view id, std::string_view first, std::string_view last,
                          const std::function<void()>& more) {
  kesdata::USERID = id;
  addRecord(kesdata::USERFILE_DECL, [&] {
    kesdata::USR.UserID = id;
    kesdata::USR.FirstName = first;
    kesdata::USR.LastName = last;
    if (more) more();
  });
}

void grantEveryRight(std::initializer_list<int> withheld) {
  for (const rt::FieldInfo& f : kesdata::USERFILE_DECL.layout.fields()) {
    if (f.name.rfind("Right", 0) != 0) continue;
    const int byte = std::stoi(std::string(f.name.substr(5)));
    const bool kept = std::find(withheld.begin(), withheld.end(), byte) != withheld.end();
    rt::FieldRef(f, kesdata::USERFILE_DECL.buffer()).setNumber(kept ? 0 : 1);
  }
}

void grantEveryRightTo(std::string_view user, std::initializer_list<int> withheld) {
  const bool opened = !rt::isOpen(kesdata::USERFILE_DECL);
  if (opened) rt::OPEN(kesdata::USERFILE_DECL);
  rt::CLEAR(kesdata::USERFILE_DECL);
  kesdata::USR.UserID = user;
  rt::GET(kesdata::USR_Key::KeyUserID);
  EXPECT_EQ(rt::ErrorCode(), 0) << "no USERFILE row of " << user << ": " << rt::Error();
  if (rt::ErrorCode() == 0) {
    grantEveryRight(withheld);
    support::PUT(kesdata::USERFILE_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error() << " saving the rights of " << user;
  }
  if (opened) rt::CLOSE(kesdata::USERFILE_DECL);
}

void addRecord(const rt::FileDecl& file, const std::function<void()>& fill) {
  const bool opened = !rt::isOpen(file);
  if (opened) rt::OPEN(file);
  rt::CLEAR(file);
  fill();
  support::ADD(file);
  EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error() << " adding to " << file.label;
  if (opened) rt::CLOSE(file);
}

std::vector<std::string> fileRows(const rt::FileDecl& file, const std::function<std::string()>& show) {
  std::vector<std::string> out;
  const bool opened = !rt::isOpen(file);
  if (opened) rt::OPEN(file);
  rt::SET(file);
  for (rt::NEXT(file); rt::ErrorCode() == 0; rt::NEXT(file)) out.push_back(show());
  if (opened) rt::CLOSE(file);
  return out;
}

}  // namespace support
