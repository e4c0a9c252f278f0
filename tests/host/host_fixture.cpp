#include "tests/host/host_fixture.h"

#include <sstream>

#include "tests/support/files.h"

namespace hosttest {

std::unique_ptr<support::TempDir> HostTest::temp_;
bool HostTest::made_ = false;

void HostTest::SetUpTestSuite() {
  const std::string program = support::hostProgram();
  if (program.empty()) return;
  temp_ = std::make_unique<support::TempDir>("host");
  const support::ProgramRun r = support::runProgram({program, "company", "create", company(), "--sample"});
  made_ = r.exitCode == 0;
  EXPECT_TRUE(made_) << r.transcript();
}

void HostTest::TearDownTestSuite() { temp_.reset(); }

void HostTest::SetUp() {
  if (support::hostProgram().empty()) GTEST_SKIP() << "the host program is not built beside the tests";
  ASSERT_TRUE(made_) << "the sample company could not be made";
}

std::string HostTest::folder() { return temp_->path(); }
std::string HostTest::company() { return *temp_ / "co"; }

support::ProgramRun HostTest::host(std::vector<std::string> args, const std::string& script,
                                   const support::ProgramOptions& options) {
  static int scripts = 0;
  for (auto& a : args)
    if (a == "CO") a = company();
  if (!script.empty()) {
    const std::string path = *temp_ / ("script" + std::to_string(++scripts) + ".json");
    support::writeFile(path, script);
    args.insert(args.end(), {"--script", path});
  }
  args.insert(args.begin(), support::hostProgram());
  return support::runProgram(args, options);
}

std::vector<nlohmann::json> jsonLines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) ADD_FAILURE() << "not a JSON object line: " << line;
    else out.push_back(std::move(j));
  }
  return out;
}

}  // namespace hosttest
