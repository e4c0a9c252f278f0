// A small company for the report-form tests: the user "ADM" (Ann Lee) with every right byte granted unless
// a test takes one away, a scripted operator in force and a fixed clock; the kit's globals, the stand-ins'
// call log and the started threads cleared between tests.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/forms/report_form_standins.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/services/threads.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/scripted.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"

namespace formstest {

inline constexpr rt::Date kToday = 80066;  // 15 March 2020
inline constexpr rt::Time kNow = 4500001;

// The user row of ADM with every right byte from 96 on set to 1, except those in `withheld`.
inline kesdata::USERFILE_Record userWithRights(std::initializer_list<int> withheld = {}) {
  kesdata::USERFILE_Record u{};
  rt::CLEAR(kesdata::USERFILE_DECL);
  u = kesdata::USR;
  u.UserID = "ADM";
  u.FirstName = "Ann";
  u.LastName = "Lee";
  for (const rt::FieldInfo& f : kesdata::USERFILE_DECL.layout.fields()) {
    if (!std::string_view(f.name).starts_with("Right")) continue;
    const int number = std::stoi(std::string(f.name.substr(5)));
    bool keep = true;
    for (int w : withheld) keep = keep && w != number;
    reinterpret_cast<unsigned char*>(&u)[f.offset] = keep ? 1 : 0;
  }
  return u;
}

class FormsTest : public support::CompanyTest {
 protected:
  FormsTest() : CompanyTest("forms") {}

  void SetUp() override {
    CompanyTest::SetUp();
    kesdata::USERID = "ADM";
    rt::setTestClock(kToday, kNow);
    mods::registerReportFormStandIns();
    mods::clearReportFormCalls();
    mods::setDesignerSavesAs("");
    kits::UpdateFrbGlobals([](kits::FrbGlobals& g) { g = {}; });
    putOperatorInForce();
  }

  void TearDown() override {
    rt::joinThreads();
    rt::clearTestClock();
    CompanyTest::TearDown();
  }

 public:
  static void add(const rt::FileDecl& file, const std::function<void()>& fill) {
    const bool opened = !rt::isOpen(file);
    if (opened) rt::OPEN(file);
    rt::CLEAR(file);
    fill();
    support::ADD(file);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error() << " adding to " << file.label;
    if (opened) rt::CLOSE(file);
  }

  static void addUser(const kesdata::USERFILE_Record& user) {
    add(kesdata::USERFILE_DECL, [&] { kesdata::USR = user; });
  }

  // Every record of a file in file order, as `show` renders the buffer.
  static std::vector<std::string> rows(const rt::FileDecl& file, const std::function<std::string()>& show) {
    std::vector<std::string> out;
    const bool opened = !rt::isOpen(file);
    if (opened) rt::OPEN(file);
    rt::Scan scan(file);
    while (scan.next()) out.push_back(show());
    EXPECT_FALSE(scan.failed()) << scan.message();
    if (opened) rt::CLOSE(file);
    return out;
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& d : op->dialogs())
      if (d.request.kind == rt::DialogKind::Message) out.push_back(d.request.text);
    return out;
  }

  // The calls of the stand-ins, after every started thread has ended.
  static std::vector<mods::ReportFormCall> calls() {
    rt::joinThreads();
    return mods::reportFormCalls();
  }
};

}  // namespace formstest
