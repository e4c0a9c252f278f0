// The cabinet tree built from small companies: databases, rights, sub-folders, row texts, the attachment
// index (photographs, notes, traced transactions), expanding and contracting, and the progress picture.
#include "kesm2/cabinet/cabinet_tree.h"
#include "tests/cabinet/fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace cabinettest;
using kesm2::cabinet::BuildContext;
using kesm2::cabinet::CabinetTree;

class Tree : public Cabinet {
 protected:
  void SetUp() override {
    Cabinet::SetUp();
    allRights();
    context.userId = "ADM";
    context.settings.includeInactive = context.settings.includeEmpty = 1;
  }

  static void customer(rt::ULong id, const std::string& name) {
    add(kesdata::ARCUST_DECL, [&] {
      kesdata::ARC.CustomerID = id;
      kesdata::ARC.CustomerName = name;
      kesdata::ARC.Active = 1;
    });
  }
  std::string build() {
    tree.build(context);
    return tree.dump();
  }
  // The level-1 rows' names.
  std::vector<std::string> databases() {
    std::vector<std::string> out;
    for (const auto& r : tree.level(1)) out.push_back(r.description);
    return out;
  }

  BuildContext context;
  CabinetTree tree;
};

TEST_F(Tree, RowTextsByIdAndByNameAndThePersonalFolder) {
  customer(1042, "Ace Builders");
  context.settings.customerSort = 0;
  // The customers are listed when first shown (here by the dump), after the personal folder's row.
  EXPECT_EQ(build(), "L1 #1 ^0 Customers\nL1 #2 ^0 Personal Folder\n"
                     "L2 #1 ^2 Ann Lee, Bookkeeper [User ADM]\nL2 #2 ^1 (1042) Ace Builders [ARCust 1042]\n");
  context.settings.customerSort = 1;
  EXPECT_EQ(build(), "L1 #1 ^0 Customers\nL1 #2 ^0 Personal Folder\n"
                     "L2 #1 ^2 Ann Lee, Bookkeeper [User ADM]\nL2 #2 ^1 Ace Builders (1042) [ARCust 1042]\n");
  EXPECT_EQ(tree.dumpDisplay(), "+ Customers {icon 4}\n+ Personal Folder {icon 4}\n");
}

// A row's text keeps its first 40 characters, whatever their bytes: never half of one.
TEST_F(Tree, ARowTextKeepsFortyWholeCharacters) {
  std::string name;
  for (int i = 0; i < 40; ++i) name += "\xc3\xa9";
  customer(1042, name);
  context.settings.customerSort = 0;
  build();
  ASSERT_EQ(tree.level(2).size(), 2u);
  std::string kept = "(1042) ";
  for (int i = 0; i < 33; ++i) kept += "\xc3\xa9";
  EXPECT_EQ(tree.level(2)[1].description, kept);
}

TEST_F(Tree, SubFoldersByCount) {
  struct Case {
    int customers;
    int folders2, folders3, level2, level3, level4;
    rt::Long cutOff1 = 50, cutOff2 = 200;
    rt::Byte subFolders = 1;
  };
  // Names start with A, M, S, 7 and "&" in turn: the "&" records go to the last folder.
  const Case cases[] = {{50, 0, 0, 50, 0, 0},
                        {51, 4, 0, 0, 51, 0},
                        {201, 4, 5, 0, 0, 201},
                        {201, 0, 0, 201, 0, 0, 50, 200, 0},
                        // A second threshold below the first: the second level only where the first applies.
                        {51, 0, 0, 51, 0, 0, 100, 10},
                        {101, 4, 5, 0, 0, 101, 100, 10}};
  const char* starts[] = {"Acme ", "Mill ", "Stone ", "7 Oaks ", "&Co "};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.customers) + " customers, cut-offs " + std::to_string(c.cutOff1) + "/" +
                 std::to_string(c.cutOff2));
    rt::OPEN(kesdata::ARCUST_DECL);
    rt::SET(kesdata::ARCUST_DECL);
    for (rt::NEXT(kesdata::ARCUST_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::ARCUST_DECL)) support::DELETE(kesdata::ARCUST_DECL);
    rt::CLOSE(kesdata::ARCUST_DECL);
    for (int i = 1; i <= c.customers; ++i) customer(static_cast<rt::ULong>(i), starts[i % 5] + std::to_string(i));
    context.settings.cutOff1 = c.cutOff1;
    context.settings.cutOff2 = c.cutOff2;
    context.settings.subFolders = c.subFolders;
    build();
    auto folders = [&](int level) {
      int n = 0;
      for (const auto& r : tree.level(level)) n += r.folder();
      return n;
    };
    auto records = [&](int level) {
      int n = 0;
      for (const auto& r : tree.level(level)) n += !r.folder() && r.fileName == "ARCust";
      return n;
    };
    EXPECT_EQ(folders(2), c.folders2);
    EXPECT_EQ(folders(3), c.folders3);
    EXPECT_EQ(records(2), c.level2);
    EXPECT_EQ(records(3), c.level3);
    EXPECT_EQ(records(4), c.level4);
    if (c.level4 == 201) {
      // "0-9" with "7", "A-F" with "A", "M-R" with "M", "S-Z" with "S" and "Z" (the "&" names).
      std::string names;
      for (const auto& r : tree.level(3)) names += r.description + " ";
      EXPECT_EQ(names, "7 A M S Z ");
    }
  }
}

TEST_F(Tree, DigitFoldersForAccountsByNumber) {
  for (int i = 0; i < 80; ++i)
    add(kesdata::GLMASTER_DECL, [i] {
      kesdata::GLM.AccountNumber = std::to_string(i < 40 ? 1000 + i : 5000 + i);
      kesdata::GLM.Description = "Account";
    });
  build();
  std::string names;
  for (const auto& r : tree.level(2))
    if (r.folder()) names += r.description + " ";
  EXPECT_EQ(names, "1000 5000 ");
}

TEST_F(Tree, RightsNotesPhotosAndTracedTransactions) {
  context.settings.includeEmpty = 0;
  customer(1, "Ace");
  customer(2, "Bay");
  add(kesdata::APVENDOR_DECL, [] { kesdata::APV.VendorID = 125; kesdata::APV.VendorName = "Pipe Co"; kesdata::APV.Active = 1; });
  add(kesdata::PREMP_DECL, [] { kesdata::PRE.EmployeeID = 125; kesdata::PRE.LastName = "Diaz"; kesdata::PRE.FirstName = "Rosa"; kesdata::PRE.Status = 1; });
  add(kesdata::INMASTER_DECL, [] { kesdata::INM.ItemID = "PIPE-COPPER"; kesdata::INM.Description = "Copper pipe"; kesdata::INM.Active = 1; });
  add(kesdata::APINV_DECL, [] { kesdata::API.InvoiceID = 9; kesdata::API.VendorID = 125; });
  add(kesdata::NOTES_DECL, [] { kesdata::NOTE.RecordID = 0; kesdata::NOTE.CustomerID = 2; });
  image(1, "Employee", 125, "");                                       // a photograph
  image(2, "GLTrans", 0, "", "Check (125) #804, paid");               // vendor 125
  image(3, "INMaster", 0, "PIPE-COPPER");                               // the full 11-character ID
  image(4, "APInv", 77, "");                                            // an invoice that does not exist
  EXPECT_EQ(databases(), std::vector<std::string>{});
  build();
  EXPECT_EQ(databases(), (std::vector<std::string>{"Vendors", "Items", "Personal Folder"}));
  ASSERT_EQ(tree.index().rows.size(), 2u);
  EXPECT_EQ(tree.index().rows[0].vendorId, 125u);
  EXPECT_EQ(tree.index().rows[0].checkNo, "804");

  context.settings.showPhotos = 1;
  context.settings.showNotes = 1;
  build();
  EXPECT_EQ(databases(), (std::vector<std::string>{"Customers", "Vendors", "Employees", "Items", "Personal Folder"}));
  // The note without a number got one and keeps it.
  EXPECT_EQ(rows(kesdata::NOTES_DECL, [] { return std::to_string(kesdata::NOTE.RecordID); }), std::vector<std::string>{"1"});

  // An employee's check is indexed only for a user with the payroll-amount right.
  image(5, "GLTrans", 0, "", "Check Employee (125) #805, wages");
  context.settings.showPhotos = 0;
  right("Right287", "0");
  build();
  EXPECT_EQ(databases(), (std::vector<std::string>{"Customers", "Vendors", "Items", "Personal Folder"}));
  right("Right287", "1");
  build();
  EXPECT_EQ(databases(), (std::vector<std::string>{"Customers", "Vendors", "Employees", "Items", "Personal Folder"}));
  // Either right byte of 0 hides the database.
  right("Right168", "0");
  build();
  EXPECT_EQ(databases(), (std::vector<std::string>{"Customers", "Employees", "Items", "Personal Folder"}));
}

// An employee is an executive whatever non-zero flag marks him, as every payroll window takes it: he is
// listed only for a user with the executive right.
TEST_F(Tree, AnExecutiveEmployeeIsListedOnlyForAUserWithTheExecutiveRight) {
  add(kesdata::PREMP_DECL, [] { kesdata::PRE.EmployeeID = 125; kesdata::PRE.LastName = "Diaz"; kesdata::PRE.Status = 1; });
  struct Case {
    rt::Byte executive;
    const char* executiveRight;
    bool listed;
  };
  const Case cases[] = {{0, "0", true}, {1, "0", false}, {2, "0", false}, {1, "1", true}, {2, "1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("executive " + std::to_string(c.executive) + ", right " + c.executiveRight);
    setExecutive(125, c.executive);
    right("Right288", c.executiveRight);
    build();
    bool listed = false;
    for (const auto& r : tree.level(2)) listed = listed || (r.fileName == "PREmp" && r.numericId == 125);
    EXPECT_EQ(listed, c.listed);
  }
}

TEST_F(Tree, AnItemStoredUnderItsCutIdStillFindsItsDocuments) {
  context.settings.includeEmpty = 0;
  add(kesdata::INMASTER_DECL, [] { kesdata::INM.ItemID = "PIPE-COPPER"; kesdata::INM.Description = "Copper pipe"; kesdata::INM.Active = 1; });
  add(kesdata::INMASTER_DECL, [] { kesdata::INM.ItemID = "PIPE-COPPEX"; kesdata::INM.Description = "Other pipe"; kesdata::INM.Active = 1; });
  auto items = [&] {
    build();
    std::string out;
    for (const auto& r : tree.level(2))
      if (r.fileName == "INMaster") out += r.stringId + " ";
    return out;
  };
  image(1, "INMaster", 0, "PIPE-COPPER");
  EXPECT_EQ(items(), "PIPE-COPPER ");  // matched in full: the other item does not share it
  rt::OPEN(kesdata::IMAGES_DECL);
  rt::SET(kesdata::IMAGES_DECL);
  rt::NEXT(kesdata::IMAGES_DECL);
  support::DELETE(kesdata::IMAGES_DECL);
  rt::CLOSE(kesdata::IMAGES_DECL);
  image(2, "INMaster", 0, "PIPE-COPPE");  // a row stored under the cut ID
  EXPECT_EQ(items(), "PIPE-COPPER PIPE-COPPEX ");
}

TEST_F(Tree, ContractingThenExpandingKeepsTheExpandedSubFolders) {
  for (int i = 1; i <= 60; ++i) customer(static_cast<rt::ULong>(i), (i % 2 ? "Acme " : "Stone ") + std::to_string(i));
  build();
  EXPECT_EQ(tree.dumpDisplay(), "+ Customers {icon 4}\n+ Personal Folder {icon 4}\n");
  tree.expand(0);
  EXPECT_EQ(tree.dumpDisplay(), "- Customers {icon 4}\n  + A-F {icon 4}\n  + S-Z {icon 4}\n+ Personal Folder {icon 4}\n");
  tree.expand(1);
  EXPECT_EQ(tree.display().size(), 34u);
  tree.contract(0);
  EXPECT_EQ(tree.dumpDisplay(), "+ Customers {icon 4}\n+ Personal Folder {icon 4}\n");
  tree.expand(0);
  EXPECT_EQ(tree.display().size(), 34u);
  EXPECT_EQ(tree.display()[2].display, "Acme 1 (1)");
  EXPECT_EQ(tree.display()[2].icon, 3);
  tree.expandAll();
  EXPECT_EQ(tree.display().size(), 2u + 2u + 60u + 1u);  // databases, folders, customers, the user
  tree.contractAll();
  EXPECT_EQ(tree.display().size(), 2u);
}

TEST_F(Tree, FifteenTicksOfTwoUnitsWithoutEmptyRecords) {
  context.settings.includeEmpty = 0;
  build();
  EXPECT_EQ(tree.progress().heights, (std::vector<int>{28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0}));
  // Every counted file empty: the picture stays as it is.
  context.settings.includeEmpty = 1;
  build();
  EXPECT_TRUE(tree.progress().heights.empty());
  EXPECT_EQ(tree.progress().grayHeight, 30);
}

}  // namespace
