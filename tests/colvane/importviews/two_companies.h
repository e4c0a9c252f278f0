// Two temporary company data sets made from the sample company: a source with extra views (one with every
// field filled) and the current one; helpers that store views and read them back.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/library/import_views.h"
#include "kesm2/colvane/library/import_views_lists.h"
#include "kesm2/colvane/library/import_views_source.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"
#include "tests/support/files.h"
#include "tests/support/fixture_writes.h"

namespace importtest {

using kesdata::CRD;
using kesdata::CRH;
using kesdata::CRL;
using support::folderBytes;

// Fills every field of a record with a value of its own: text "<prefix> <field>" (to the full width when
// `full`), numbers from `seed` up.
template <class Record>
void fillAll(Record& r, const std::string& prefix, int seed, bool full = false) {
  int n = seed;
  for (const rt::FieldInfo& f : Record::layout().fields()) {
    rt::FieldRef ref(f, &r);
    ++n;
    switch (f.type) {
      case rt::TypeCode::STRING: {
        std::string text = prefix + " " + std::string(f.name);
        if (full) text += std::string(static_cast<std::size_t>(f.width), 'x');
        ref.setText(text);
        break;
      }
      case rt::TypeCode::REAL: ref.setReal(n + 0.25); break;
      case rt::TypeCode::LONG: ref.setNumber(-n * 1000); break;
      case rt::TypeCode::DECIMAL: ref.setNumber(2000 + n); break;
      default: ref.setNumber(n); break;
    }
  }
}

// The fields (other than `skip`) in which two records differ; "" when none.
template <class Record>
std::string differences(const Record& a, const Record& b, std::initializer_list<std::string_view> skip) {
  std::string out;
  for (const rt::FieldInfo& f : Record::layout().fields()) {
    bool skipped = false;
    for (std::string_view s : skip) skipped = skipped || s == f.name;
    if (skipped) continue;
    const std::string x = rt::FieldRef(f, const_cast<Record*>(&a)).text();
    const std::string y = rt::FieldRef(f, const_cast<Record*>(&b)).text();
    if (x != y) out += std::string(f.name) + ": '" + x.substr(0, 60) + "' != '" + y.substr(0, 60) + "'; ";
  }
  return out;
}

class TwoCompanies : public support::CompanyTest {
 protected:
  TwoCompanies() : support::CompanyTest("importviews", {.sample = true}, "current") {}
  void SetUp() override {
    source = dir + "/source";
    current = data;
    kesdata::clearGlobals();
    kesdata::createCompany(source, {.sample = true});
    kesm2::SourceView full;
    fillAll(full.header, "H", 10, true);
    full.header.ReportType = "Job Listing";
    full.header.ReportTitle = "Full View";
    full.header.UserID = "PAY";
    full.header.ModifyDate = 80066;
    for (int i = 0; i < 3; ++i) fillAll(full.columns.emplace_back(), "C" + std::to_string(i), 40 + 30 * i, true);
    full.columns[2].FieldName = "Running Total";
    full.columns[2].RunningField = "C1 ColumnName";
    for (int i = 0; i < 2; ++i) fillAll(full.limits.emplace_back(), "L" + std::to_string(i), 140 + 30 * i, true);
    fullID = store(full);
    kesm2::SourceView city;
    city.header.ReportType = "Job Listing";
    city.header.ReportTitle = "Jobs by City";
    city.columns.emplace_back().ColumnName = "City";
    cityID = store(city);
    kesm2::SourceView balance;
    balance.header.ReportType = "Trial Balance";
    balance.header.ReportTitle = "Year-End Balance";
    store(balance);
    kesm2::SourceView notes;  // a report type the copy does not offer
    notes.header.ReportType = "Notes";
    notes.header.ReportTitle = "Open Notes";
    store(notes);
    kesdata::closeCompany();

    support::CompanyTest::SetUp();  // the current data set
    kesdata::USERID = "ADM";
    sourceBefore = folderBytes(source);
    currentBefore = views();
  }

  // Stores a view in the open data set under new IDs; answers its ReportID.
  static rt::ULong store(const kesm2::SourceView& v) {
    for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &kesdata::CRLIMITS_DECL}) rt::OPEN(*f);
    CRH = v.header;
    rt::AUTOINC(kesdata::CRHEADER_DECL);
    support::ADD(kesdata::CRHEADER_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
    const rt::ULong id = CRH.ReportID;
    for (const auto& c : v.columns) {
      CRD = c;
      rt::AUTOINC(kesdata::CRDETAIL_DECL);
      CRD.ReportID = id;
      support::ADD(kesdata::CRDETAIL_DECL);
    }
    for (const auto& l : v.limits) {
      CRL = l;
      rt::AUTOINC(kesdata::CRLIMITS_DECL);
      CRL.ReportID = id;
      support::ADD(kesdata::CRLIMITS_DECL);
    }
    for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &kesdata::CRLIMITS_DECL}) rt::CLOSE(*f);
    return id;
  }

  // Every view of the open data set, by ReportID, with its columns and elements in key order.
  static std::map<rt::ULong, kesm2::SourceView> views() {
    std::map<rt::ULong, kesm2::SourceView> out;
    for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &kesdata::CRLIMITS_DECL}) rt::OPEN(*f);
    rt::SET(kesdata::CRHEADER_DECL);
    for (rt::NEXT(kesdata::CRHEADER_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::CRHEADER_DECL)) out[CRH.ReportID].header = CRH;
    rt::SET(kesdata::CRD_Key::KeyReportID);
    for (rt::NEXT(kesdata::CRDETAIL_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::CRDETAIL_DECL)) out[CRD.ReportID].columns.push_back(CRD);
    rt::SET(kesdata::CRL_Key::KeyReportID);
    for (rt::NEXT(kesdata::CRLIMITS_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::CRLIMITS_DECL)) out[CRL.ReportID].limits.push_back(CRL);
    for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &kesdata::CRDETAIL_DECL, &kesdata::CRLIMITS_DECL}) rt::CLOSE(*f);
    return out;
  }

  // The views of the current data set (new ones) whose title is `title`.
  static std::vector<kesm2::SourceView> viewsTitled(const std::string& title) {
    std::vector<kesm2::SourceView> out;
    for (auto& [id, v] : views())
      if (v.header.ReportTitle == title) out.push_back(v);
    return out;
  }

  // Runs the window under a scripted operator that `script` fills; every step must be used.
  template <class Script>
  std::shared_ptr<rt::ScriptedOperator> run(Script script) {
    return support::runScripted(script, [] { kesm2::ImportViews(); });
  }

  // The source view as it was written (read back through the source reader).
  kesm2::SourceView sourceView(rt::ULong id) {
    kesm2::ViewSource s;
    const rt::Status opened = s.open(source);
    EXPECT_TRUE(opened.ok()) << opened.message;
    auto v = s.view(id);
    EXPECT_TRUE(v.has_value());
    return v.value_or(kesm2::SourceView{});
  }

  // The 1-based row of "Available Views" that shows the source view or type of this name.
  int sourceRow(const std::string& name) {
    kesm2::ViewSource s;
    const rt::Status opened = s.open(source);
    EXPECT_TRUE(opened.ok()) << opened.message;
    auto rows = kesm2::buildImportList(s.headers());
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return static_cast<int>(i) + 1;
    ADD_FAILURE() << name << " is not listed";
    return 0;
  }

  void expectSourceUnchanged() {
    auto after = folderBytes(source);
    for (const auto& [name, bytes] : sourceBefore) {
      ASSERT_TRUE(after.count(name)) << name << " is gone from the source";
      EXPECT_TRUE(after[name] == bytes) << name << " of the source changed";
    }
  }

  // Every view that was in the current data set before and is not in `replaced` is still there, unchanged.
  void expectOtherViewsUntouched(std::initializer_list<rt::ULong> replaced = {}) {
    auto now = views();
    for (const auto& [id, before] : currentBefore) {
      if (std::find(replaced.begin(), replaced.end(), id) != replaced.end()) {
        EXPECT_FALSE(now.count(id)) << "view " << id << " should have been replaced";
        continue;
      }
      ASSERT_TRUE(now.count(id)) << "view " << id << " is gone";
      const auto& v = now[id];
      EXPECT_EQ(differences(v.header, before.header, {}), "");
      ASSERT_EQ(v.columns.size(), before.columns.size());
      for (std::size_t i = 0; i < v.columns.size(); ++i) EXPECT_EQ(differences(v.columns[i], before.columns[i], {}), "");
      ASSERT_EQ(v.limits.size(), before.limits.size());
      for (std::size_t i = 0; i < v.limits.size(); ++i) EXPECT_EQ(differences(v.limits[i], before.limits[i], {}), "");
    }
  }

  std::string source, current;
  rt::ULong fullID = 0, cityID = 0;
  std::map<std::string, std::string> sourceBefore;
  std::map<rt::ULong, kesm2::SourceView> currentBefore;
};

}  // namespace importtest
