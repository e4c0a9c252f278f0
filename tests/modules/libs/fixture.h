// A temporary company data set for the module procedures' tests, and the scripted operator they run under.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/kesdata/company.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/scripted.h"

namespace modtest {

class CompanyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kesm2-mods-XXXXXX";
    dir = mkdtemp(pattern);
    kesdata::clearGlobals();
    kesdata::createCompany(dir + "/acme");
    data = dir + "/acme";
  }
  void TearDown() override {
    kesdata::closeCompany();
    kesdata::clearGlobals();
    std::filesystem::remove_all(dir);
  }
  // Runs `procedure` under a fresh scripted operator that `script` fills; every step must be used.
  template <class Script, class Procedure>
  std::shared_ptr<rt::ScriptedOperator> run(Script script, Procedure procedure) {
    auto op = std::make_shared<rt::ScriptedOperator>();
    script(*op);
    rt::OperatorScope scope(op);
    procedure();
    op->finish();
    return op;
  }
  static std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string dir;
  std::string data;
};

}  // namespace modtest
