// Favourites of ADM and of another user over limits rows, a report-writer view and form files, for the
// favourites tests and the host run.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/forms/fixture.h"

namespace formstest {

inline constexpr const char* kTitle40 = "Vendors with a forty character long name";  // 40 characters

class Favourites : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    addUser(userWithRights());
    addUser([] {
      auto bob = userWithRights();
      bob.UserID = "BOB";
      bob.FirstName = "Bob";
      return bob;
    }());
    forms = std::filesystem::path(dir) / "forms";
    std::filesystem::create_directories(forms);
    std::ofstream(forms / "Aging.rpt") << "Type=PrintAPAgingQX\n";
    std::ofstream(forms / "Quotes.rpt") << "Type=PrintPriceQuoteQX\n";
    std::ofstream(forms / "Changes.rpt") << "Type=PrintChangeOrdersQX\n";

    // Limits rows: a vendor listing under LimitID 70000 with a 40-character title and settings bytes; a
    // ledger row renamed since its favourite was made.
    add(kesdata::APLIMITS_DECL, [] {
      kesdata::APL.LimitID = 70000;
      kesdata::APL.UserID = "ADM";
      kesdata::APL.Report = "A/P Vendor Listing";
      kesdata::APL.ReportTitle = kTitle40;
      kesdata::APL.Date = 70000;
      kesdata::APL.Flag = 7;
      kesdata::APL.Reserved1150 = "settings kept as they are";
    });
    add(kesdata::GLLIMITS_DECL, [] {
      kesdata::GLL.LimitID = 5;
      kesdata::GLL.Report = "G/L Detail Listing";
      kesdata::GLL.ReportTitle = "Cash accounts (renamed)";
    });
    // A view of BOB's with five columns and one filter element.
    add(kesdata::CRHEADER_DECL, [] {
      kesdata::CRH.ReportID = 40;
      kesdata::CRH.UserID = "BOB";
      kesdata::CRH.ReportType = "Job Listing";
      kesdata::CRH.ReportTitle = "Open jobs";
    });
    for (int i = 1; i <= 5; ++i)
      add(kesdata::CRDETAIL_DECL, [i] {
        kesdata::CRD.RecordID = static_cast<rt::ULong>(100 + i);
        kesdata::CRD.ReportID = 40;
      });
    add(kesdata::CRLIMITS_DECL, [] {
      kesdata::CRL.LimitID = 9;
      kesdata::CRL.ReportID = 40;
    });

    favourite(1, "ADM", "APLimits", 70000, "A/P Vendor Listing", kTitle40);
    favourite(2, "ADM", "GLLimits", 5, "G/L Detail Listing", "Cash accounts");
    favourite(3, "ADM", "Custom", 40, "Job Listing", "Open jobs");
    favourite(4, "ADM", "Quillmere", 0, "PrintAPAgingQX", "Aging.rpt", (forms / "Aging.rpt").string());
    favourite(5, "BOB", "JCLimits", 77, "J/C Job Listing", "Gone");  // its limits row is gone
    favourite(6, "ADM", "Quillmere", 0, "PrintPriceQuoteQX", "Quotes.rpt", (forms / "Quotes.rpt").string());
    favourite(7, "ADM", "Quillmere", 0, "PrintChangeOrderQX", "Changes.rpt", (forms / "Changes.rpt").string());
  }

  static void favourite(rt::ULong id, const char* user, const char* kind, rt::ULong limitID, const char* report,
                        const char* title, const std::string& path = "") {
    add(kesdata::MEMLIMIT_DECL, [&] {
      kesdata::ML.RecordID = id;
      kesdata::ML.UserID = user;
      kesdata::ML.LimitFile = kind;
      kesdata::ML.LimitID = limitID;
      kesdata::ML.Report = report;
      kesdata::ML.ReportTitle = title;
      kesdata::ML.ReportPath = path;
    });
  }

  // "id user kind limitID title" of every favourite.
  static std::vector<std::string> favourites() {
    return rows(kesdata::MEMLIMIT_DECL, [] {
      const auto& m = kesdata::ML;
      return std::to_string(m.RecordID) + " " + m.UserID.clip() + " " + m.LimitFile.clip() + " " +
             std::to_string(m.LimitID) + " " + m.ReportTitle.clip();
    });
  }

  std::filesystem::path forms;
};

}  // namespace formstest
