#include "tests/support/company.h"

#include <gtest/gtest.h>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/statements.h"

namespace support {

CompanyTest::CompanyTest(std::string_view purpose, kesdata::CompanyOptions companyOptions, std::string_view folder)
    : options(companyOptions), temp(purpose), dir(temp.path()), data(temp / folder) {}

void CompanyTest::SetUp() {
  kesdata::clearGlobals();
  abc::SetGlobalINIClass(nullptr);
  abc::SetGlobalErrorClass(nullptr);
  rt::clearFeedback();
  kesdata::createCompany(data, options);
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

void addRecord(const rt::FileDecl& file, const std::function<void()>& fill) {
  const bool opened = !rt::isOpen(file);
  if (opened) rt::OPEN(file);
  rt::CLEAR(file);
  fill();
  rt::ADD(file);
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
