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

 private:
  static std::unique_ptr<support::TempDir> temp_;
  static bool made_;
};

// The lines of a transcript, each parsed as JSON; a line that is not JSON fails the test.
std::vector<nlohmann::json> jsonLines(const std::string& text);

// Rows of an SQL query over a company's database (its "company.db"), each column as text.
std::vector<std::vector<std::string>> companyRows(const std::string& path, const std::string& sql);
// Every record of a table of a company's database, each field with its storage class and its stored
// bytes (a REAL as its eight bytes): two images are equal only when the records are, byte for byte. The
// store's own columns (a record's place and revision count) are left out.
std::string tableImage(const std::string& path, const std::string& table);

}  // namespace hosttest
