// The host program run as a new user runs it: against one sample company made once for the test program,
// with the workstation's settings in a folder of their own.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace hosttest {

// What a run of a view showed: the rows it built, the windows it opened after the result window, the
// front window as the script dumped it after the button, and the messages.
struct DrillRun {
  nlohmann::json rows = nlohmann::json::array();
  std::vector<std::string> opened;
  nlohmann::json form;
  std::vector<std::string> messages;
  std::string transcript;
};

class HostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // Runs the host with `args`; "CO" in an argument stands for the sample company's folder. A script,
  // when given, is written to a file whose path follows "--script".
  static support::ProgramRun host(std::vector<std::string> args, const std::string& script = {},
                                  const support::ProgramOptions& options = {});
  static std::string company();  // the sample company's folder
  static std::string folder();   // the suite's temporary folder

  // Runs a stored view as `user` (VIEWREPORT@F with the view in GLOBALREPORTLIMIT): builds it, highlights
  // row `row`, presses "View Highlighted Record", dumps the window in front and presses the buttons given
  // (the opened form's, then the result window's). A run that does not end well fails the test.
  static DrillRun drillInto(const std::string& user, const std::string& viewId, int row,
                            const std::vector<std::string>& presses);

 private:
  static std::unique_ptr<support::TempDir> temp_;
  static bool made_;
};

// The lines of a transcript, each parsed as JSON; a line that is not JSON fails the test.
std::vector<nlohmann::json> jsonLines(const std::string& text);

// The value a window dump shows in a control; nullptr when it has no such control or the control no value.
const nlohmann::json* controlValue(const nlohmann::json& window, const std::string& equate);
// A number as a form shows it ("1,045", "12.00") or as a key text holds it.
double shownNumber(std::string text);
// A text without its trailing blanks.
std::string clipped(std::string text);

// Rows of an SQL query over a company's database (its "company.db"), each column as text.
std::vector<std::vector<std::string>> companyRows(const std::string& path, const std::string& sql);
// Gives a user of a company every right of its USERFILE row (every "Right" byte) but those named, which
// are taken from him: a viewer who may open the payroll views without seeing their amounts is VEW given
// every right but the payroll amounts and the executives. Fails the test when the row cannot be changed.
void grantEveryRightBut(const std::string& path, const std::string& user, const std::vector<std::string>& withheld);
// Every record of a table of a company's database, each field with its storage class and its stored
// bytes (a REAL as its eight bytes): two images are equal only when the records are, byte for byte. The
// store's own columns (a record's place and revision count) are left out.
std::string tableImage(const std::string& path, const std::string& table);

}  // namespace hosttest
