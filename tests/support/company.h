// A test over a company data set made in a private temporary folder: the data library's globals cleared,
// the company created (empty or the sample) and left open, the settings object and a scripted operator
// when the test asks for them; everything closed, cleared and removed at the end, also after a failure
// inside a window.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/window/iniclass.h"
#include "platform/kesdata/company.h"
#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"

namespace support {

class CompanyTest : public ScriptedTest {
 protected:
  // The folder is /tmp/kesm2-PURPOSE-XXXXXX; the company is made in its subfolder `folder`.
  explicit CompanyTest(std::string_view purpose, kesdata::CompanyOptions options = {}, std::string_view folder = "co");
  void SetUp() override;
  void TearDown() override;

  // A settings object over dir/settings.ini, made the global one.
  void useSettings();
  // The records of a file (opened for the count when it is not open).
  static long long count(const rt::FileDecl& file);
  // The user: USERID set to `id` and a USERFILE row with the first and last name; `more` sets further
  // fields of the row before it is added.
  static void addUser(std::string_view id, std::string_view first, std::string_view last,
                      const std::function<void()>& more = {});

  kesdata::CompanyOptions options;
  TempDir temp;
  const std::string dir;   // the temporary folder
  const std::string data;  // the company's folder in it
  abc::INIClass ini;
};

// Sets every right of the USERFILE buffer (each "Right" byte) to 1 but those whose byte numbers are
// given: a user with every right, or one with every right but, say, the payroll amounts (287) and the
// executives (288). For CompanyTest::addUser's `more`.
void grantEveryRight(std::initializer_list<int> withheld = {});

// The same for a user of the open company, whose USERFILE row is rewritten: the sample's viewer VEW,
// who has no right, given every right but the payroll amounts and the executives opens every view and
// still sees neither. Fails the test when the user has no row.
void grantEveryRightTo(std::string_view user, std::initializer_list<int> withheld = {});

// Adds one record to a file of the open company (opened for the add when it is not open): `fill` sets
// the fields of the cleared buffer. Fails the test, naming the file and the error, when it cannot be added.
void addRecord(const rt::FileDecl& file, const std::function<void()>& fill);
// Every record of a file in file order, as `show` renders the buffer.
std::vector<std::string> fileRows(const rt::FileDecl& file, const std::function<std::string()>& show);

}  // namespace support
