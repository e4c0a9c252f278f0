// A test over a company data set made in a private temporary folder: the data library's globals cleared,
// the company created (empty or the sample) and left open, the settings object and a scripted operator
// when the test asks for them; everything closed, cleared and removed at the end, also after a failure
// inside a window.
#pragma once
#include <string>
#include <string_view>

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

  kesdata::CompanyOptions options;
  TempDir temp;
  const std::string dir;   // the temporary folder
  const std::string data;  // the company's folder in it
  abc::INIClass ini;
};

}  // namespace support
