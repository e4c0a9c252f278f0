// INIT and KILL of the nine libraries: found by name, called in the suite's order, recorded with their
// arguments, and the data library hands the error object to this thread's file managers.
#include <gtest/gtest.h>

#include "tests/modules/libs/module_company.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/modules/libs/library_exports.h"

namespace {

using modtest::CompanyTest;

TEST_F(CompanyTest, LibraryInitAndKillRunInTheSuitesOrderAndAreRecordedWithTheirArguments) {
  const std::vector<std::string> order{"KESDATA", "KESMISC", "KESAP", "KESAR", "KESEQ", "KESGL", "KESJC", "KESPR", "KESIN"};
  std::vector<std::string> names;
  for (const auto& l : mods::moduleLibraries()) names.emplace_back(l.name);
  ASSERT_EQ(names, order);

  abc::ErrorClass errors;
  auto* settings = reinterpret_cast<abc::INIClass*>(&errors + 1);  // only compared, never used
  abc::FileManager& crh = abc::access("CRHEADER");
  mods::clearLibraryCalls();
  // As the library's INIT does: each library's INIT by its exported name, the arguments as received.
  for (const auto& name : order) {
    mods::LibraryInit init = mods::findLibraryInit(name + ":INIT@F10ERRORCLASS8INICLASS");
    ASSERT_NE(init, nullptr) << name;
    init(&errors, name == "KESAR" ? nullptr : settings);
  }
  EXPECT_EQ(crh.Errors(), &errors);  // the data library's INIT reached this thread's file managers
  EXPECT_EQ(mods::libraryObjects("KESJC").errors, &errors);
  EXPECT_EQ(mods::libraryObjects("KESJC").settings, settings);
  EXPECT_EQ(mods::libraryObjects("KESAR").settings, nullptr);
  for (const auto& name : order) mods::findLibraryKill(name + ":KILL")();

  std::vector<mods::LibraryCall> expected;
  for (const auto& name : order) expected.push_back({name + ":INIT", &errors, name == "KESAR" ? nullptr : settings});
  for (const auto& name : order) expected.push_back({name + ":KILL", nullptr, nullptr});
  EXPECT_EQ(mods::libraryCalls(), expected);
  EXPECT_EQ(mods::libraryObjects("KESJC").errors, nullptr);
}

TEST(LibraryExports, NamesAreFoundWithOrWithoutDecorationAndUnknownOnesAreNot) {
  struct Case {
    const char* name;
    bool init, kill;
  };
  for (Case c : {Case{"KESMISC:INIT", true, false}, Case{"kesmisc:init@F10ERRORCLASS8INICLASS", true, false},
                 Case{"KESIN:KILL@F", false, true}, Case{"KESM2:INIT", false, false}, Case{"KESGL", false, false},
                 Case{"KESGL:START", false, false}, Case{":INIT", false, false}}) {
    EXPECT_EQ(mods::findLibraryInit(c.name) != nullptr, c.init) << c.name;
    EXPECT_EQ(mods::findLibraryKill(c.name) != nullptr, c.kill) << c.name;
  }
}

}  // namespace
