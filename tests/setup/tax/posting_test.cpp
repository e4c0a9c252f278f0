// Posting a ZIP-tax import into a company data set: what is added and changed, a second posting adding
// nothing, and every failure leaving the four tax files as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <string>

#include "kesm2/setup/tax/posting/zip_tax_posting.h"
#include "platform/kesdata/files/arziptax.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"

namespace {

constexpr const char* kFullLine = "A00C00S00100200300400T00";
constexpr const char* kCalifornia =
    "94103,SF,7.25,0.5,0,0,0,7.75\r\n94102,SF,7.25,0.5,0,0,0,0\r\n\r\n94107,SF,0,0,0,0,0,0\r\n,SF,7.25,0.5,0,0,0,7.75\r\n";

class ZipTaxPosting : public support::CompanyTest {
 protected:
  ZipTaxPosting() : support::CompanyTest("ziptax-posting") {}

  kesm2::tax::ImportPreview preview(const std::string& text, const std::string& state = "CA") {
    std::istringstream in(text);
    return kesm2::tax::readZipTaxFile(in, kFullLine, kesm2::tax::FileFormat::Comma, state);
  }

  // Runs SQL on the data set through a connection of its own.
  void sql(const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/company.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // The rows of a table as text, in rowid order, with the columns named.
  std::string dump(const std::string& table, const std::string& columns) {
    std::string out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((data + "/company.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    const std::string q = "SELECT " + columns + " FROM \"" + table + "\" ORDER BY rowid";
    EXPECT_EQ(sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        std::string v = t ? reinterpret_cast<const char*>(t) : "";
        while (!v.empty() && v.back() == ' ') v.pop_back();
        out += (i ? "|" : "") + v;
      }
      out += "\n";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  }
  // The four tax files, the fields the posting sets.
  std::string all() {
    return dump("ARTCODE", "TaxCode,Description,TaxRate,StateID,Local1,Local2,Local3,Local4,IncludeVAT") + "--\n" +
           dump("ARTITEM", "LocalID,Description,Rate") + "--\n" + dump("PRSTATE", "StateID,StateName,SalesTaxRate,TaxID") +
           "--\n" + dump("ARZIPTAX", "ZipCode,TaxCode,StateID");
  }
};

TEST_F(ZipTaxPosting, AddsCodesStatesItemsAndZipCodesOnce) {
  auto p = preview(kCalifornia);
  ASSERT_EQ(p.errors.size(), 2u);
  auto r = kesm2::tax::postZipTaxImport(p);
  ASSERT_TRUE(r.status.ok()) << r.status.message;
  EXPECT_EQ(all(),
            "SF|SF|7.75|CA|SF-1||||0\n--\n"
            "SF-1|Local 1 for SF|0.5\n--\n"
            "CA|California|7.25|\n--\n"
            "94103|SF|CA\n94102|SF|CA\n");
  // The ZIP rows are numbered in turn, and the next number handed out lies above them.
  EXPECT_EQ(dump("ARZIPTAX", "RecordID"), "1\n2\n");
  {
    rt::OpenFiles zips{&kesdata::ARZIPTAX_DECL};
    EXPECT_EQ(rt::AUTOINC(kesdata::ARZIPTAX_DECL), 3);
  }
  const std::string before = all();
  r = kesm2::tax::postZipTaxImport(p);
  ASSERT_TRUE(r.status.ok()) << r.status.message;
  EXPECT_EQ(r.codesAdded + r.statesAdded + r.itemsAdded + r.zipsAdded + r.statesSaved + r.itemsSaved, 0);
  EXPECT_EQ(all(), before);
}

TEST_F(ZipTaxPosting, ExistingCodesKeepTheirTotalWhileStatesAndItemsTakeTheNewRates) {
  sql("INSERT INTO ARTCODE (RecordID,TaxCode,Description,Reserved0044,TaxRate,StateID,Local1,Local2,Local3,Local4,"
      "GLAccount,IncludeVAT) VALUES (1,'SF','San Francisco','',9.5,'CA','SFCITY','','','','4000',1);"
      "INSERT INTO ARTITEM (RecordID,LocalID,Description,Rate) VALUES (1,'SFCITY','City',1.25);"
      "UPDATE PRSTATE SET SalesTaxRate=6 WHERE StateID='CA';");
  sql("INSERT INTO PRSTATE (RecordID,StateID,StateName,TaxID,SalesTaxRate) VALUES (1,'CA','Calif.','12-345',6)");
  // A ZIP code on file keeps its code; a repeated one in the file keeps its first. The state takes the
  // rate of each code in turn: the last code's.
  sql("INSERT INTO ARZIPTAX (RecordID,ZipCode,TaxCode,StateID) VALUES (1,'94103','OLD','CA')");
  auto r = kesm2::tax::postZipTaxImport(preview("94103,SF,7.25,0.5,0,0,0,7.75\n94110,SF,7,1,0,0,0,8\n94110,OAK,7,0,0,0,0,7\n"));
  ASSERT_TRUE(r.status.ok()) << r.status.message;
  EXPECT_EQ(all(),
            "SF|San Francisco|9.5|CA|SFCITY||||1\nOAK|OAK|7.0|CA|||||0\n--\n"
            "SFCITY|City|0.5\n--\n"
            "CA|Calif.|7.0|12-345\n--\n"
            "94103|OLD|CA\n94110|SF|CA\n");
}

TEST_F(ZipTaxPosting, AFailedWriteRollsEverythingBackAndSaysWhichStep) {
  sql("INSERT INTO PRSTATE (RecordID,StateID,StateName,SalesTaxRate) VALUES (1,'CA','California',6)");
  const std::string text = "94103,SF,7.25,0.5,0,0,0,7.75\n94104,NOB,7.25,1,0,0,0,8.25\n94105,SF,1,0,0,0,0,1\n";
  const std::string before = all();
  struct Failure {
    std::string trigger;
    std::string message;
  } failures[] = {
      {"BEFORE INSERT ON ARTCODE WHEN NEW.TaxCode='NOB'", "refused Adding ARTCode"},
      {"BEFORE UPDATE ON PRSTATE", "refused Saving PRState"},
      {"BEFORE INSERT ON ARTITEM WHEN NEW.LocalID='NOB-1'", "refused Adding ARTItem"},
      {"BEFORE INSERT ON ARZIPTAX WHEN NEW.ZipCode='94105'", "refused Inerting ARZipTax"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.trigger);
    kesdata::closeCompany();
    sql("CREATE TRIGGER refuse " + f.trigger + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    kesdata::openCompany(data);
    auto r = kesm2::tax::postZipTaxImport(preview(text));
    EXPECT_FALSE(r.status.ok());
    EXPECT_NE(r.status.message.find(f.message.substr(f.message.find(' '))), std::string::npos) << r.status.message;
    EXPECT_EQ(all(), before);
    kesdata::closeCompany();
    sql("DROP TRIGGER refuse");
    kesdata::openCompany(data);
  }
  // An existing item whose rate changes fails on its save.
  sql("INSERT INTO ARTITEM (RecordID,LocalID,Description,Rate) VALUES (1,'SF-1','Local 1 for SF',0.25)");
  const std::string withItem = all();
  kesdata::closeCompany();
  sql("CREATE TRIGGER refuse BEFORE UPDATE ON ARTITEM BEGIN SELECT RAISE(ABORT, 'refused'); END");
  kesdata::openCompany(data);
  auto r = kesm2::tax::postZipTaxImport(preview(text));
  EXPECT_FALSE(r.status.ok());
  EXPECT_NE(r.status.message.find(" Saving ARTItem"), std::string::npos) << r.status.message;
  EXPECT_EQ(all(), withItem);
}

TEST_F(ZipTaxPosting, NothingIsPostedWhenTheTransactionCannotBegin) {
  // Another station holds the data set's write lock for longer than the posting waits.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/company.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto r = kesm2::tax::postZipTaxImport(preview(kCalifornia));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(r.status.ok());
  EXPECT_NE(r.status.message.find("Logging out ARZipTax"), std::string::npos) << r.status.message;
  EXPECT_EQ(all(), "--\n--\n--\n");
}

}  // namespace
