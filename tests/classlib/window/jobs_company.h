// The window class library's tests run over a small temporary company: jobs and views with their columns
// added as each test needs, the settings object and the thread's scripted operator.
#pragma once
#include <initializer_list>
#include <string>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"

namespace fixture {

// Job i (1-based): ID "J" + three digits, name from a fixed list so that name order differs from ID order.
inline std::string jobId(int i) {
  std::string n = std::to_string(i);
  return "J" + std::string(3 - n.size(), '0') + n;
}
inline std::string jobName(int i) {
  static const char* names[] = {"Oak Street", "bayview Mall", "Cedar Court", "Dover Plaza", "alder Lane"};
  return std::string(names[(i - 1) % 5]) + " " + std::to_string(i);
}

// The update form over the jobs that a test opens: an entry for each field named ("?JCH:" and its name),
// OK and Cancel.
struct JobForm {
  rt::Window window{"Update Job"};
  abc::WindowManager wm{window, "UpdateJob"};
  explicit JobForm(std::initializer_list<const char*> fields) {
    for (const char* f : fields)
      window.add(rt::ControlKind::Entry, std::string("?JCH:") + f).use = kesdata::JCHEADER_DECL.fieldRef(kesdata::JCHEADER_DECL.layout.indexOf(f));
    window.add(rt::ControlKind::Button, "?OK", "&OK");
    window.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
    wm.AddUpdateFile(abc::access("JCHEADER"));
    wm.OkControl = "?OK";
    wm.CancelControl = "?Cancel";
  }
};

class CompanyTest : public support::CompanyTest {
 protected:
  CompanyTest() : support::CompanyTest("classlib-window") {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    useSettings();
    abc::ErrorsInForce().SetProcedureName();
    putOperatorInForce();
  }

  void addJobs(int count, int active = 1) {
    abc::FileManager& fm = abc::access("JCHEADER");
    ASSERT_EQ(fm.Open(), abc::LevelBenign);
    for (int i = 1; i <= count; ++i) {
      rt::CLEAR(kesdata::JCHEADER_DECL);
      kesdata::JCH.JobID = jobId(i);
      kesdata::JCH.JobName = jobName(i);
      kesdata::JCH.Active = static_cast<rt::Byte>(i % 3 == 0 ? 0 : active);
      ASSERT_EQ(fm.Insert(), abc::LevelBenign) << i;
    }
    fm.Close();
  }

  // A view with `columns` CRDETAIL rows; answers its ReportID.
  unsigned addView(const std::string& title, int columns) {
    abc::FileManager& h = abc::access("CRHEADER");
    abc::FileManager& d = abc::access("CRDETAIL");
    h.Open();
    d.Open();
    rt::CLEAR(kesdata::CRHEADER_DECL);
    kesdata::CRH.ReportType = "Job Listing";
    kesdata::CRH.ReportTitle = title;
    EXPECT_EQ(h.Insert(), abc::LevelBenign);
    unsigned id = kesdata::CRH.ReportID;
    for (int i = 0; i < columns; ++i) {
      rt::CLEAR(kesdata::CRDETAIL_DECL);
      kesdata::CRD.ReportID = id;
      kesdata::CRD.ColumnName = "Column " + std::to_string(i);
      EXPECT_EQ(d.Insert(), abc::LevelBenign);
    }
    d.Close();
    h.Close();
    return id;
  }
};

}  // namespace fixture
