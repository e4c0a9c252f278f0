// Two stations on one company. For every data file of the company (taken from its declarations): a form
// open on a record, or a list showing it, while another station deletes that record and adds another in
// its place, acts on neither: the form's OK and the list's Select say the record was deleted by another
// station, a delete from the record read deletes nothing, and the other station's record stays as it
// wrote it. The form and the list are built over each file as the module stand-ins build theirs, without
// the stand-ins' doors: which user may open which file is not what is tested here, and no stand-in opens
// most of the files. A list scrolls on from the row on screen when another station deleted or re-keyed it, and
// the page it then shows is the records as they are now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/classlib/window/fieldpicture.h"
#include "platform/classlib/window/form_frame.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/modules/browse/generic.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "tests/modules/stations/station.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"

namespace stations {
namespace {

constexpr const char* kGone = "This record was deleted by another station.";

// The caption the refusal of a record deleted by another station was shown under, whatever window refused.
std::string goneCaption(const rt::ScriptedOperator& op) {
  for (const rt::DialogRecord& d : op.dialogs())
    if (d.request.text == kGone) return d.request.caption;
  return "(not shown)";
}

// A form over the file: an entry for the mark field, OK and Cancel.
void formOver(const rt::FileDecl& file, const rt::FieldInfo& mark) {
  const std::string picture = abc::DefaultPicture(mark);
  const abc::FormControl controls[] = {{.name = mark.name, .picture = picture}};
  constexpr abc::ButtonDescription buttons[] = {{abc::ButtonRole::Ok, "?OK", "&OK"}, {abc::ButtonRole::Cancel, "?Cancel", "&Cancel"}};
  const abc::FormDescription form{.name = "UpdateStation", .file = &file, .titles = {"Adding", "Changing", "Viewing", "Deleting"},
                                  .controls = controls, .buttons = buttons};
  rt::Window window("Update a Station's Record");
  abc::BuildFormControls(window, form);
  abc::WindowManager manager(window, "UpdateStation");
  abc::FormFrame frame(manager, form);
  manager.Run();
}

// A list of the file's mark field in the order of its primary key (else its first), Select and Close.
void listOver(const rt::FileDecl& file, const rt::FieldInfo& mark) {
  const std::string picture = abc::DefaultPicture(mark);
  const abc::BrowseColumn columns[] = {{mark.name, mark.name, picture, 80}};
  rt::Key key = file.primaryKey();
  if (!key.valid()) key = rt::Key{&file, 0};
  const abc::BrowseOrder orders[] = {{key.decl().name, abc::LocatorKind::Step}};
  constexpr abc::ButtonDescription buttons[] = {{abc::ButtonRole::Select, "?Select", "&Select"},
                                                {abc::ButtonRole::Close, "?Close", "&Close"}};
  const abc::BrowseDescription list{.name = "BrowseStation", .file = &file, .list = "?Browse:1", .columns = columns,
                                    .orders = orders, .buttons = buttons, .headerSort = false, .oddRowColor = -1};
  rt::Window window("Browse a Station's Records");
  abc::BuildBrowseControls(window, list);
  abc::WindowManager manager(window, "BrowseStation");
  abc::BrowseClass browse(manager, "?Browse:1", file);
  abc::BrowseFrame frame(manager, list, browse);
  manager.AddFile(abc::relate(file));
  manager.Run();
}

class StationsTest : public support::CompanyTest {
 protected:
  StationsTest() : support::CompanyTest("stations") {}
  void SetUp() override {
    mods::RegisterModuleExports();
    support::CompanyTest::SetUp();
    addUser("ADM", "All", "Rights", [] { support::grantEveryRight(); });
  }

  // A record of the file marked `mark`, added on this station; its position.
  static rt::Position addMarked(const rt::FileDecl& file, const rt::FieldInfo& mark, const std::string& text) {
    rt::CLEAR(file);
    if (!file.autoNumber.empty()) rt::AUTOINC(file);
    rt::FieldRef(mark, file.buffer()).setText(text);
    support::ADD(file);
    EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
    return rt::POSITION(file);
  }
  // Another station deletes the record at `position` and adds one marked "theirs" (with the same key values):
  // its position.
  static rt::Position replacedElsewhere(const rt::FileDecl& file, const rt::FieldInfo& mark, rt::Position position) {
    rt::Position added = 0;
    onOtherStation(file, [&] {
      rt::GET(file, position);
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
      support::DELETE(file);
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
      added = addMarked(file, mark, "theirs");
    });
    return added;
  }
  // The marks of the file's records with their positions, by SQL.
  static std::vector<std::vector<std::string>> marks(const rt::FileDecl& file, const rt::FieldInfo& mark) {
    return rowsBySql("SELECT _pos, \"" + std::string(mark.name) + "\" FROM \"" + std::string(file.label) + "\" ORDER BY _pos");
  }
  static void emptied(const rt::FileDecl& file) { rowsBySql("DELETE FROM \"" + std::string(file.label) + "\""); }
};

TEST_F(StationsTest, EveryFilesFormListAndDeleteMeetNoRecordAnotherStationPutInThePlaceOfTheOneTheyRead) {
  int files = 0;
  for (const rt::FileDecl* f : kesdata::allFiles()) {
    const rt::FileDecl& file = *f;
    const rt::FieldInfo* mark = markField(file);
    // (The users' file holds the user the forms run for.)
    if (rt::isLineFile(file) || mark == nullptr || &file == &kesdata::USERFILE_DECL) continue;
    SCOPED_TRACE(std::string(file.label) + " marked in " + std::string(mark->name));
    ++files;
    abc::FileManager& fm = abc::access(file);
    ASSERT_EQ(fm.Open(), abc::LevelBenign);
    const std::string entry = "?" + std::string(file.prefix) + ":" + std::string(mark->name);

    // The form open on a record, which another station replaces before its OK.
    emptied(file);
    rt::Position read = addMarked(file, *mark, "ours");
    rt::GET(file, read);
    kesdata::GLOBALREQUEST = abc::ChangeRecord;
    rt::Position theirs = 0;
    auto form = std::make_shared<StationOperator>();
    form->beforeAct = [&](rt::Window&, int act) {
      if (act == 1) theirs = replacedElsewhere(file, *mark, read);
    };
    form->set(entry, "mine").press("?OK").answer(kGone, 1).press("?Cancel");
    {
      rt::OperatorScope scope(form);
      formOver(file, *mark);
    }
    form->finish();
    EXPECT_EQ(goneCaption(*form), "Record Was Not Updated");
    EXPECT_NE(theirs, read);
    EXPECT_EQ(marks(file, *mark), (std::vector<std::vector<std::string>>{{std::to_string(theirs), "theirs"}}));

    // The list showing a record, which another station replaces before the user selects it.
    if (file.primaryKey().valid() || !file.keys.empty()) {
      emptied(file);
      read = addMarked(file, *mark, "ours");
      kesdata::GLOBALREQUEST = abc::SelectRecord;
      auto list = std::make_shared<StationOperator>();
      list->beforeAct = [&](rt::Window&, int act) {
        if (act == 1) theirs = replacedElsewhere(file, *mark, read);
      };
      list->press("?Select").answer(kGone, 1).press("?Close");
      {
        rt::OperatorScope scope(list);
        listOver(file, *mark);
      }
      list->finish();
      EXPECT_EQ(goneCaption(*list), "Record Was Not Updated");
      EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCancelled);
      EXPECT_EQ(marks(file, *mark), (std::vector<std::vector<std::string>>{{std::to_string(theirs), "theirs"}}));
    }

    // A delete of the record read.
    emptied(file);
    read = addMarked(file, *mark, "ours");
    rt::GET(file, read);
    theirs = replacedElsewhere(file, *mark, read);
    support::DELETE(file);
    EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound);
    EXPECT_EQ(marks(file, *mark), (std::vector<std::vector<std::string>>{{std::to_string(theirs), "theirs"}}));
    emptied(file);
    fm.Close();
  }
  EXPECT_GE(files, 100) << "the company's files were not found";
}

// The vendors' list in the order of their IDs, ten a page.
class VendorListTest : public StationsTest {
 protected:
  // Vendors 1 to 30, named after their IDs.
  static void thirtyVendors() {
    rowsBySql("DELETE FROM APVENDOR");
    abc::access(kesdata::APVENDOR_DECL).Open();
    for (unsigned id = 1; id <= 30; ++id) {
      rt::CLEAR(kesdata::APVENDOR_DECL);
      kesdata::APV.VendorID = id;
      kesdata::APV.VendorName = "Vendor " + std::to_string(id);
      support::ADD(kesdata::APVENDOR_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0);
    }
    abc::access(kesdata::APVENDOR_DECL).Close();
  }
  // The vendors' names the list shows after the user's keys, and the row highlighted; another station's
  // SQL runs once the list shows its first page with its tenth row (vendor 10) highlighted.
  static std::vector<std::string> namesAfter(const std::string& otherStation, const std::vector<std::string>& keys) {
    std::vector<std::string> names;
    auto op = std::make_shared<StationOperator>();
    op->beforeAct = [&](rt::Window& w, int act) {
      if (act == 2) rowsBySql(otherStation);
      if (act == 2 + static_cast<int>(keys.size())) {
        const rt::Control& l = w.control("?Browse:1");
        for (const rt::ListRow& r : l.rows) names.push_back(rt::clip(r.cells.at(1).text));
        names.push_back("selected " + std::to_string(l.selected));
      }
    };
    op->select("?Browse:1", 10);
    for (const std::string& k : keys) op->key(k, "?Browse:1");
    op->press("?Close");
    kesdata::GLOBALREQUEST = 0;
    {
      rt::OperatorScope scope(op);
      mods::GenericBrowse(kesdata::APVENDOR_DECL, "BrowseAPVendor");
    }
    op->finish();
    return names;
  }
  // The names of ten vendors as they are now, in ID order from the first that meets the condition, and the
  // row highlighted.
  static std::vector<std::string> vendorsNow(const std::string& condition, int selected) {
    std::vector<std::string> names;
    for (const auto& r : rowsBySql("SELECT VendorName FROM APVENDOR WHERE " + condition + " ORDER BY VendorID LIMIT 10"))
      names.push_back(r.at(0));
    names.push_back("selected " + std::to_string(selected));
    return names;
  }
};

TEST_F(VendorListTest, AListScrollsOnFromTheRowOnScreenWhateverAnotherStationDidToIt) {
  struct Case {
    const char* what;
    std::string sql;
    std::vector<std::string> keys;
    std::string shown;  // the condition of the first vendor of the page shown, as the vendors are now
  };
  const Case cases[] = {
      {"deleted, then Down", "DELETE FROM APVENDOR WHERE VendorID = 10", {"Down"}, "VendorID >= 1"},
      {"re-keyed, then Down", "UPDATE APVENDOR SET VendorID = 150, _rev = _rev + 1 WHERE VendorID = 10", {"Down"}, "VendorID >= 1"},
      {"deleted, then PgDn", "DELETE FROM APVENDOR WHERE VendorID = 10", {"PgDn"}, "VendorID >= 11"},
      {"deleted, then Down twice", "DELETE FROM APVENDOR WHERE VendorID = 10", {"Down", "Down"}, "VendorID >= 2"},
      {"every vendor re-keyed, then PgDn", "UPDATE APVENDOR SET VendorID = VendorID + 1000, _rev = _rev + 1", {"PgDn"},
       "VendorID > 1000"},
      {"the next deleted, then Up and Down twice", "DELETE FROM APVENDOR WHERE VendorID = 11", {"Up", "Down", "Down"}, "VendorID >= 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    thirtyVendors();
    const std::vector<std::string> names = namesAfter(c.sql, c.keys);
    EXPECT_EQ(names, vendorsNow(c.shown, 10));
  }
}

}  // namespace
}  // namespace stations
