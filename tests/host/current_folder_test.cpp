// The host leaves the folder it is run from as it was: the workstation's settings go to INIPATH, or to the
// XDG configuration folder, never to the current folder, which may be read-only or someone's company.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;

bool emptyFolder(const std::string& dir) { return fs::is_directory(dir) && fs::is_empty(dir); }

struct Where {
  const char* name;
  std::vector<std::string> environment;  // "CFG" stands for a fresh configuration folder
  std::string iniFolder;                 // relative to CFG
};

class CurrentFolder : public HostTest, public ::testing::WithParamInterface<Where> {};

TEST_P(CurrentFolder, ReadOnlyCurrentFolderStaysEmpty) {
  const Where& c = GetParam();
  const support::TempDir temp("host-cwd");
  const std::string here = temp / "here", config = temp / "config";
  fs::create_directory(here);
  std::vector<std::string> environment;
  for (std::string e : c.environment) {
    if (const auto at = e.find("CFG"); at != std::string::npos) e.replace(at, 3, config);
    environment.push_back(e);
  }
  // Read-only for anyone but root; for root, the emptiness checks below still hold the host to it.
  ASSERT_EQ(::chmod(here.c_str(), 0555), 0);
  const support::ProgramOptions options{.cwd = here, .environment = environment};

  // The library writes its settings file when the view library closes: the file must land in the
  // settings folder.
  const auto run = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"},
                        R"({"steps": [{"expect_window": "Colvane"}, {"press": "?CLOSE"}]})", options);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  const auto catalogue = host({"catalogue", "Job Listing", "--data", "CO"}, "", options);
  EXPECT_EQ(catalogue.exitCode, 0) << catalogue.transcript();
  EXPECT_NE(catalogue.out.find("Job Number"), std::string::npos) << catalogue.out;
  const auto refused = host({"catalogue", "Job Lisitng"}, "", options);
  EXPECT_EQ(refused.exitCode, 2) << refused.transcript();

  ::chmod(here.c_str(), 0755);
  EXPECT_TRUE(emptyFolder(here)) << "the host wrote into the current folder";
  EXPECT_TRUE(fs::is_directory(config + c.iniFolder)) << config + c.iniFolder;
}

const Where kWhere[] = {
    {"Inipath", {"INIPATH=CFG/ws"}, "/ws"},
    {"XdgConfigHome", {"INIPATH", "XDG_CONFIG_HOME=CFG"}, "/kesm2"},
    {"Home", {"INIPATH", "XDG_CONFIG_HOME", "HOME=CFG"}, "/.config/kesm2"},
};
INSTANTIATE_TEST_SUITE_P(Host, CurrentFolder, ::testing::ValuesIn(kWhere),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hosttest
