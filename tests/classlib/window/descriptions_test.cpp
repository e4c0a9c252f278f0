// Browse and form descriptions: the list format their columns make, the title by request, the faults the
// check names, and a form and a list built and run from descriptions alone.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/classlib/window/browse_frame.h"
#include "platform/classlib/window/form_frame.h"
#include "platform/runtime/window/scripted.h"
#include "tests/classlib/window/jobs_company.h"

namespace {

using K = rt::ControlKind;

TEST(Descriptions, ListFormatAndTitles) {
  constexpr abc::BrowseColumn columns[] = {
      {"Closed", "", "@s20", 12},
      {"TaxCode", "Tax Code", "@s10", 60, "L(2)|M*"},
      {"Rate", "Rate", "@n9.4", 48, "D(12)|M*", "C(0)"},
  };
  // Each column gives width, alignment, an optional heading between tildes, then the picture
  // closed by "@". The first column has no heading and no alignment of its own, so it gets the
  // default "L(2)|M" and no tildes. The third puts its heading alignment "C(0)" straight after the
  // heading.
  EXPECT_EQ(abc::ListFormat(columns), "12L(2)|M@s20@60L(2)|M*~Tax Code~@s10@48D(12)|M*~Rate~C(0)@n9.4@");
  constexpr abc::RequestTitles titles{"Adding a Tax Code", "Changing a Tax Code"};
  EXPECT_EQ(abc::TitleByRequest(titles, abc::InsertRecord), "Adding a Tax Code");
  EXPECT_EQ(abc::TitleByRequest(titles, abc::ChangeRecord), "Changing a Tax Code");
  // The two titles cover inserting and changing only; viewing falls back to a fixed text and
  // deleting to an empty one.
  EXPECT_EQ(abc::TitleByRequest(titles, abc::ViewRecord), "View Record");
  EXPECT_EQ(abc::TitleByRequest(titles, abc::DeleteRecord), "");
}

// Each case is a form that the check refuses, and the words its message must hold.
TEST(Descriptions, CheckNamesTheFault) {
  // A name without a leading "?" is looked up as a field of the form's file.
  static constexpr abc::FormControl unknownField[] = {{.name = "JobNumber"}};
  // JobID sits in the first tab, so only the second is left empty and the message must name that
  // one.
  static constexpr abc::FormControl emptyTab[] = {
      {.name = "?Sheet", .kind = K::Sheet},
      {.name = "?Tab:One", .kind = K::Tab, .text = "One", .in = "?Sheet"},
      {.name = "?Tab:Two", .kind = K::Tab, .text = "Two", .in = "?Sheet"},
      {.name = "JobID", .in = "?Tab:One"},
  };
  // The field name JobID yields the control name ?JCH:JobID, so the explicit second entry collides
  // with it although the two names are spelled differently.
  static constexpr abc::FormControl twice[] = {{.name = "JobID"}, {.name = "?JCH:JobID", .kind = K::String}};
  // A container must come earlier in the array than the controls placed in it.
  static constexpr abc::FormControl groupAfter[] = {{.name = "JobID", .in = "?Group"},
                                                    {.name = "?Group", .kind = K::Group}};
  static constexpr abc::FormControl f2Missing[] = {{.name = "JobID", .f2 = "?LookupJob"}};
  struct Case {
    std::span<const abc::FormControl> controls;
    const char* words;
  };
  const Case cases[] = {
      {unknownField, "JCHEADER declares no field JobNumber"},
      {emptyTab, "the tab ?Tab:Two holds no control"},
      {twice, "the control ?JCH:JobID is named twice"},
      {groupAfter, "sits in ?Group, which is not before it"},
      {f2Missing, "presses ?LookupJob"},
  };
  for (const Case& c : cases) {
    // Everything but the controls is the same in each case, so the refusal can be traced to the
    // array under test.
    const abc::FormDescription form{.name = "UpdateJob", .file = &kesdata::JCHEADER_DECL, .controls = c.controls,
                                    .buttons = abc::kFormButtons};
    try {
      abc::CheckDescription(form);
      // Reached only when the check throws nothing; the failure names the case by its expected
      // words.
      ADD_FAILURE() << "accepted: " << c.words;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("UpdateJob"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
  constexpr abc::BrowseColumn badColumn[] = {{"JobNumber", "Job", "@s10", 40}};
  constexpr abc::BrowseOrder badKey[] = {{"KeyJobNumber"}};
  EXPECT_THROW(abc::CheckDescription(abc::BrowseDescription{.name = "BrowseJobs", .file = &kesdata::JCHEADER_DECL,
                                                            .list = "?List", .columns = badColumn}),
               std::invalid_argument);
  // The columns are left out here, so the unknown key is the only name for the check to refuse.
  EXPECT_THROW(abc::CheckDescription(abc::BrowseDescription{.name = "BrowseJobs", .file = &kesdata::JCHEADER_DECL,
                                                            .list = "?List", .orders = badKey}),
               std::invalid_argument);
  // Every description this program registered passes.
  EXPECT_NO_THROW(abc::CheckDescriptions());
}

// Gives the test its own suite name while inheriting the job file helpers and the scripted
// operator.
class DescribedWindowsTest : public fixture::CompanyTest {};

// Declared early because kJobs takes the function's address, while the body needs kJob, which is
// defined further down.
void UpdateJob();

constexpr abc::BrowseColumn kJobColumns[] = {{"JobID", "Job", "@s10", 40}, {"JobName", "Name", "@s50", 120}};
constexpr abc::BrowseOrder kJobOrders[] = {
    {.key = "KeyJobID", .locator = abc::LocatorKind::Step, .tab = "?Tab:ID", .tabCaption = "by ID"},
    {.key = "KeyJobName", .locator = abc::LocatorKind::Step, .tab = "?Tab:Name", .tabCaption = "by Name"},
};
constexpr abc::BrowseDescription kJobs{.name = "BrowseJobs", .file = &kesdata::JCHEADER_DECL, .list = "?List",
                                       .columns = kJobColumns, .orders = kJobOrders, .buttons = abc::kBrowseButtons,
                                       .form = UpdateJob, .insertKey = true, .sheet = "?Sheet"};
// Only JobID is required, so a job can be saved with a blank name. Unlike a container, the button
// that F2 presses may stand after the field that names it.
constexpr abc::FormControl kJobControls[] = {
    {.name = "JobID", .picture = "@s10", .required = true},
    {.name = "JobName", .picture = "@s50", .f2 = "?Pick"},
    {.name = "?Pick", .kind = K::Button, .text = "..."},
};
constexpr abc::FormDescription kJob{.name = "UpdateJob", .file = &kesdata::JCHEADER_DECL,
                                    .titles = {"Adding a Job", "Changing a Job"}, .controls = kJobControls,
                                    .buttons = abc::kFormButtons};

// Kept outside UpdateJob because the form's manager is gone by the time the browse test reads the
// count.
int picks = 0;

// Runs one form from start to finish: the controls are built first, then the manager and the frame
// are set over them. The frame is declared last, so it lives through Run and is destroyed before
// the manager it refers to.
void UpdateJob() {
  rt::Window window("Update the Job");
  abc::BuildFormControls(window, kJob);
  struct Form : abc::WindowManager {
    using abc::WindowManager::WindowManager;
    int TakeAccepted() override {
      // Counts the press without returning, so the base class still handles the event.
      if (Event().on("?Pick")) ++picks;
      return abc::WindowManager::TakeAccepted();
    }
  } manager(window, "UpdateJob");
  abc::FormFrame frame(manager, kJob);
  manager.Run();
}

// The list's tabs choose the order, Insert adds through the form (title by request, a required field
// refused while blank, F2 pressing its button), Close closes.
TEST_F(DescribedWindowsTest, ListAndFormFromDescriptions) {
  addJobs(3);
  picks = 0;
  rt::Window window("Jobs");
  abc::BuildBrowseControls(window, kJobs);
  abc::WindowManager manager(window, "BrowseJobs");
  abc::BrowseClass browse(manager, "?List", kesdata::JCHEADER_DECL);
  abc::BrowseFrame frame(manager, kJobs, browse);
  // The whole script is queued before Run starts. The first OK meets a blank JobID, so the same
  // form window must still be there; with J900 filled in, the second OK returns to the list, which
  // grows from 3 rows to 4.
  op->expect("?List", {{"rows", 3}})
      .key("Insert")
      .expectWindow("Adding a Job")
      .press("?OK")
      .expectWindow("Adding a Job")
      .set("?JCH:JobID", "J900")
      .key("F2", "?JCH:JobName")
      .press("?OK")
      .expectWindow("Jobs")
      .expect("?List", {{"rows", 4}})
      .press("?Close");
  manager.Run();
  // The script never presses ?Pick itself, so the single count comes from F2 on the name field.
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(window.control("?List").format(), "40L(2)|M~Job~@s10@120L(2)|M~Name~@s50@");
}

}  // namespace
