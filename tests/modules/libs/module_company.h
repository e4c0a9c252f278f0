// The module procedures' tests run over an empty temporary company (DIR/acme) under scripted operators.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/kesdata/globals.h"
#include "tests/support/company.h"
#include "tests/support/files.h"

namespace modtest {

class CompanyTest : public support::CompanyTest {
 protected:
  CompanyTest() : support::CompanyTest("mods", {}, "acme") {}
  static std::string readFile(const std::filesystem::path& p) { return support::readFile(p); }
  static void writeFile(const std::filesystem::path& p, std::string_view bytes) { support::writeFile(p, bytes); }
};

}  // namespace modtest
