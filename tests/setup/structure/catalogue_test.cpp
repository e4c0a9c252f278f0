// The catalogue is whole: its steps, their fields where the declarations hold them, and the files of the
// exclusive-access test in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "kesm2/setup/structure/account_catalogue.h"
#include "platform/kesdata/files/all_files.h"

namespace {

using kesm2::AccountField;
using kesm2::CatalogueStep;
using kesm2::StepFile;

// Checks the account catalogue against the file declarations, so that a step pointing at a wrong
// field or file fails here. The first test resolves each field by name or packed offset and
// compares its type, width and dimensions, then pins the steps with special passes. The second
// pins the names and order of the files tested for exclusive access, and names three files that
// are rewritten without that test.
TEST(AccountCatalogue, EveryFieldIsATextFieldOfItsWidthInTheDeclaration) {
  const auto steps = kesm2::accountCatalogue();
  // The suite's 72 steps (the company options last), the file cabinet's documents and notes of an account,
  // the inventory tickets' batch files, the ledger's archive, the accounts of lists of values and the report
  // writer's views.
  ASSERT_EQ(steps.size(), 79u);
  // Counts the fields of step files with a null declaration, which are the company options.
  int fields = 0;
  for (std::size_t n = 0; n < steps.size(); ++n) {
    for (const StepFile* f : {&steps[n].first, &steps[n].second}) {
      // An empty display marks an unused slot, such as the second file of a step that has one.
      if (f->display.empty()) continue;
      const rt::FileDecl& decl = f->file ? *f->file : kesdata::SYSTEMS_DECL;
      // The search compares addresses, so the catalogue must point at the declaration in the data
      // set itself; an equal copy would fail.
      EXPECT_NE(std::find(kesdata::allFiles().begin(), kesdata::allFiles().end(), &decl), kesdata::allFiles().end())
          << decl.label << " is not in the data set";
      for (const AccountField& a : f->fields) {
        const int index = a.name.empty() ? kesdata::fieldAtPackedOffset(decl.layout, static_cast<std::size_t>(a.offset))
                                         : decl.layout.indexOf(a.name);
        SCOPED_TRACE(std::string(decl.label) + " step " + std::to_string(n + 1) + " " +
                     (a.name.empty() ? "offset " + std::to_string(a.offset) : std::string(a.name)));
        // A failed lookup has to end the test here, because the index is used on the next line.
        ASSERT_GE(index, 0);
        const rt::FieldInfo& info = decl.field(index);
        EXPECT_EQ(info.type, rt::TypeCode::STRING);
        EXPECT_EQ(info.width, a.width);
        EXPECT_EQ(info.dims, 0);
        if (!a.when.field.empty()) EXPECT_NE(decl.layout.find(a.when.field), nullptr) << "its row condition";
        if (!f->file) ++fields;
      }
    }
  }
  EXPECT_EQ(fields, 108) << "the company options step";
  EXPECT_EQ(steps.back().pass, kesm2::StepPass::Buffer);
  // Indexes count from 0 while the trace above counts from 1, so steps[43] is reported as step 44.
  EXPECT_EQ(steps[43].first.file, &kesdata::GLTRANS_DECL);
  EXPECT_EQ(steps[62].first.file, &kesdata::PRDETAIL_DECL);
  for (int chunked : {43, 62}) {
    EXPECT_EQ(steps[static_cast<std::size_t>(chunked)].pass, kesm2::StepPass::Chunked);
    // A chunked step must identify its rows by the primary key of the same file.
    EXPECT_EQ(steps[static_cast<std::size_t>(chunked)].identifierKey.file->primaryKey(),
              steps[static_cast<std::size_t>(chunked)].identifierKey);
  }
}

TEST(AccountCatalogue, ExclusiveAccessIsTestedOnSeventyFourFilesInOrder) {
  const std::string expected =
      "APBatch ARBatch ARBatchR APDetail APDetb APInv APInvB APInvPmt APInvPmB APVendor APVoid ARCust ARDetail "
      "ARDetB ARInv ARInvB ARRcpt ARRcptB ARRnOld ARTCode CSHeader CSHeadB EQCode EQCost EQHeader EQLimits EQLog "
      "GLBal GLBank GLCGMem GLCGroup GLCMaster GLGroup GLGrpMem GLIntCo GLLimits GLLoan GLMaster GLMBudget "
      "GLPDisc GLPExp GLPSales GLRec GLRecDet GLSubAct GLTGrpP GLTrans GLTransB GLTransGroup Images INAsHd INLoc "
      "INMaster INTicket INTkDet JCCode JCCost JCHeader JCLimits JCPhase Notes PODetail PRDed PRDetail PREmp PRFringe "
      "PRLimits PRLocal PROther PRState PRTimDet PRTrans PREmpF PRTimx";
  std::string names;
  std::set<const rt::FileDecl*> tested;
  for (const kesm2::AccessFile& f : kesm2::accessTestFiles()) {
    names += std::string(f.name) + " ";
    // The set catches one declaration listed under two names, which the comparison of names cannot
    // see.
    EXPECT_TRUE(tested.insert(f.file).second) << f.name;
  }
  // The loop leaves a blank after the last name, so the expected text needs one too.
  EXPECT_EQ(names, expected + " ");
  EXPECT_EQ(kesm2::accessTestFiles().size(), 74u);
  for (const rt::FileDecl* untested : {&kesdata::PRPAYITM_DECL, &kesdata::PRTIMHD_DECL, &kesdata::EQLOGB_DECL}) {
    EXPECT_EQ(tested.count(untested), 0u) << untested->label;
    EXPECT_NE(std::find(kesm2::catalogueFiles().begin(), kesm2::catalogueFiles().end(), untested),
              kesm2::catalogueFiles().end())
        << untested->label << " is rewritten all the same";
  }
}

}  // namespace
