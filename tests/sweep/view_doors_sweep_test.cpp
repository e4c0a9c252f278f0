// The doors to a stored view, found from the whole registry by what they do: every export is run by its
// name as a user with every right (ADM), with a stored view of a guarded payroll report type chosen
// (GLOBALREPORTLIMIT, and the type in REPORTFILTER), as a script or a menu hands it over; an export that
// shows the view's window ("Colvane - " and its type: the result window, the one-type browse) is a door,
// whatever family it was registered in. Every door is then run by a user without the types' right (VEW)
// with a view of each of the guarded types: it shows the view library's refusal and opens no view.
// And every export, run with a new view chosen that another station's definition window holds before its
// first OK, shows it in no window: no list row, no result.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"

namespace {

constexpr const char* kViewRefusalText = "This user does not have a sufficient access level to work with this report type.";
constexpr const char* kViewRefusalCaption = "Insufficient User Access Level";

// Two payroll report types the view library guards (the employees' and the earnings' rights).
constexpr const char* kGuardedTypes[] = {"Employee Listing", "Earnings Detail"};

struct DoorRun {
  std::vector<std::string> windows;
  std::vector<std::pair<std::string, std::string>> messages;  // text, caption
};

class ViewDoorsSweep : public sweep_support::SampleSweep {
 protected:
  ViewDoorsSweep() : sweep_support::SampleSweep("view-doors") {}

  DoorRun runDoor(const std::string& name, const std::string& user, rt::ULong view, const std::string& type,
                  const std::function<void(const rt::Window&, int)>& visit = {}) {
    DoorRun run;
    support::ExportSweep sweep;
    sweep.visit = visit;
    sweep.deepest = 0;
    sweep.actions = 30;
    sweep.dialog = [&](const rt::DialogRequest& d) { run.messages.emplace_back(d.text, d.caption); };
    run.windows = sweep_support::runInLibrary(name, user, globals_, sweep, [&] {
                    kesdata::GLOBALREPORTLIMIT = view;
                    kesdata::REPORTFILTER = type;
                  }).windows;
    return run;
  }

};

bool showsTheView(const DoorRun& run, const std::string& type) {
  return std::find(run.windows.begin(), run.windows.end(), "Colvane - " + type) != run.windows.end();
}

TEST_F(ViewDoorsSweep, EveryDoorToAViewRefusesATypeItsUserHasNoRightTo) {
  // A stored view of each guarded type.
  std::map<std::string, rt::ULong> views;
  rt::OPEN(kesdata::CRHEADER_DECL);
  for (rt::Scan rows(kesdata::CRHEADER_DECL); rows.next();)
    views.try_emplace(kesdata::CRH.ReportType.clip(), kesdata::CRH.ReportID);
  rt::CLOSE(kesdata::CRHEADER_DECL);
  for (const char* type : kGuardedTypes) ASSERT_TRUE(views.contains(type)) << "the sample has no view of " << type;

  std::vector<std::string> doors;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || (!e.name.ends_with("@F") && rt::findExport(e.name + "@F"))) continue;
    if (showsTheView(runDoor(e.name, "ADM", views.at(kGuardedTypes[0]), kGuardedTypes[0]), kGuardedTypes[0]))
      doors.push_back(e.name);
  }
  // The result window and the one-type browse at least.
  EXPECT_GE(doors.size(), 2u) << "the exports that opened the view for ADM";
  for (const std::string& door : doors)
    for (const char* type : kGuardedTypes) {
      SCOPED_TRACE(door + " with a view of " + type);
      const DoorRun run = runDoor(door, "VEW", views.at(type), type);
      EXPECT_TRUE(run.windows.empty()) << "opened '" << run.windows.front() << "'";
      ASSERT_EQ(run.messages.size(), 1u);
      EXPECT_EQ(run.messages[0], (std::pair<std::string, std::string>{kViewRefusalText, kViewRefusalCaption}));
    }
}

// A new view of the job listing as another station's definition window holds it on file before its first OK
// (its report type marked), with the columns of a stored view of that type and a title of its own, so that
// anything showing it shows the title.
constexpr const char* kHeldTitle = "Held By Another Station";

TEST_F(ViewDoorsSweep, NoExportShowsANewViewAnotherStationIsDefining) {
  const std::string type = "Job Listing";
  const std::string stored = support::sqlValue("SELECT min(ReportID) FROM CRHEADER WHERE ReportType = '" + type + "'");
  ASSERT_NE(stored, "") << "the sample has no view of " << type;
  const auto held = static_cast<rt::ULong>(std::stoul(support::sqlValue("SELECT max(ReportID) + 1 FROM CRHEADER")));
  support::addRecord(kesdata::CRHEADER_DECL, [&] {
    kesdata::CRH.ReportID = held;
    kesdata::CRH.ReportType = "\x01" + type;
    kesdata::CRH.ReportTitle = kHeldTitle;
    kesdata::CRH.UserID = "ADM";
  });
  const std::vector<std::vector<std::string>> columns =
      support::sqlRows("SELECT ColumnName, FieldName, \"Order\" FROM CRDETAIL WHERE ReportID = " + stored);
  auto column = static_cast<rt::ULong>(std::stoul(support::sqlValue("SELECT max(RecordID) FROM CRDETAIL")));
  for (const std::vector<std::string>& c : columns)
    support::addRecord(kesdata::CRDETAIL_DECL, [&] {
      kesdata::CRD.RecordID = ++column;
      kesdata::CRD.ReportID = held;
      kesdata::CRD.ColumnName = c[0];
      kesdata::CRD.FieldName = c[1];
      kesdata::CRD.Order = static_cast<rt::Byte>(std::stoul(c[2]));
    });

  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || (!e.name.ends_with("@F") && rt::findExport(e.name + "@F"))) continue;
    SCOPED_TRACE(e.name);
    std::vector<std::string> shown;
    const auto look = [&](const rt::Window& w, int) {
      for (const auto& c : w.controls())
        for (std::size_t i = 0; i < c->rows.size(); ++i)
          for (const rt::Cell& cell : c->rows[i].cells)
            if (cell.text.find(kHeldTitle) != std::string::npos || cell.text.find('\x01') != std::string::npos)
              shown.push_back(w.title + ": " + cell.text);
    };
    runDoor(e.name, "ADM", held, type, look);
    EXPECT_TRUE(shown.empty()) << shown.front();
  }
  // VIEWREPORT@F, the door by number, says it has no such view.
  const DoorRun direct = runDoor("VIEWREPORT@F", "ADM", held, type);
  EXPECT_TRUE(direct.windows.empty());
  ASSERT_FALSE(direct.messages.empty());
  EXPECT_TRUE(direct.messages[0].first.starts_with("No view is chosen: GLOBALREPORTLIMIT names no stored view.")) << direct.messages[0].first;
}

}  // namespace
