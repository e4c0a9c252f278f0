// The sales-tax windows driven by a scripted operator over a small company: the tax-code form's total,
// names and text-case menu, the state form's Canada switch and names, local items edited in place, the
// rates by ZIP code, the purge of blank codes, and the import window's own refusals.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/artcode.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/other_station.h"
#include "tests/support/played_station.h"
#include "tests/support/sql.h"
#include "tests/support/temp_dir.h"

namespace {

// A scripted operator that keeps a picture of the window each time it acts.
struct CapturingOperator : rt::ScriptedOperator {
  std::vector<nlohmann::json> shots;
  void act(rt::Window& window) override {
    shots.push_back(window.snapshot());
    rt::ScriptedOperator::act(window);
  }
  // The texts of a list's rows in the last picture taken.
  std::vector<std::vector<std::string>> rows(const std::string& control) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& c : shots.back()["controls"]) {
      if (c.value("control", "") != control) continue;
      for (const auto& r : c.value("rows", nlohmann::json::array())) {
        std::vector<std::string> cells;
        for (const auto& cell : r) cells.push_back(cell.is_string() ? cell.get<std::string>() : cell.value("text", ""));
        out.push_back(cells);
      }
    }
    return out;
  }
};

class TaxWindows : public support::CompanyTest {
 protected:
  TaxWindows() : support::CompanyTest("taxwindows") {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    seed("INSERT INTO SYSTEMS (RecordNo, VATaxPercent) VALUES (1, 5);"
        "INSERT INTO PRSTATE (RecordID,StateID,StateName,SalesTaxRate) VALUES (1,'OH','Ohio',6),(2,'CA','California',7.25);"
        "INSERT INTO ARTITEM (RecordID,LocalID,Description,Rate) VALUES "
        "(1,'CITY','Columbus City Tax Of Thirty Chars',1),(2,'CNTY','County',0.5);");
    // The tables are written behind the receivables options' right: a user who holds it.
    addUser("ADM", "All", "Rights", [] { support::grantEveryRight(); });
  }

  // Rows written beside the open data set: the data set is closed meanwhile, as another program would.
  void seed(const std::string& text) {
    kesdata::closeCompany();
    sql(text);
    kesdata::openCompany(data);
  }

  void sql(const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/company.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  std::string value(const std::string& query) {
    sqlite3* db = nullptr;
    sqlite3_open((data + "/company.db").c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
      while (!out.empty() && out.back() == ' ') out.pop_back();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  }

  // Runs a window with GLOBALREQUEST set to `request`.
  template <class Script>
  std::shared_ptr<rt::ScriptedOperator> run(void (*procedure)(), int request, Script script) {
    return support::runScripted(script, [&] {
      kesdata::GLOBALREQUEST = static_cast<rt::Byte>(request);
      procedure();
    });
  }
};

TEST_F(TaxWindows, TheTaxCodeFormTotalsGstStateAndLocalsAndStoresTheTotalShown) {
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.expectWindow("Adding a Tax Code").set("?ART:TaxCode", "COL").set("?ART:Description", "columbus");
    s.check("?ART:IncludeVAT", true).set("?ART:StateID", "OH").set("?ART:Local1", "CITY").set("?ART:Local2", "CNTY");
    s.expect("?TotalTaxRate", {{"text", "12.5000%"}}).expect("?StateName", {{"text", "Ohio"}});
    s.expect("?Local1Name", {{"text", "Columbus City Tax Of"}}).expect("?Rate2", {{"text", "0.5000%"}});
    s.check("?ART:IncludeVAT", false).expect("?TotalTaxRate", {{"text", "7.5000%"}});
    s.expect("?Rate3", {{"text", ""}}).press("?OK");
  });
  EXPECT_EQ(value("SELECT TaxRate||'|'||StateID||'|'||Local1||'|'||IncludeVAT FROM ARTCODE WHERE TaxCode='COL'"),
            "7.5|OH|CITY|0");
  // A code with nothing set totals 0 and shows a blank total; a blank code is not saved.
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.expect("?TotalTaxRate", {{"text", ""}}).press("?OK").expect("?ART:TaxCode", {{"text", ""}}).press("?CANCEL");
  });
  EXPECT_EQ(value("SELECT COUNT(*) FROM ARTCODE"), "1");
}

TEST_F(TaxWindows, AStateNotOnFileOpensTheStateListAndACancelKeepsTheTypedCode) {
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?ART:TaxCode", "X1").set("?ART:StateID", "ZZ");
    s.expectWindow("State/Province Sales Taxes").press("?CLOSE");  // cancelled: the field keeps ZZ
    s.expect("?ART:StateID", {{"text", "ZZ"}}).expect("?StateName", {{"text", ""}});
    s.set("?ART:StateID", "QQ").expectWindow("State/Province Sales Taxes").selectText("?LIST", "OH").press("?SELECT");
    s.expect("?ART:StateID", {{"text", "OH"}}).expect("?StateName", {{"text", "Ohio"}});
    s.expect("?TotalTaxRate", {{"text", "6.0000%"}}).press("?OK");
  });
  EXPECT_EQ(value("SELECT StateID||'|'||TaxRate FROM ARTCODE WHERE TaxCode='X1'"), "OH|6.0");
}

TEST_F(TaxWindows, TheDescriptionCaseMenuMarksTheChoiceAndStoresOnlyAChange) {
  std::shared_ptr<rt::ScriptedOperator> ran;
  ran = run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.click("Ctrl+MouseLeft", "?ART:Description", 0, 0).menu(1);  // small text
    s.click("Ctrl+MouseLeft", "?ART:Description", 0, 0).menu(3).press("?CANCEL");  // ALL CAPS
  });
  ASSERT_EQ(ran->dialogs().size(), 2u);
  EXPECT_EQ(ran->dialogs()[0].request.text, "\xE2\x80\xA2 small text|   Capitalized Text|   ALL CAPS");
  EXPECT_EQ(ran->dialogs()[1].request.text, "\xE2\x80\xA2 small text|   Capitalized Text|   ALL CAPS");
  EXPECT_EQ(mods::GETCASE("000ART:Description"), "UPR");
  ran = run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.click("Ctrl+MouseLeft", "?ART:Description", 0, 0).dismissMenu().press("?CANCEL");
  });
  EXPECT_EQ(ran->dialogs()[0].request.text, "   small text|   Capitalized Text|\xE2\x80\xA2 ALL CAPS");
}

// "Capitalized Text" chosen in the description's menu capitalises what is typed next, and the next
// opening of the form takes it from the stored choice.
TEST_F(TaxWindows, CapitalizedTextCapitalisesTheDescriptionTyped) {
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?ART:TaxCode", "C1").click("Ctrl+MouseLeft", "?ART:Description", 0, 0).menu(2);
    s.set("?ART:Description", "city of akron").expect("?ART:Description", {{"text", "City Of Akron"}}).press("?OK");
  });
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?ART:TaxCode", "C2").set("?ART:Description", "summit county").press("?OK");
  });
  EXPECT_EQ(value("SELECT group_concat(Description, '|') FROM (SELECT Description FROM ARTCODE WHERE TaxCode IN ('C1','C2') ORDER BY TaxCode)"),
            "City Of Akron|Summit County");
}

TEST_F(TaxWindows, TheStateFormNamesTheChosenCodeAndSwitchesToProvincesForCanada) {
  struct Case {
    std::string country;
    std::string caption, prompt, code, name;
    std::size_t codes;
  } cases[] = {
      {"", "Adding a Tax State", "State ID", "OS", "Overseas", 53},
      {"Canada", "Adding a Tax Province", "Province", "NT", "Northwest Terr.", 13},
      {"Canada", "Adding a Tax Province", "Province", "PE", "Prince Edward Island", 13},
      {"CANADA", "Adding a Tax State", "State ID", "WY", "Wyoming", 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country + " " + c.code);
    kesdata::COUNTRY = c.country;
    auto ran = run(kesm2::UpdateTaxStates, abc::InsertRecord, [&](rt::ScriptedOperator& s) {
      s.expectWindow(c.caption).expect("?PRS:StateID:Prompt", {{"text", c.prompt}});
      s.expect("?PRS:StateID", {{"rows", c.codes}}).set("?PRS:StateID", c.code);
      s.expect("?PRS:StateName", {{"text", c.name}}).set("?PRS:SalesTaxRate", "4.5").press("?OK");
    });
    EXPECT_EQ(value("SELECT StateName||'|'||SalesTaxRate FROM PRSTATE WHERE StateID='" + c.code + "'"), c.name + "|4.5");
  }
}

// The state's rate takes up to three whole digits and four decimals, without a sign: anything else is
// refused as it is typed, naming the rate, and Change saves nothing of it.
TEST_F(TaxWindows, TheStateFormRefusesARateItsPictureCannotHold) {
  struct Case {
    const char* typed;
    const char* refusal;  // a part of the message; nullptr: taken
    const char* stored;   // the rate on file afterwards
  };
  const Case cases[] = {
      {"7.125", nullptr, "7.125"},
      {"999.9999", nullptr, "999.9999"},
      {"abc", "The value of Sales Tax Rate must be a number between 0 and 999.9999 with at most 4 decimal places.", "7.25"},
      {"-3", "The value of Sales Tax Rate must be between 0 and 999.9999.", "7.25"},
      {"1000", "between 0 and 999.9999", "7.25"},
      {"12345.5", "between 0 and 999.9999", "7.25"},
      {"7.12345", "with at most 4 decimal places", "7.25"},
      {"1,5", "must be a number", "7.25"},
  };
  for (const Case& c : cases) {
    seed("UPDATE PRSTATE SET SalesTaxRate=7.25 WHERE StateID='CA';");
    auto ran = run(kesm2::BrowsePRStateTax, 0, [&](rt::ScriptedOperator& s) {
      s.select("?LIST", 1).press("?Change").expectWindow("Changing a Tax State").set("?PRS:SalesTaxRate", c.typed);
      if (c.refusal) s.answer(c.refusal, 1).press("?OK").answer(c.refusal, 1).press("?Cancel");
      else s.press("?OK");
      s.press("?Close");
    });
    EXPECT_EQ(ran->dialogs().size(), c.refusal ? 2u : 0u) << c.typed;
    EXPECT_EQ(value("SELECT SalesTaxRate FROM PRSTATE WHERE StateID='CA'"), c.stored) << c.typed;
  }
}

TEST_F(TaxWindows, LocalItemsAreEditedInTheList) {
  run(kesm2::BrowseARTItem, 0, [](rt::ScriptedOperator& s) {
    s.expectWindow("Local Tax Items").press("?INSERT").set("?EIP:LocalID", "metro").set("?EIP:Description", "metro transit levy");
    s.set("?EIP:Rate", "0.25").key("Enter", "?EIP:Rate").expect("?EIP:LocalID", {{"hidden", true}});
    s.expect("?LIST", {{"rows", 3}}).press("?CLOSE");
  });
  EXPECT_EQ(value("SELECT LocalID||'|'||Description||'|'||Rate FROM ARTITEM WHERE LocalID='METRO'"),
            "METRO|Metro Transit Levy|0.25");
}

// An arrow key saves the edit and takes it to the same column of the neighbouring row, in the local items
// and in the tax code's postal codes; at the last row it stays there.
TEST_F(TaxWindows, AnArrowKeySavesAnEditInTheListAndEditsTheNeighbouringRow) {
  run(kesm2::BrowseARTItem, 0, [](rt::ScriptedOperator& s) {
    s.select("?LIST", 1).press("?CHANGE").set("?EIP:Description", "city levy").key("Down", "?EIP:Description");
    s.expect("?LIST", {{"selected", 2}}).expect("?EIP:Description", {{"hidden", false}, {"value", "County"}});
    s.set("?EIP:Rate", "0.75").key("Up", "?EIP:Rate");
    s.expect("?LIST", {{"selected", 1}}).expect("?EIP:LocalID", {{"value", "CITY"}}).key("Esc", "?EIP:Rate");
    s.expect("?EIP:LocalID", {{"hidden", true}}).press("?CLOSE");
  });
  EXPECT_EQ(value("SELECT group_concat(LocalID||'|'||Description||'|'||Rate, ',') FROM ARTITEM"),
            "CITY|City Levy|1.0,CNTY|County|0.75");

  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?ART:TaxCode", "SF").press("?ZIPINSERT").set("?EIP:ZipCode", "94103");
    s.press("?ZIPINSERT").set("?EIP:ZipCode", "94105").key("Up", "?EIP:ZipCode");
    s.expect("?ZIPLIST", {{"selected", 1}}).expect("?EIP:ZipCode", {{"hidden", false}, {"value", "94103"}});
    s.set("?EIP:ZipCode", "94101").key("Down", "?EIP:ZipCode").key("Down", "?EIP:ZipCode");
    s.expect("?ZIPLIST", {{"selected", 2}}).expect("?EIP:ZipCode", {{"value", "94105"}}).key("Esc", "?EIP:ZipCode");
    s.press("?OK");
  });
  EXPECT_EQ(value("SELECT group_concat(ZipCode, ',') FROM (SELECT ZipCode FROM ARZIPTAX WHERE TaxCode='SF' ORDER BY ZipCode)"),
            "94101,94105");
}

TEST_F(TaxWindows, RatesByZipCodeShowTheCodesStoredTotalForTheRowsState) {
  seed("INSERT INTO ARTCODE (RecordID,TaxCode,TaxRate,StateID) VALUES (1,'SF',8.625,'CA');"
      "INSERT INTO ARZIPTAX (RecordID,ZipCode,TaxCode,StateID) VALUES (1,'94103','SF','CA'),(2,'89101','SF','NV')");
  run(kesm2::BrowseARZipTax, 0, [](rt::ScriptedOperator& s) {
    s.expectWindow("Tax Rates by Zip Code").expect("?SELECT", {{"hidden", true}}).expect("?LIST", {{"rows", 2}});
    s.select("?LIST", 1).expect("?LIST", {{"selected", 1}});
    // Typing on the list moves to the first ZIP code at or after the text typed so far, shown beside it.
    s.key("9", "?LIST").key("4", "?LIST").expect("?Locator", {{"text", "94"}}).expect("?LIST", {{"selected", 2}});
    s.press("?CLOSE");
  });
}

// A postal code another station's new tax code holds before its OK (under a code of that form's own, which
// begins with a mark no tax code holds) is no code's yet: the list leaves it out.
TEST_F(TaxWindows, RatesByZipCodeListRows) {
  seed("INSERT INTO ARTCODE (RecordID,TaxCode,TaxRate,StateID) VALUES (1,'SF',8.625,'CA');"
       "INSERT INTO ARZIPTAX (RecordID,ZipCode,TaxCode,StateID) VALUES (1,'94103','SF','CA'),(2,'89101','SF','NV'),"
       "(3,'90210',char(1)||'7','')");
  auto ran = std::make_shared<CapturingOperator>();
  ran->expect("?LIST", {{"rows", 2}}).press("?CLOSE");
  {
    rt::OperatorScope inForce(ran);
    kesm2::BrowseARZipTax();
  }
  ran->finish();
  // The NV row's code has no row for NV.
  EXPECT_EQ(ran->rows("?LIST"), (std::vector<std::vector<std::string>>{{"89101", "SF", "  0.0000%"},
                                                                      {"94103", "SF", "  8.6250%"}}));
}

TEST_F(TaxWindows, OpeningTheTaxCodeListRemovesBlankCodesOnly) {
  seed("INSERT INTO ARTCODE (RecordID,TaxCode,Description) VALUES (1,'A','kept'),(2,'','blank'),(3,'B','kept')");
  run(kesm2::BrowseTaxCodes, 0, [](rt::ScriptedOperator& s) {
    s.expect("?LIST", {{"rows", 2}}).expect("?SELECT", {{"hidden", true}});
    s.key("b", "?LIST").expect("?LookupField", {{"text", "B"}}).expect("?LIST", {{"selected", 2}}).press("?CLOSE");
  });
  EXPECT_EQ(value("SELECT group_concat(TaxCode) FROM ARTCODE"), "A,B");
}

TEST_F(TaxWindows, ASourceWithoutAStateIsNotSaved) {
  auto ran = run(kesm2::UpdateZipTaxImport, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.expectWindow("Adding an Import Source  (New)").set("?JCL:ReportTitle", "No state").press("?OK");
    s.answer("Please select a state.", "OK").press("?CANCEL");
  });
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Missing State");
  EXPECT_EQ(value("SELECT COUNT(*) FROM JCLIMITS"), "0");
}

TEST_F(TaxWindows, AnEmptyFilePreviewsNothingAndLeavesTheDataFolderAlone) {
  for (const char* text : {"", "\n  \r\n\n"}) {
    SCOPED_TRACE(std::string("'") + text + "'");
    std::ofstream(dir + "/empty.csv") << text;
    std::ofstream(dir + "/Import.txt") << "the report writer's import file";
    seed("DELETE FROM JCLIMITS; INSERT INTO JCLIMITS (LimitID,Report,ReportTitle,JobFrom,PrintOrder,NameFrom,ImportLayout) "
        "VALUES (1,'ZipTax Import','Empty','CA','C','" + dir + "/empty.csv','A00C00T00')");
    run(kesm2::ImportZipTax, 0, [](rt::ScriptedOperator& s) {
      s.expect("?SOURCES", {{"rows", 1}}).press("?PREVIEW").expect("?LIST", {{"rows", 0}});
      s.expect("?IMPORT", {{"disabled", true}}).expect("?PREVIEW", {{"disabled", false}}).press("?CLOSE");
    });
    std::ifstream kept(dir + "/Import.txt");
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "the report writer's import file");
  }
}

TEST_F(TaxWindows, AMissingFileAsksForAnotherAndSavesItsName) {
  std::ofstream(dir + "/rates.csv") << "94103,SF,1\n";
  seed("INSERT INTO JCLIMITS (LimitID,Report,ReportTitle,JobFrom,PrintOrder,NameFrom,ImportLayout) "
      "VALUES (1,'ZipTax Import','Gone','CA','C','" + dir + "/gone.csv','A00C00T00')");
  auto ran = run(kesm2::ImportZipTax, 0, [&](rt::ScriptedOperator& s) {
    s.press("?PREVIEW").answer("does not exist.  Do you wish to select a different file?", "&Yes");
    s.chooseFile(dir + "/rates.csv").expect("?LIST", {{"rows", 1}}).expect("?IMPORT", {{"disabled", false}});
    s.expect("?PREVIEW", {{"disabled", true}}).press("?CLOSE");
  });
  EXPECT_EQ(ran->dialogs()[0].request.text,
            "The selected import file, " + dir + "/gone.csv does not exist.  Do you wish to select a different file?");
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Select New Filename");
  EXPECT_EQ(ran->dialogs()[1].request.caption, "Select An Import File");
  EXPECT_EQ(value("SELECT NameFrom FROM JCLIMITS"), dir + "/rates.csv");
  // Closing without importing posts nothing.
  EXPECT_EQ(value("SELECT COUNT(*) FROM ARZIPTAX"), "0");
}

// JCL:NameFrom holds 200 characters: a file whose path it cannot hold whole is refused as it is chosen,
// in the source form and in the preview alike, and nothing is read at the cut.
TEST_F(TaxWindows, AFileThePathOfWhichTheSourceCannotHoldIsRefusedWhenChosen) {
  const std::string folder = dir + "/" + std::string(150, 'f');
  std::filesystem::create_directories(folder);
  const std::string chosen = folder + "/" + std::string(60, 'r') + ".csv";
  ASSERT_GT(chosen.size(), 200u);
  std::ofstream(chosen) << "94103,SF,1\n";
  std::ofstream(chosen.substr(0, 200)) << "94199,XX,9\n";  // what the cut would name
  seed("INSERT INTO JCLIMITS (LimitID,Report,ReportTitle,JobFrom,PrintOrder,NameFrom,ImportLayout) "
       "VALUES (1,'ZipTax Import','Gone','CA','C','" + dir + "/gone.csv','A00C00T00')");
  struct Case {
    const char* name;
    void (*procedure)();
    int request;
    std::function<void(rt::ScriptedOperator&)> steps;
    const char* caption;
    std::size_t width;  // what the path is kept in: the source row's field, or the entry shown (@s50)
  } cases[] = {
      {"the preview's dialog", kesm2::ImportZipTax, 0,
       [&](rt::ScriptedOperator& s) {
         s.press("?PREVIEW").answer("does not exist", "&Yes").chooseFile(chosen);
         s.answer("characters it can have here", "default").expect("?LIST", {{"rows", 0}}).press("?CLOSE");
       },
       "Select An Import File", 200},
      {"the source form's lookup", kesm2::ImportZipTax, 0,
       [&](rt::ScriptedOperator& s) {
         s.press("?CHANGE").press("?LOOKUPFILE").chooseFile(chosen).answer("characters it can have here", "default");
         s.expect("?JCL:NameFrom", {{"text", dir + "/gone.csv"}}).press("?OK").press("?CLOSE");
       },
       "Select a Filename", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ran = run(c.procedure, c.request, c.steps);
    ASSERT_FALSE(ran->dialogs().empty());
    EXPECT_EQ(ran->dialogs().back().request.text, rt::pathTooLongText(chosen, c.width));
    EXPECT_EQ(ran->dialogs().back().request.caption, c.caption);
    EXPECT_EQ(value("SELECT NameFrom FROM JCLIMITS"), dir + "/gone.csv");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ARZIPTAX"), "0");
  }
}

TEST_F(TaxWindows, ANewFileNameThatCannotBeSavedIsStillPreviewed) {
  std::ofstream(dir + "/rates.csv") << "94103,SF,1\n94104,SF,2\n";
  seed("INSERT INTO JCLIMITS (LimitID,Report,ReportTitle,JobFrom,PrintOrder,NameFrom,ImportLayout) "
       "VALUES (1,'ZipTax Import','Gone','CA','C','" + dir + "/gone.csv','A00C00T00');"
       "CREATE TRIGGER refuse BEFORE UPDATE ON JCLIMITS BEGIN SELECT RAISE(ABORT, 'refused'); END");
  run(kesm2::ImportZipTax, 0, [&](rt::ScriptedOperator& s) {
    s.press("?PREVIEW").answer("does not exist", "&Yes").chooseFile(dir + "/rates.csv");
    s.answer(" Saving JCLimits", "OK").expect("?LIST", {{"rows", 2}}).press("?CLOSE");
  });
  EXPECT_EQ(value("SELECT NameFrom FROM JCLIMITS"), dir + "/gone.csv");
}

TEST_F(TaxWindows, CancellingTheRejectedLinesDiscardsThePreview) {
  std::ofstream(dir + "/rates.csv") << "94103,SF,1\n,SF,2\n";
  seed("INSERT INTO JCLIMITS (LimitID,Report,ReportTitle,JobFrom,PrintOrder,NameFrom,ImportLayout) "
      "VALUES (1,'ZipTax Import','Rates','CA','C','" + dir + "/rates.csv','A00C00T00')");
  run(kesm2::ImportZipTax, 0, [&](rt::ScriptedOperator& s) {
    s.press("?PREVIEW").expectWindow("Errors Were Encountered").expect("?LIST", {{"rows", 1}}).press("?CANCEL");
    s.expect("?LIST", {{"rows", 0}}).expect("?IMPORT", {{"disabled", true}}).press("?CLOSE");
  });
}

// A preview whose accepted rows cannot be kept for the posting says why and leaves nothing to import.
TEST_F(TaxWindows, APreviewWhoseRowsCannotBeKeptSaysWhyAndImportsNothing) {
  std::ofstream(dir + "/rates.csv") << "94103,SF,1\n94104,SF,2\n";
  seed("INSERT INTO JCLIMITS (LimitID,Report,ReportTitle,JobFrom,PrintOrder,NameFrom,ImportLayout) "
      "VALUES (1,'ZipTax Import','Rates','CA','C','" + dir + "/rates.csv','A00C00T00')");
  support::RefusedTempFolder refused;
  auto ran = run(kesm2::ImportZipTax, 0, [&](rt::ScriptedOperator& s) {
    s.press("?PREVIEW").answer("could not be previewed", "OK");
    s.expect("?LIST", {{"rows", 0}}).expect("?IMPORT", {{"disabled", true}}).press("?CLOSE");
  });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.text.rfind("The import file " + dir + "/rates.csv could not be previewed: ", 0), 0u)
      << ran->dialogs()[0].request.text;
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Import File");
}

}  // namespace

// The history key (Ctrl with the apostrophe key) in the tax code and tax state forms: each field they
// register takes back its value in the record the form saved last on the same thread.
TEST_F(TaxWindows, TheHistoryKeyPutsBackAFieldOfTheRecordTheFormSavedLast) {
  static constexpr int kKey = rt::key::CtrlApostrophe;
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?ART:TaxCode", "COL").set("?ART:Description", "Columbus").check("?ART:IncludeVAT", true);
    s.set("?ART:StateID", "OH").set("?ART:Local1", "CITY").press("?OK");
  });
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    for (const auto& [entry, value] : {std::pair{"?ART:TaxCode", "COL"}, {"?ART:Description", "Columbus"},
                                       {"?ART:StateID", "OH"}, {"?ART:Local1", "CITY"}, {"?ART:Local2", ""}})
      s.key(kKey, entry).expect(entry, {{"value", value}});
    s.key(kKey, "?ART:IncludeVAT").expect("?ART:IncludeVAT", {{"checked", true}}).press("?CANCEL");
  });
  run(kesm2::UpdateTaxStates, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?PRS:StateID", "OS").set("?PRS:SalesTaxRate", "4.5").press("?OK");
  });
  run(kesm2::UpdateTaxStates, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.key(kKey, "?PRS:StateID").expect("?PRS:StateID", {{"value", "OS"}});
    s.key(kKey, "?PRS:SalesTaxRate").expect("?PRS:SalesTaxRate", {{"value", "4.5"}}).press("?CANCEL");
  });
}

// A state or a local item put back by the history key is looked up as one typed is: its name and rate
// are shown and counted in the total, so the code is never stored with a rate of 0 beside its state.
TEST_F(TaxWindows, TheHistoryKeyLooksUpTheStateAndItemsItPutsBack) {
  static constexpr int kKey = rt::key::CtrlApostrophe;
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?ART:TaxCode", "COL").set("?ART:StateID", "OH").set("?ART:Local1", "CITY").press("?OK");
  });
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?ART:TaxCode", "COL2").key(kKey, "?ART:StateID").key(kKey, "?ART:Local1");
    s.expect("?StateName", {{"text", "Ohio"}}).expect("?Local1Name", {{"text", "Columbus City Tax Of"}});
    s.expect("?TotalTaxRate", {{"text", "7.0000%"}}).press("?OK");
  });
  EXPECT_EQ(value("SELECT StateID||'|'||Local1||'|'||TaxRate FROM ARTCODE WHERE TaxCode='COL2'"), "OH|CITY|7.0");
}

// Two stations on the sales-tax tables: California at 6 %, Oregon at 2 %, local items L1 at 1 % and L2 at
// 0.5 %, tax code T1 = California and L1 (7 %) with the postal code 90001. Another station saves while
// this one's form or row is open (its writes made by SQL, as another program's would be).
class TaxStations : public TaxWindows {
 protected:
  void SetUp() override {
    TaxWindows::SetUp();
    seed("UPDATE PRSTATE SET SalesTaxRate=6 WHERE StateID='CA';"
         "INSERT INTO PRSTATE (RecordID,StateID,StateName,SalesTaxRate) VALUES (3,'OR','Oregon',2);"
         "INSERT INTO ARTITEM (RecordID,LocalID,Description,Rate) VALUES (3,'L1','Local One',1),(4,'L2','Local Two',0.5);"
         "INSERT INTO ARTCODE (RecordID,TaxCode,Description,StateID,Local1,TaxRate) VALUES (1,'T1','Tax One','CA','L1',7);"
         "INSERT INTO ARZIPTAX (RecordID,ZipCode,TaxCode) VALUES (1,'90001','T1');");
  }
  static void elsewhere(const std::string& sql) { support::sqlValue(sql); }
  // The form of T1, asked to change it, as the tax code list opens it.
  static void changeT1() {
    rt::OPEN(kesdata::ARTCODE_DECL);
    rt::CLEAR(kesdata::ARTCODE_DECL);
    kesdata::ART.TaxCode = "T1";
    rt::GET(kesdata::ART_Key::KeyTaxCode);
    ASSERT_EQ(rt::ErrorCode(), 0);
    kesdata::GLOBALREQUEST = abc::ChangeRecord;
    kesm2::UpdateARTCode();
    rt::CLOSE(kesdata::ARTCODE_DECL);
  }
};

constexpr const char* kChangedShown = "This record was changed by another station. Those changes will now be displayed.||"
                                      "Your own changes are kept with them.";

// After the refusal the form shows the names, rates and total of the code as the other station left it
// with the user's change on it, and its next OK stores the total that follows from them.
TEST_F(TaxStations, ATaxCodeRefusedOverAnotherStationsChangeStoresTheTotalOfWhatItNowHolds) {
  struct Case {
    const char* name;
    const char* theirs;                  // the other station's save
    std::function<void(rt::ScriptedOperator&)> mine;  // the user's typing
    const char* total;                   // shown after the refusal, and stored
    const char* stored;                  // StateID|Local1|Local2|Description|TaxRate
  };
  const Case cases[] = {
      {"a local item added there, the description here", "UPDATE ARTCODE SET Local2='L2', TaxRate=7.5, _rev=_rev+1",
       [](rt::ScriptedOperator& s) { s.set("?ART:Description", "Coastal"); }, "7.5000%", "CA|L1|L2|Coastal|7.5"},
      {"the state changed there, a local item here", "UPDATE ARTCODE SET StateID='OR', TaxRate=3, _rev=_rev+1",
       [](rt::ScriptedOperator& s) { s.set("?ART:Local1", "L2"); }, "2.5000%", "OR|L2||Tax One|2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed("UPDATE ARTCODE SET Description='Tax One', StateID='CA', Local1='L1', Local2='', TaxRate=7 WHERE TaxCode='T1';");
    const auto op = support::runBesideStation(
        {{support::titled("Changing a Tax Code"), [&] { elsewhere(std::string(c.theirs) + " WHERE TaxCode='T1'"); }}},
        [&](rt::ScriptedOperator& s) {
          c.mine(s);
          s.press("?OK").answer("changed by another station", "default");
          s.expect("?TotalTaxRate", {{"text", c.total}}).press("?OK");
        },
        changeT1);
    ASSERT_EQ(op->dialogs().size(), 1u);
    EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
    // The total is no field the form shows: it is not named as one both stations changed.
    EXPECT_EQ(op->dialogs()[0].request.text, kChangedShown);
    EXPECT_EQ(value("SELECT StateID||'|'||Local1||'|'||Local2||'|'||Description||'|'||TaxRate FROM ARTCODE WHERE TaxCode='T1'"),
              c.stored);
  }
}

// The postal codes a form writes belong to its code as it is saved: typed under a code that is then
// retyped, they go with it; added to a code another station deleted meanwhile, the row is refused as the
// code is ("deleted by another station"), and nothing is written.
TEST_F(TaxStations, PostalCodesGoWithTheirCodeAsItIsSaved) {
  const char* orphans = "SELECT count(*) FROM ARZIPTAX WHERE TaxCode NOT IN (SELECT TaxCode FROM ARTCODE)";
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?ART:TaxCode", "T9").set("?ART:StateID", "CA").press("?ZIPINSERT").set("?EIP:ZipCode", "90210");
    s.set("?ART:TaxCode", "T8").press("?OK");
  });
  EXPECT_EQ(value("SELECT group_concat(TaxCode) FROM ARZIPTAX WHERE ZipCode='90210'"), "T8");
  EXPECT_EQ(value(orphans), "0");

  const auto op = support::runBesideStation(
      {{support::titled("Changing a Tax Code"), [] {
         elsewhere("DELETE FROM ARZIPTAX WHERE TaxCode='T1'");
         elsewhere("DELETE FROM ARTCODE WHERE TaxCode='T1'");
       }}},
      [](rt::ScriptedOperator& s) {
        s.press("?ZIPINSERT").set("?EIP:ZipCode", "90211").answer("deleted by another station", "default");
        s.key("Esc", "?EIP:ZipCode").press("?OK");
      },
      changeT1);
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
  EXPECT_EQ(op->dialogs()[0].request.text, "This record was deleted by another station.");
  EXPECT_EQ(value("SELECT count(*) FROM ARZIPTAX WHERE ZipCode='90211'"), "0");
  EXPECT_EQ(value(orphans), "0");
}

// The postal codes a new code's form writes before its OK are the form's alone: removed in the form they
// simply go, a code typed meanwhile that is on file never takes them, another station's add and delete of
// the same code neither takes nor deletes them, and the code saved takes every one still there. Whatever
// ends the form, nothing of them is left noted.
TEST_F(TaxStations, UnsavedPostalCodesAreTheFormsOwnUntilItsCodeIsSaved) {
  struct Case {
    const char* name;
    std::vector<support::StationWrite> theirs;
    std::function<void(rt::ScriptedOperator&)> mine;
    const char* zips;  // TaxCode:ZipCode of every postal code afterwards, in order
  };
  auto addZip = [](rt::ScriptedOperator& s, const char* zip) {
    s.press("?ZIPINSERT").set("?EIP:ZipCode", zip).key("Esc", "?EIP:ZipCode");
  };
  // The form lists one postal code, its edit ended.
  auto oneListed = [](const rt::Window& w) {
    const rt::Control* editor = w.find("?EIP:ZipCode");
    const rt::Control* list = w.find("?ZIPLIST");
    return editor && editor->hidden && list && list->rows.size() == 1;
  };
  const std::vector<Case> cases = {
      {"a postal code added and deleted before OK", {},
       [&](rt::ScriptedOperator& s) {
         s.set("?ART:TaxCode", "T9").set("?ART:StateID", "CA");
         addZip(s, "90210");
         s.select("?ZIPLIST", 1).press("?ZIPDELETE").expect("?ZIPLIST", {{"rows", 0}}).press("?OK");
       },
       "T1:90001"},
      {"the code slipped to one on file, then corrected", {},
       [&](rt::ScriptedOperator& s) {
         s.set("?ART:TaxCode", "T9");
         addZip(s, "11111");
         s.set("?ART:TaxCode", "T1");
         addZip(s, "22222");
         s.expect("?ZIPLIST", {{"rows", 2}}).set("?ART:TaxCode", "T8").press("?OK");
       },
       "T1:90001,T8:11111,T8:22222"},
      {"another station adds the same code, saves it and deletes it",
       {{oneListed, [] {
          elsewhere("INSERT INTO ARTCODE (RecordID,TaxCode,Description) VALUES (7,'T9','Theirs')");
          elsewhere("DELETE FROM ARZIPTAX WHERE TaxCode='T9'");
          elsewhere("DELETE FROM ARTCODE WHERE TaxCode='T9'");
        }}},
       [&](rt::ScriptedOperator& s) {
         s.set("?ART:TaxCode", "T9");
         addZip(s, "11111");
         addZip(s, "33333");
         s.press("?OK");
       },
       "T1:90001,T9:11111,T9:33333"},
      {"cancelled", {},
       [&](rt::ScriptedOperator& s) {
         s.set("?ART:TaxCode", "T9");
         addZip(s, "11111");
         s.press("?CANCEL");
       },
       "T1:90001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed("DELETE FROM ARTCODE WHERE TaxCode<>'T1'; DELETE FROM ARZIPTAX WHERE ZipCode<>'90001';");
    support::runBesideStation(c.theirs, c.mine, [] {
      kesdata::GLOBALREQUEST = abc::InsertRecord;
      kesm2::UpdateARTCode();
    });
    EXPECT_EQ(value("SELECT group_concat(TaxCode||':'||ZipCode) FROM (SELECT * FROM ARZIPTAX ORDER BY TaxCode, ZipCode)"), c.zips);
    EXPECT_EQ(value("SELECT count(*) FROM ARZIPTAX WHERE TaxCode NOT IN (SELECT TaxCode FROM ARTCODE)"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM _formrows"), "0");
  }
}

// A postal code the form holds that went by another hand than its user's before the OK (a station of the
// version before this one, which lists the held postal codes, adds a tax code of the code they lie under and
// deletes it with them; or moves one to a code of its own) is never dropped without a word: the OK is
// refused naming it, in the class library's words for a record deleted by another station, nothing is
// written, and the list shows the postal codes as they are now; the next OK saves the code with those.
// One its own user removed goes without a word.
TEST_F(TaxStations, ASaveNeverDropsAPostalCodeItsUserDidNotRemove) {
  struct Case {
    const char* name;
    bool userRemovesFirst;              // the user deletes 11111 in the form first
    std::function<void()> theirs;       // the other station's writes, with both (or one) listed
    const char* refusal;                // the second line of the refusal
    int listedAfter;                    // the postal codes the form lists after it
    const char* zips;                   // TaxCode:ZipCode of every postal code after the second OK
  };
  // The code the form's postal codes lie under, as the older station lists it.
  auto heldCode = [&] { return value("SELECT TaxCode FROM ARZIPTAX WHERE ZipCode='33333'"); };
  auto position = [&](const std::string& zip) { return std::stoll(value("SELECT _pos FROM ARZIPTAX WHERE ZipCode='" + zip + "'")); };
  const std::vector<Case> cases = {
      {"the older station adds and deletes the code they lie under", false,
       [&] {
         support::PlayedStation older("tests/fixtures/store/station_6e3db06.txt");
         const std::string code = heldCode();
         ASSERT_EQ(code.front(), '\x01');
         const long long added = older.add("ARTCODE", {{"RecordID", "8"}, {"TaxCode", "char(1)||'" + code.substr(1) + "'"}});
         for (const char* zip : {"11111", "33333"}) older.deleteAt("ARZIPTAX", position(zip));
         older.deleteAt("ARTCODE", added);
       },
       "Postal codes 11111, 33333 of this tax code.", 0, "T1:90001"},
      {"one removed by the user, the other by the older station", true,
       [&] { support::PlayedStation("tests/fixtures/store/station_6e3db06.txt").deleteAt("ARZIPTAX", position("33333")); },
       "Postal code 33333 of this tax code.", 0, "T1:90001"},
      {"one moved by another hand to a code on file", false,
       [&] { elsewhere("UPDATE ARZIPTAX SET TaxCode='T1', _rev=_rev+1 WHERE ZipCode='33333'"); },
       "Postal code 33333 of this tax code.", 1, "T1:33333,T1:90001,T9:11111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed("DELETE FROM ARTCODE WHERE TaxCode<>'T1'; DELETE FROM ARZIPTAX WHERE ZipCode<>'90001';");
    // Once the form lists what its user left: both postal codes, or 33333 alone.
    const std::vector<std::string> listed = c.userRemovesFirst ? std::vector<std::string>{"33333"}
                                                               : std::vector<std::string>{"11111", "33333"};
    const auto op = support::runBesideStation(
        {{[listed](const rt::Window& w) {
            const rt::Control* editor = w.find("?EIP:ZipCode");
            const rt::Control* list = w.find("?ZIPLIST");
            if (!editor || !editor->hidden || !list || list->rows.size() != listed.size()) return false;
            for (std::size_t i = 0; i < listed.size(); ++i)
              if (list->rows[i].cells.empty() || list->rows[i].cells[0].text != listed[i]) return false;
            return true;
          },
          c.theirs}},
        [&](rt::ScriptedOperator& s) {
          s.set("?ART:TaxCode", "T9").set("?ART:StateID", "CA");
          for (const char* zip : {"11111", "33333"}) s.press("?ZIPINSERT").set("?EIP:ZipCode", zip).key("Esc", "?EIP:ZipCode");
          if (c.userRemovesFirst) s.select("?ZIPLIST", 1).press("?ZIPDELETE");
          s.press("?OK").answer("deleted by another station", "default");
          s.expect("?ZIPLIST", {{"rows", c.listedAfter}}).press("?OK");
        },
        [] {
          kesdata::GLOBALREQUEST = abc::InsertRecord;
          kesm2::UpdateARTCode();
        });
    ASSERT_EQ(op->dialogs().size(), 1u);
    EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
    EXPECT_EQ(op->dialogs()[0].request.text, std::string("This record was deleted by another station.|") + c.refusal);
    EXPECT_EQ(value("SELECT group_concat(TaxCode||':'||ZipCode) FROM (SELECT * FROM ARZIPTAX ORDER BY TaxCode, ZipCode)"), c.zips);
    EXPECT_EQ(value("SELECT count(*) FROM ARTCODE WHERE TaxCode='T9'"), "1");
    EXPECT_EQ(value("SELECT count(*) FROM _formrows"), "0");
  }
}

// A postal code typed that another station's new tax code holds before its OK is refused in the class
// library's words with a line that says so, since no list shows it; one the user's own form holds twice is
// the plain duplicate.
TEST_F(TaxStations, APostalCodeAnotherStationsNewCodeHoldsIsRefusedSayingSo) {
  const std::string duplicate = "Adding this record creates a duplicate entry in the ARZipTax file.";
  seed("INSERT INTO ARZIPTAX (RecordID,ZipCode,TaxCode) VALUES (5,'90210',char(1)||'q')");
  const auto op = support::runBesideStation(
      {}, [](rt::ScriptedOperator& s) {
        s.press("?ZIPINSERT").set("?EIP:ZipCode", "90210").answer("duplicate entry", "default");
        s.key("Esc", "?EIP:ZipCode").press("?OK");
      },
      changeT1);
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.text, duplicate + "|90210 is held by a tax code another station is adding.");
  EXPECT_EQ(value("SELECT group_concat(TaxCode) FROM ARZIPTAX WHERE ZipCode='90210'"), "\x01q");

  const auto own = support::runBesideStation(
      {}, [](rt::ScriptedOperator& s) {
        s.set("?ART:TaxCode", "T9");
        s.press("?ZIPINSERT").set("?EIP:ZipCode", "44444").key("Esc", "?EIP:ZipCode");
        s.press("?ZIPINSERT").set("?EIP:ZipCode", "44444").answer("duplicate entry", "default");
        s.key("Esc", "?EIP:ZipCode").press("?CANCEL");
      },
      [] {
        kesdata::GLOBALREQUEST = abc::InsertRecord;
        kesm2::UpdateARTCode();
      });
  ASSERT_EQ(own->dialogs().size(), 1u);
  EXPECT_EQ(own->dialogs()[0].request.text, duplicate);
}

// A form keeps its postal codes under a code of its own that begins with a mark no tax code may hold: a code
// typed with that mark is not saved.
TEST_F(TaxWindows, ACodeBeginningWithTheMarkOfTheFormsOwnCodesIsNotSaved) {
  run(kesm2::UpdateARTCode, abc::InsertRecord, [](rt::ScriptedOperator& s) {
    s.set("?ART:TaxCode", std::string("\x01") + "1").press("?OK").answer("creates a duplicate entry in the ARTCode file", "default");
    s.press("?CANCEL");
  });
  EXPECT_EQ(value("SELECT count(*) FROM ARTCODE"), "0");
}

// Another station saves T1 after the list read it and before its change form opens: the form edits the
// record as the list read it, so its OK is refused like any other and the next one keeps both changes.
TEST_F(TaxStations, AChangeSavedBeforeTheFormOpensIsRefusedAndKept) {
  const auto op = support::runBesideStation(
      {}, [](rt::ScriptedOperator& s) {
        s.set("?ART:Local2", "L2").press("?OK").answer("changed by another station", "default");
        s.expect("?ART:Description", {{"value", "Coastal"}}).press("?OK");
      },
      [] {
        rt::OPEN(kesdata::ARTCODE_DECL);
        rt::CLEAR(kesdata::ARTCODE_DECL);
        kesdata::ART.TaxCode = "T1";
        rt::GET(kesdata::ART_Key::KeyTaxCode);
        ASSERT_EQ(rt::ErrorCode(), 0);
        elsewhere("UPDATE ARTCODE SET Description='Coastal', _rev=_rev+1 WHERE TaxCode='T1'");
        kesdata::GLOBALREQUEST = abc::ChangeRecord;
        kesm2::UpdateARTCode();
        rt::CLOSE(kesdata::ARTCODE_DECL);
      });
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
  EXPECT_EQ(value("SELECT StateID||'|'||Local1||'|'||Local2||'|'||Description||'|'||TaxRate FROM ARTCODE WHERE TaxCode='T1'"),
            "CA|L1|L2|Coastal|7.5");
}

// A local item's row edited in place while another station saves or deletes it: the row is not written,
// the editors show it as it is on file with the user's typing kept, the refusal names a column both
// changed by its header, and the next Enter writes both; a row deleted meanwhile is said and stays gone.
TEST_F(TaxStations, ALocalItemEditedInPlaceKeepsWhatAnotherStationSavedMeanwhile) {
  struct Case {
    const char* name;
    const char* theirs;
    const char* editor;
    const char* typed;
    std::string refusal;
    const char* stored;  // Description|Rate of L2, or "" when it is gone
  };
  const Case cases[] = {
      {"their rate, my description", "UPDATE ARTITEM SET Rate=2.5, _rev=_rev+1 WHERE LocalID='L2'", "?EIP:Description",
       "harbour levy", kChangedShown, "Harbour Levy|2.5"},
      {"their description, my rate", "UPDATE ARTITEM SET Description='Port Levy', _rev=_rev+1 WHERE LocalID='L2'",
       "?EIP:Rate", "0.75", kChangedShown, "Port Levy|0.75"},
      {"both the description", "UPDATE ARTITEM SET Description='Port Levy', _rev=_rev+1 WHERE LocalID='L2'",
       "?EIP:Description", "harbour levy",
       std::string(kChangedShown) + "||Another station changed these too; your values are shown: Description.",
       "Harbour Levy|0.5"},
      {"deleted there", "DELETE FROM ARTITEM WHERE LocalID='L2'", "?EIP:Description", "harbour levy",
       "This record was deleted by another station.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed("DELETE FROM ARTITEM WHERE LocalID='L2'; INSERT INTO ARTITEM (RecordID,LocalID,Description,Rate) VALUES (4,'L2','Local Two',0.5);");
    const bool gone = std::string(c.stored).empty();
    const auto op = support::runBesideStation(
        {{support::showing("?EIP:LocalID"), [&] { elsewhere(c.theirs); }}},
        [&](rt::ScriptedOperator& s) {
          s.selectText("?LIST", "L2").press("?CHANGE").set(c.editor, c.typed).answer("another station", "default");
          if (gone) s.expect("?EIP:LocalID", {{"hidden", true}});
          else s.key("Enter", c.editor).expect("?EIP:LocalID", {{"hidden", true}});
          s.press("?CLOSE");
        },
        [] {
          kesdata::GLOBALREQUEST = 0;
          kesm2::BrowseARTItem();
        });
    ASSERT_EQ(op->dialogs().size(), 1u);
    EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
    EXPECT_EQ(op->dialogs()[0].request.text, c.refusal);
    EXPECT_EQ(value("SELECT ifnull((SELECT Description||'|'||Rate FROM ARTITEM WHERE LocalID='L2'), '')"), c.stored);
  }
}

// A row deleted in place (a local item, a tax code's postal code) is the row as its list showed it: one
// another station changed after the list read it (a column not shown, its code, the code it leads to) is
// not deleted, "This record was changed by another station. Those changes will now be displayed." and the
// list shows it as it now is; one it deleted is said to be gone. No other row is deleted in its stead.
TEST_F(TaxStations, ARowDeletedInPlaceIsTheRowAsItsListShowedIt) {
  const std::string changed = "This record was changed by another station. Those changes will now be displayed.";
  const std::string gone = "This record was deleted by another station.";
  const auto items = [] {
    kesdata::GLOBALREQUEST = 0;
    kesm2::BrowseARTItem();
  };
  struct Case {
    const char* name;
    bool zip;            // the tax code form's postal codes, else the local tax items
    std::string theirs;  // the other station's write once the list is shown
    std::string said;
    const char* left;    // the rows by SQL afterwards: the items' ID|rate, or the postal codes' code|tax code
    nlohmann::json listed;  // the list's first column afterwards
  };
  const Case cases[] = {
      {"an item's rate", false, "UPDATE ARTITEM SET Rate=2.5, _rev=_rev+1 WHERE LocalID='L2'", changed,
       "CITY|1.0,CNTY|0.5,L1|1.0,L2|2.5", {{"CITY"}, {"CNTY"}, {"L1"}, {"L2", "Local Two", "2.5000"}}},
      {"an item's ID", false, "UPDATE ARTITEM SET LocalID='L3', _rev=_rev+1 WHERE LocalID='L2'", changed,
       "CITY|1.0,CNTY|0.5,L1|1.0,L3|0.5", {{"CITY"}, {"CNTY"}, {"L1"}, {"L3"}}},
      {"an item deleted", false, "DELETE FROM ARTITEM WHERE LocalID='L2'", gone, "CITY|1.0,CNTY|0.5,L1|1.0",
       {{"CITY"}, {"CNTY"}, {"L1"}}},
      {"a postal code's state", true, "UPDATE ARZIPTAX SET StateID='OR', _rev=_rev+1 WHERE ZipCode='90001'", changed,
       "90001|T1,90002|T1", {{"90001"}, {"90002"}}},
      {"a postal code retyped", true, "UPDATE ARZIPTAX SET ZipCode='90009', _rev=_rev+1 WHERE ZipCode='90001'", changed,
       "90002|T1,90009|T1", {{"90002"}, {"90009"}}},
      {"a postal code moved to another tax code", true,
       "UPDATE ARZIPTAX SET TaxCode='T2', _rev=_rev+1 WHERE ZipCode='90001'", changed, "90001|T2,90002|T1", {{"90002"}}},
      {"a postal code deleted", true, "DELETE FROM ARZIPTAX WHERE ZipCode='90001'", gone, "90002|T1", {{"90002"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed("DELETE FROM ARTITEM WHERE LocalID IN ('L2','L3'); INSERT INTO ARTITEM (RecordID,LocalID,Description,Rate) "
         "VALUES (4,'L2','Local Two',0.5);"
         "DELETE FROM ARZIPTAX; INSERT INTO ARZIPTAX (RecordID,ZipCode,TaxCode) VALUES (1,'90001','T1'),(2,'90002','T1');");
    const std::string list = c.zip ? "?ZIPLIST" : "?LIST";
    const auto op = support::runBesideStation(
        {{support::titled(c.zip ? "Changing a Tax Code" : "Local Tax Items"), [&] { elsewhere(c.theirs); }}},
        [&](rt::ScriptedOperator& s) {
          s.selectText(list, c.zip ? "90001" : "L2").press(c.zip ? "?ZIPDELETE" : "?DELETE").answer("another station", "default");
          s.expect(list, {{"rows", c.listed}}).press(c.zip ? "?OK" : "?CLOSE");
        },
        c.zip ? std::function<void()>(changeT1) : std::function<void()>(items));
    ASSERT_EQ(op->dialogs().size(), 1u);
    EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
    EXPECT_EQ(op->dialogs()[0].request.text, c.said);
    EXPECT_EQ(value(c.zip ? "SELECT group_concat(ZipCode||'|'||TaxCode) FROM (SELECT * FROM ARZIPTAX ORDER BY ZipCode)"
                          : "SELECT group_concat(LocalID||'|'||Rate) FROM (SELECT * FROM ARTITEM ORDER BY LocalID)"),
              c.left);
  }
}

// A tax code's postal code retyped in its row after another station changed it is refused naming the
// column, and accepted again it is stored; one deleted there is said, and its edit ends.
TEST_F(TaxStations, APostalCodeRetypedAfterAnotherStationChangedItIsRefusedThenSaved) {
  auto retype = [this](const char* theirs, const std::string& refusal, const char* stored) {
    seed("DELETE FROM ARZIPTAX; INSERT INTO ARZIPTAX (RecordID,ZipCode,TaxCode) VALUES (1,'90001','T1');");
    const bool gone = std::string(stored).empty();
    const auto op = support::runBesideStation(
        {{support::showing("?EIP:ZipCode"), [&] { elsewhere(theirs); }}},
        [&](rt::ScriptedOperator& s) {
          s.select("?ZIPLIST", 1).press("?ZIPCHANGE").set("?EIP:ZipCode", "90005").answer("another station", "default");
          if (!gone) s.set("?EIP:ZipCode", "90005");  // accepted again: saved
          s.expect("?EIP:ZipCode", {{"hidden", gone}});
          if (!gone) s.key("Esc", "?EIP:ZipCode");
          s.press("?OK");
        },
        changeT1);
    ASSERT_EQ(op->dialogs().size(), 1u);
    EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
    EXPECT_EQ(op->dialogs()[0].request.text, refusal);
    EXPECT_EQ(value("SELECT ifnull(group_concat(ZipCode), '') FROM ARZIPTAX WHERE TaxCode='T1'"), stored);
  };
  retype("UPDATE ARZIPTAX SET ZipCode='90002', _rev=_rev+1",
         std::string(kChangedShown) + "||Another station changed these too; your values are shown: Postal Code.", "90005");
  retype("DELETE FROM ARZIPTAX", "This record was deleted by another station.", "");
}
