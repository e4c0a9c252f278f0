// No write of a file that takes part in a reference goes around the references: for every such file (found
// from the registry of data files and the references between them), a plain ADD, PUT or DELETE made outside
// the keepers of the rules is refused and writes nothing, while a structure utility's rewrite is let through;
// and a record naming, by any reference, a record not on file is refused through the file manager. In the
// source tree, the keepers are held only where the rules are kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kesm2/setup/structure/structure_rewrite.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/references.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"
#include "tests/references/source_tree.h"
#include "tests/support/sql.h"

namespace {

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
      // A structure utility's rewrite of the same record goes through.
      const kesm2::StructureRewrite rewrite;
      rt::GET(*file, own);
      rt::PUT(*file);
      EXPECT_EQ(rt::ErrorCode(), 0) << "PUT of a structure utility: " << rt::Error();
    }
    rt::GET(*file, own);
    support::DELETE(*file);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::CLOSE(*file);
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

// The keepers of the rules, by the files that may hold one; every other source of the library, its
// platform and the host is read for their names.
TEST(GuardedWritesInTheTree, TheKeepersAreHeldOnlyWhereTheRulesAreKept) {
  const std::map<std::string, std::vector<std::string>> allowed = {
      {"RawWriteKey", {"platform/runtime/store/guarded_writes.", "platform/classlib/files/filemanager.h",
                       "platform/kesdata/data_set_writes.h", "kesm2/setup/structure/structure_rewrite.h"}},
      {"RawWrites", {"platform/runtime/store/guarded_writes.", "platform/classlib/files/filemanager.",
                     "platform/kesdata/data_set_writes.h", "kesm2/setup/structure/structure_rewrite.h"}},
      {"DataSetWrites", {"platform/runtime/store/guarded_writes.h", "platform/kesdata/data_set_writes.h",
                         "platform/kesdata/company.cpp"}},
      {"StructureRewrite", {"platform/runtime/store/guarded_writes.h", "kesm2/setup/structure/"}},
  };
  const std::vector<references_test::SourceFile> files = references_test::sourceFiles();
  for (const references_test::SourceFile& file : files)
    for (const auto& [name, places] : allowed)
      if (file.text.find(name) != std::string::npos)
        EXPECT_TRUE(references_test::inPlace(file.path, places)) << file.path << " names " << name;
  EXPECT_GT(files.size(), 500u);
}

}  // namespace
