// No write of a file that takes part in a reference goes around the references: for every such file (found
// from the registry of data files and the references between them), a plain ADD, PUT or DELETE made outside
// the keepers of the rules, and its CREATE, REMOVE, or its removal, copy over or rename as a data file, is
// refused and changes nothing, while a keeper's write is let through; and a record naming, by any reference,
// a record not on file is refused through the file manager. The keepers' scope is made nowhere but where the
// rules are kept: it does not compile elsewhere, and in the source tree only the keepers' files name it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "kesm2/setup/structure/structure_rewrite.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/references.h"
#include "platform/runtime/core/record.h"
#include "platform/kesdata/data_set_writes.h"
#include "platform/runtime/store/datafiles.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/guarded_writes.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"
#include "tests/references/source_tree.h"
#include "tests/support/sql.h"

namespace {

// The keepers' scopes are made by none but their keepers: this file is none of them.
static_assert(!std::is_default_constructible_v<rt::RawWrites>);
static_assert(!std::is_copy_constructible_v<rt::RawWrites> && !std::is_move_constructible_v<rt::RawWrites>);
static_assert(!std::is_default_constructible_v<kesm2::StructureRewrite>);
static_assert(!std::is_copy_constructible_v<kesm2::StructureRewrite> && !std::is_move_constructible_v<kesm2::StructureRewrite>);
static_assert(!std::is_default_constructible_v<kesdata::DataSetWrites>);
static_assert(!std::is_copy_constructible_v<kesdata::DataSetWrites> && !std::is_move_constructible_v<kesdata::DataSetWrites>);

class GuardedWrites : public support::CompanyTest {
 protected:
  GuardedWrites() : support::CompanyTest("guarded-writes") {}
};

// Every data file a reference names records of, or names by.
std::set<const rt::FileDecl*> filesInAReference() {
  std::set<const rt::FileDecl*> files;
  for (const abc::Reference& r : kesdata::fileReferences()) files.insert({r.naming, r.named});
  return files;
}

std::string rowsAndRevisions(const rt::FileDecl& file) {
  return support::sqlText("SELECT count(*), total(_rev) FROM \"" + std::string(file.label) + "\"");
}

// A value no record of an empty company holds, in the field's own type.
void setNotOnFile(rt::FieldRef field) {
  if (field.isText()) field.setText("ZZ9Q");
  else field.setNumber(rt::Decimal(99));
}

TEST_F(GuardedWrites, EveryFileInAReferenceIsWrittenPlainlyOnlyByTheKeepersOfItsRules) {
  const std::set<const rt::FileDecl*> files = filesInAReference();
  ASSERT_GT(files.size(), 50u);
  for (const rt::FileDecl* file : kesdata::allFiles()) {
    const bool guarded = files.count(file) > 0;
    SCOPED_TRACE(std::string(file->label) + (guarded ? " (in a reference)" : ""));
    rt::OPEN(*file);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    // A record of the test's own to change and delete.
    rt::CLEAR(*file);
    support::ADD(*file);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    const rt::Position own = rt::POSITION(*file);
    const std::string before = rowsAndRevisions(*file);

    if (guarded) {
      rt::CLEAR(*file);
      rt::ADD(*file);
      EXPECT_EQ(rt::ErrorCode(), rt::kAccessDenied) << "ADD";
    }
    rt::GET(*file, own);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::PUT(*file);
    EXPECT_EQ(rt::ErrorCode(), guarded ? rt::kAccessDenied : 0) << "PUT";
    if (guarded) {
      rt::DELETE(*file);
      EXPECT_EQ(rt::ErrorCode(), rt::kAccessDenied) << "DELETE";
      EXPECT_EQ(rowsAndRevisions(*file), before) << "a refused write wrote";
      // A keeper's plain write of the same record goes through.
      rt::GET(*file, own);
      support::PUT(*file);
      EXPECT_EQ(rt::ErrorCode(), 0) << "PUT of a keeper: " << rt::Error();
    }
    rt::GET(*file, own);
    support::DELETE(*file);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::CLOSE(*file);
  }
}

// The file's table and one set aside beside it: their records and revisions, and what the schema holds of them.
std::string tablesOf(const rt::FileDecl& file) {
  const std::string label(file.label);
  const std::string held = "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ";
  return support::sqlText("SELECT type, name FROM sqlite_master WHERE tbl_name IN ('" + label + "', '" + label +
                          "$old') ORDER BY 1, 2") +
         (support::sqlValue(held + "'" + label + "'") == "1" ? rowsAndRevisions(file) : "") +
         (support::sqlValue(held + "'" + label + "$old'") == "1" ? support::sqlText("SELECT count(*) FROM \"" + label + "$old\"") : "");
}

long long recordsOf(const rt::FileDecl& file) {
  return std::stoll(support::sqlValue("SELECT count(*) FROM \"" + std::string(file.label) + "\""));
}

TEST_F(GuardedWrites, EveryFileInAReferenceIsMadeRemovedCopiedOverAndRenamedOnlyByTheKeepersOfItsRules) {
  const std::set<const rt::FileDecl*> files = filesInAReference();
  ASSERT_GT(files.size(), 50u);
  const rt::FileDecl* unguarded = nullptr;
  for (const rt::FileDecl* file : kesdata::allFiles()) {
    if (files.count(file) > 0 || rt::isLineFile(*file)) continue;
    unguarded = file;
    break;
  }
  ASSERT_NE(unguarded, nullptr);
  for (const rt::FileDecl* file : kesdata::allFiles()) {
    const bool guarded = files.count(file) > 0;
    if (!guarded && file != unguarded) continue;
    SCOPED_TRACE(std::string(file->label) + (guarded ? " (in a reference)" : ""));
    const std::string stem = rt::storeFolder() + "/" + std::filesystem::path(std::string(file->fileName)).stem().string();
    const std::string tps = stem + ".tps", old = stem + ".old";
    // A record of the test's own, which emptying the file would take.
    rt::OPEN(*file);
    rt::CLEAR(*file);
    support::ADD(*file);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    rt::CLOSE(*file);
    ASSERT_GT(recordsOf(*file), 0);
    const std::string before = tablesOf(*file);

    struct Operation {
      const char* what;
      std::function<void()> run;
    };
    const Operation operations[] = {
        {"CREATE", [&] { rt::CREATE(*file); }},
        {"REMOVE", [&] { rt::REMOVE(*file); }},
        {"remove as a data file", [&] { rt::removeDataFile(tps); }},
        {"rename to a file set aside", [&] { rt::renameDataFile(tps, old); }},
    };
    if (!guarded) {
      // Any other file is made anew as before.
      rt::CREATE(*file);
      EXPECT_EQ(rt::ErrorCode(), 0) << "CREATE: " << rt::Error();
      EXPECT_EQ(recordsOf(*file), 0);
      continue;
    }
    for (const Operation& o : operations) {
      o.run();
      EXPECT_EQ(rt::ErrorCode(), rt::kAccessDenied) << o.what;
      EXPECT_EQ(tablesOf(*file), before) << o.what << " changed the file";
    }
    // A copy of the file set aside reads it only; copied back over it, it is refused.
    rt::copyDataFile(tps, old);
    ASSERT_EQ(rt::ErrorCode(), 0) << "copy set aside: " << rt::Error();
    const std::string setAside = tablesOf(*file);
    rt::copyDataFile(old, tps);
    EXPECT_EQ(rt::ErrorCode(), rt::kAccessDenied) << "copy over";
    EXPECT_EQ(tablesOf(*file), setAside) << "the copy over changed the file";
    // Where a keeper has taken the file away, nothing takes its name but a keeper.
    support::REMOVE(*file);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    const std::string removed = tablesOf(*file);
    rt::renameDataFile(old, tps);
    EXPECT_EQ(rt::ErrorCode(), rt::kAccessDenied) << "rename to its name";
    EXPECT_EQ(tablesOf(*file), removed) << "the rename to its name changed the file";
    rt::removeDataFile(old);
    EXPECT_EQ(rt::ErrorCode(), 0) << "removing the file set aside: " << rt::Error();
  }
}

TEST_F(GuardedWrites, ARecordNamingARecordNotOnFileIsRefusedThroughItsFileManager) {
  ASSERT_FALSE(kesdata::fileReferences().empty());
  for (const abc::Reference& r : kesdata::fileReferences()) {
    const rt::FileDecl& file = *r.naming;
    SCOPED_TRACE(std::string(file.label) + "." + std::string(file.field(r.namingFields.front()).name) + " -> " +
                 std::string(r.named->label));
    abc::FileManager& fm = abc::access(file);
    abc::ErrorClass errors;
    fm.SetErrors(&errors);
    ASSERT_EQ(fm.Open(), abc::LevelBenign);
    rt::CLEAR(file);
    for (int field : r.namingFields) setNotOnFile(file.fieldRef(field));
    for (const abc::ReferenceRow& row : r.rows) file.fieldRef(row.field).setText(row.differs ? "X" + row.text : row.text);
    const std::string before = rowsAndRevisions(file);
    EXPECT_NE(fm.TryInsert(), abc::LevelBenign);
    EXPECT_TRUE(fm.Refused());
    EXPECT_EQ(rt::ErrorCode(), rt::kAccessDenied);
    ASSERT_FALSE(errors.History().empty());
    // A row its record owns names a record deleted meanwhile; any other names one that must be found.
    EXPECT_EQ(errors.History().back().id, r.onDelete == abc::OnDelete::Cascade ? abc::MsgRecordGone : abc::MsgReferenceNotFound);
    EXPECT_EQ(rowsAndRevisions(file), before);
    fm.SetErrors(nullptr);
    fm.Close();
  }
}

// The consolidation's files hold rows of several companies, each naming an account of its own company's
// chart: a row naming an account this company's chart lacks is written through the file manager unrefused.
TEST_F(GuardedWrites, AConsolidationRowNamingAnotherCompanysAccountIsNotRefused) {
  struct Case {
    const char* file;
    int accountAt;  // the account's byte offset in the record
  };
  for (const Case& c : {Case{"GLCMASTER", 4}, Case{"GLCGMEM", 7}, Case{"GLINTCO", 9}}) {
    SCOPED_TRACE(c.file);
    const rt::FileDecl& file = *kesdata::findFile(c.file);
    abc::FileManager& fm = abc::access(file);
    abc::ErrorClass errors;
    fm.SetErrors(&errors);
    ASSERT_EQ(fm.Open(), abc::LevelBenign);
    rt::CLEAR(file);
    // The declarations name a field the suite leaves unnamed by its byte offset.
    char name[16];
    std::snprintf(name, sizeof name, "Unnamed%04d", c.accountAt);
    const rt::FieldInfo* account = file.layout.find(name);
    ASSERT_NE(account, nullptr) << name;
    rt::FieldRef(*account, file.buffer()).setText("99999999");
    file.fieldRef(file.layout.indexOf("CompanyCode")).setText("OTHER");
    EXPECT_EQ(fm.TryInsert(), abc::LevelBenign) << rt::Error();
    EXPECT_FALSE(fm.Refused());
    EXPECT_EQ(support::sqlValue(std::string("SELECT count(*) FROM ") + c.file + " WHERE CompanyCode = 'OTHER'"), "1");
    fm.SetErrors(nullptr);
    fm.Close();
  }
}

// The keepers of the rules, by the very files that may make or name their scopes: the scope through which
// a thread writes past the rules, and each keeper's own. Every other source of the library, its platform,
// the host, the tests, the benchmarks and the fuzz targets is read for their names (this file, which checks
// them, apart).
TEST(GuardedWritesInTheTree, TheKeepersAreHeldOnlyWhereTheRulesAreKept) {
  const std::string scope = "platform/runtime/store/guarded_writes.h";
  const std::map<std::string, std::set<std::string>> allowed = {
      {"RawWrites",
       {scope, "platform/runtime/store/guarded_writes.cpp", "platform/classlib/files/filemanager.h",
        "platform/classlib/files/filemanager.cpp", "platform/kesdata/data_set_writes.h",
        "kesm2/setup/structure/structure_rewrite.h", "tests/support/fixture_writes.cpp"}},
      {"DataSetWrites", {scope, "platform/kesdata/data_set_writes.h", "platform/kesdata/company.cpp"}},
      {"StructureRewrite",
       {scope, "kesm2/setup/structure/structure_rewrite.h", "kesm2/setup/structure/account_rewrite.cpp",
        "kesm2/setup/structure/job_rewrite.cpp", "kesm2/setup/structure/select_dictionary.cpp"}},
      {"FixtureWrites", {scope, "tests/support/fixture_writes.cpp"}},
      {"RawWriteKey", {}},
  };
  const std::string self = "tests/references/guarded_writes_sweep_test.cpp";
  std::map<std::string, std::set<std::string>> found;
  const std::vector<references_test::SourceFile> files =
      references_test::sourceFiles({"platform", "kesm2", "host", "tests", "bench", "fuzz"});
  for (const references_test::SourceFile& file : files) {
    if (file.path == self) continue;
    for (const auto& [name, places] : allowed)
      if (file.text.find(name) != std::string::npos) {
        found[name].insert(file.path);
        EXPECT_TRUE(places.count(file.path) > 0) << file.path << " names " << name;
      }
  }
  EXPECT_GT(files.size(), 1000u);
  // Each keeper named where it is held: a list that allows more than is held is made shorter.
  for (const auto& [name, places] : allowed) EXPECT_EQ(found[name], places) << name;
}

}  // namespace
