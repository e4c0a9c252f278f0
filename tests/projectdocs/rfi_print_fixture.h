// The RFI print over the project documents' company: its address in SYSTEMS, a vendor with an address and
// no first line, a customer, the "Generate RFIs" limits row, RFIs by number and party; what a run printed
// read back page by page from the form band's log.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "kesm2/projectdocs/print_rfi.h"
#include "platform/kits/preview/previewer.h"
#include "platform/modules/libs/pdf_emailer.h"
#include "tests/projectdocs/fixture.h"
#include "tests/support/fixture_writes.h"

namespace projectdocstest {

struct RFIRow {
  std::string number;
  std::string fromType = "O";
  rt::UShort fromID = 0;
  std::string sentTo = "Acme Supply";
  std::string sentToType = "V";
  rt::UShort sentToID = 12;
};

class RFIPrint : public ProjectDocuments {
 protected:
  void SetUp() override {
    ProjectDocuments::SetUp();
    kits::report::Report::setDetailedLogging(true);
    kits::preview::clearPreviewRecords();
    kits::preview::clearPrintJobs();
    kits::preview::setPrinterCopies(1);
    mods::clearPdfEmailerCalls();
    kesdata::GLO_PREVIEWZOOM = 0;
    kesdata::EMAILME = 0;
    kesdata::REPORTFILTER = "";
    add(kesdata::SYSTEMS_DECL, [] {
      kesdata::SYS.Address1 = "12 Quay Road";
      kesdata::SYS.City = "Portland";
      kesdata::SYS.State = "ME";
      kesdata::SYS.Zip = "04101";
      kesdata::SYS.Phone = "207-555-0100";
      kesdata::SYS.Fax = "207-555-0199";
    });
    // The vendor of the fixture gets an address without its first line.
    rt::OPEN(kesdata::APVENDOR_DECL);
    rt::SET(kesdata::APVENDOR_DECL);
    rt::NEXT(kesdata::APVENDOR_DECL);
    kesdata::APV.Address2 = "Unit 4";
    kesdata::APV.City = "Bangor";
    kesdata::APV.State = "ME";
    kesdata::APV.Zip = "04401";
    support::PUT(kesdata::APVENDOR_DECL);
    rt::CLOSE(kesdata::APVENDOR_DECL);
    limits(false, "", "");
  }

  void TearDown() override {
    kits::preview::setPreviewObserver({});
    kits::report::Report::setDetailedLogging(false);
    ProjectDocuments::TearDown();
  }

  // The "Generate RFIs" row with its range (replacing the fixture's), or a row of another report.
  static void limits(bool selected, const std::string& from, const std::string& to, rt::ULong id = 1,
                     const char* report = "Generate RFIs") {
    add(kesdata::POLIMITS_DECL, [&] {
      kesdata::POL.LimitID = id;
      kesdata::POL.Report = report;
      kesdata::POL.SelectedPONumbers = selected ? 1 : 0;
      kesdata::POL.POFrom = from;
      kesdata::POL.POTo = to;
      kesdata::POL.CarriedNumber = 77;
    });
  }
  // The limits file holds only the "Generate RFIs" row with this range.
  static void range(bool selected, const std::string& from, const std::string& to) {
    clearLimits();
    limits(selected, from, to);
  }
  static void clearLimits() {
    rt::OPEN(kesdata::POLIMITS_DECL);
    rt::SET(kesdata::POLIMITS_DECL);
    for (rt::NEXT(kesdata::POLIMITS_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::POLIMITS_DECL))
      support::DELETE(kesdata::POLIMITS_DECL);
    rt::CLOSE(kesdata::POLIMITS_DECL);
  }

  static void addRFI(const RFIRow& row) {
    static rt::ULong nextID = 0;
    add(kesdata::PDRFI_DECL, [&] {
      kesdata::PDR.RecordID = ++nextID;
      kesdata::PDR.Number = row.number;
      kesdata::PDR.JobID = "100";
      kesdata::PDR.From = "Kestrin Builders";
      kesdata::PDR.FromType = row.fromType;
      kesdata::PDR.FromID = row.fromID;
      kesdata::PDR.SentTo = row.sentTo;
      kesdata::PDR.SentToType = row.sentToType;
      kesdata::PDR.SentToID = row.sentToID;
    });
  }

  // Runs the print with the filter; the timers run, then `preview` acts in the preview (when it comes).
  int print(const std::string& filter, const std::function<void(rt::ScriptedOperator&)>& preview) {
    kesdata::REPORTFILTER = filter;
    op->idle();
    if (preview) preview(*op);
    return run(kesm2::PrintRFI);
  }

  const kesm2::RFIPrintRecord& last() const { return rfiPrints.last(); }

  // The texts each page's form printed, by control, blank ones left out.
  std::vector<std::map<std::string, std::string>> pages() const {
    std::vector<std::map<std::string, std::string>> out;
    for (const auto& e : last().bandLog) {
      if (e.band != "?FORM") continue;
      std::map<std::string, std::string> texts;
      for (const auto& [equate, text] : e.texts)
        if (!text.empty()) texts[equate] = text;
      out.push_back(std::move(texts));
    }
    return out;
  }
  // One block of a page: lines one to four of "?SUBMITTEDTO", "?SUBMITTEDBY" or "?COMPANY".
  static std::vector<std::string> block(const std::map<std::string, std::string>& page, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const char* n : {"ONE", "TWO", "THREE", "FOUR"}) {
      const auto it = page.find(prefix + n);
      lines.push_back(it == page.end() ? "" : it->second);
    }
    return lines;
  }
  static std::string text(const std::map<std::string, std::string>& page, const std::string& equate) {
    const auto it = page.find(equate);
    return it == page.end() ? "" : it->second;
  }
};

}  // namespace projectdocstest
