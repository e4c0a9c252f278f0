// The report logo dialog and the result export: the logo row and its archived file, a failed write that
// never reaches the image store, the preview's size; the export's three formats, read back by Python's
// csv module for the delimited ones, the name completion, the folder question and the preview program.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kesm2/colvane/library/export_settings.h"
#include "kesm2/colvane/library/get_logo_file.h"
#include "platform/kesdata/files/images.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/runtime/services/shell.h"
#include "kesm2/colvane/library/view_actions.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/colvane/browse/sample_company.h"
#include "tests/support/files.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"

namespace {

using browsetest::SampleCompany;
using kesdata::IMAGES_DECL;
using kesdata::IMG;

using support::readFile;

// A BMP header of the given size (enough for the size to be read).
void writeBitmap(const std::string& path, int width, int height) {
  unsigned char h[54] = {'B', 'M'};
  for (int i = 0; i < 4; ++i) {
    h[18 + i] = static_cast<unsigned char>(width >> (8 * i));
    h[22 + i] = static_cast<unsigned char>(height >> (8 * i));
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(h), sizeof h);
}

TEST(LogoPreview, FitsInto100By100KeepingProportions) {
  struct Case {
    int w, h, fw, fh;
  };
  for (Case c : {Case{400, 200, 100, 50}, Case{50, 300, 17, 100}, Case{60, 80, 60, 80}, Case{100, 100, 100, 100}, Case{300, 300, 100, 100}}) {
    auto [w, h] = kesm2::FitPreview(c.w, c.h);
    EXPECT_EQ(w, c.fw) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.fh) << c.w << "x" << c.h;
  }
}

class Logo : public SampleCompany {
 protected:
  long long logoRows(rt::ULong id) {
    rt::OPEN(IMAGES_DECL);
    long long n = 0;
    rt::SET(IMAGES_DECL);
    for (;;) {
      rt::NEXT(IMAGES_DECL);
      if (rt::ErrorCode()) break;
      if (IMG.Type == kesm2::kLogoImageType && IMG.NumericID == id) ++n;
    }
    rt::CLOSE(IMAGES_DECL);
    return n;
  }
  void openFor(rt::ULong id, const char* mode) {
    ASSERT_TRUE(kesm2::MakeViewCurrent(id));
    kesm2::rw().ViewMode = mode;
    kesm2::GetLogoFile();
  }
};

TEST_F(Logo, IsStoredReplacedAndRemovedWithItsArchivedFile) {
  const rt::ULong id = viewId("Active Jobs");
  const std::string logo = dir + "/logo.bmp";
  writeBitmap(logo, 400, 200);
  op->expectWindow("Colvane Report Logo").expect("?PHOTOFILE", {{"text", ""}}).expect("?PLACEMENT", {{"value", "L"}});
  op->press("?LOOKUPFILE").chooseFile(logo).expect("?IMAGE1", {{"text", logo}});
  op->press("?PLACEMENT:RADIO2").press("?OK");
  openFor(id, "I");
  ASSERT_EQ(logoRows(id), 1);
  const rt::Date stamped = IMG.FileDate;
  const long long record = IMG.RecordID;
  EXPECT_TRUE(std::filesystem::exists(mods::documentArchivePath(record)));

  // Opened again for the stored view: the file and placement come back; a new file keeps the row's stamp.
  const std::string other = dir + "/other.bmp";
  writeBitmap(other, 50, 300);
  op->expect("?PHOTOFILE", {{"text", logo}}).expect("?PLACEMENT", {{"value", "C"}});
  op->set("?PHOTOFILE", other).press("?OK");
  openFor(id, "C");
  EXPECT_EQ(logoRows(id), 1);
  EXPECT_EQ(IMG.FileName.clip(), other);
  EXPECT_EQ(IMG.FileDate, stamped);

  // A blank file name removes the row and the archived file.
  op->set("?PHOTOFILE", "").press("?OK");
  openFor(id, "V");
  op->finish();
  EXPECT_EQ(logoRows(id), 0);
  EXPECT_FALSE(std::filesystem::exists(mods::documentArchivePath(record)));
}

// Another station moves the stored logo to the centre while the dialog is open; the user chooses another
// file: the OK writes nothing and says so in the standard words, the dialog shows the centred placement
// with the user's file, and its next OK saves both.
TEST_F(Logo, AFileChosenOverAnotherStationsSaveIsRefusedShownAndThenSavedBeside) {
  const rt::ULong id = viewId("Active Jobs");
  const std::string logo = dir + "/logo.bmp", other = dir + "/other.bmp";
  writeBitmap(logo, 40, 20);
  writeBitmap(other, 60, 30);
  op->set("?PHOTOFILE", logo).press("?OK");
  openFor(id, "I");
  op->finish();
  ASSERT_EQ(logoRows(id), 1);
  const auto ran = support::runBesideStation(
      {{support::titled("Colvane Report Logo"),
        [id] {
          support::sqlValue("UPDATE IMAGES SET Placement = 'C', _rev = _rev + 1 WHERE Type = 'Colvane' AND NumericID = " +
                            std::to_string(id));
        }}},
      [&](rt::ScriptedOperator& s) {
        s.expect("?PLACEMENT", {{"value", "L"}}).set("?PHOTOFILE", other).press("?OK")
            .answer("This record was changed by another station.", 1)
            .expect("?PLACEMENT", {{"value", "C"}}).expect("?PHOTOFILE", {{"text", other}}).press("?OK");
      },
      [&] { openFor(id, "C"); });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Record Was Not Updated");
  EXPECT_EQ(support::sqlText("SELECT FileName, Placement FROM IMAGES WHERE Type = 'Colvane' AND NumericID = " + std::to_string(id)),
            other + "\tC\n");
}

// The logo's path is held in 200 characters: a longer one is refused as it is chosen, so no row names
// its cut and nothing is archived.
TEST_F(Logo, ALogoPathTheWindowCannotHoldIsRefusedWhenChosen) {
  const rt::ULong id = viewId("Active Jobs");
  const std::string folder = dir + "/" + std::string(150, 'f');
  std::filesystem::create_directories(folder);
  const std::string logo = folder + "/" + std::string(60, 'l') + ".bmp";
  writeBitmap(logo, 40, 20);
  op->press("?LOOKUPFILE").chooseFile(logo).answer("characters it can have here", 1);
  op->expect("?PHOTOFILE", {{"text", ""}}).press("?OK");
  openFor(id, "I");
  ASSERT_EQ(op->dialogs().size(), 2u);  // the file dialog, then the refusal
  EXPECT_EQ(op->dialogs()[1].request.text, rt::pathTooLongText(logo, 200));
  EXPECT_EQ(op->dialogs()[1].request.caption, "Select a Logo File");
  EXPECT_EQ(logoRows(id), 0);
}

TEST_F(Logo, AFailedInsertShowsWhyAndNeverReachesTheImageStore) {
  const rt::ULong id = viewId("Active Jobs");
  const std::string logo = dir + "/logo.bmp";
  writeBitmap(logo, 60, 80);
  rt::OPEN(IMAGES_DECL);
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.\"IMAGES\" BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(rt::threadConnection());
  op->set("?PHOTOFILE", logo).press("?OK").answer("Insering Images", 1).close();
  openFor(id, "I");
  op->finish();
  rt::CLOSE(IMAGES_DECL);
  EXPECT_EQ(logoRows(id), 0);
  const long long next = IMG.RecordID;
  EXPECT_FALSE(std::filesystem::exists(mods::documentArchivePath(next)));
  EXPECT_EQ(op->dialogs().size(), 1u);
}

class Export : public SampleCompany {
 protected:
  void SetUp() override {
    SampleCompany::SetUp();
    auto& st = kesm2::rw();
    struct Column {
      const char* name;
      const char* picture;
      const char* justification;
      unsigned width;
      int slot;
      int total;
    };
    for (const Column& c : {Column{"Job Number", "@s10", "Left", 53, 1, 0}, Column{"Name, Full", "@s30", "Right", 56, 2, 0},
                            Column{"Amount", "@n-14.2", "Right", 53, 21, 1}, Column{"Started", "@d2b", "Center", 58, 22, 0}}) {
      kesm2::clearQueueBuffer(st.UsedQueue);
      st.UsedQueue.buf.UQColumnName = c.name;
      st.UsedQueue.buf.UQUserPicture = c.picture;
      st.UsedQueue.buf.UQJustification = c.justification;
      st.UsedQueue.buf.UQWidth = c.width;
      st.UsedQueue.buf.DataQPointer = static_cast<rt::Byte>(c.slot);
      st.UsedQueue.buf.UQTotal = static_cast<rt::Byte>(c.total);
      st.UsedQueue.add();
    }
    auto row = [&](const char* job, const char* name, double amount, double day) {
      kesm2::clearQueueBuffer(st.DataQueue);
      st.DataQueue.buf.DQ1 = job;
      st.DataQueue.buf.DQ2 = name;
      st.DataQueue.buf.DQ21 = amount;
      st.DataQueue.buf.DQ22 = day;
      st.DataQueue.add();
    };
    row("100", "Smith, \"Big\" Jim", 1234.5, 80066);
    row("200", "Line\nBreak", -0.125, 0);
    row("Totals:", "", 1234.375, 0);
  }
  // Reads a delimited file with Python's csv module; answers its rows as "a|b|c" lines.
  std::string pythonRows(const std::string& file, const std::string& delimiter) {
    const std::string out = dir + "/rows.txt";
    const std::string program =
        "import csv,sys\n"
        "with open(sys.argv[1], newline='') as f, open(sys.argv[2], 'w') as o:\n"
        "  for r in csv.reader(f, delimiter=sys.argv[3]):\n"
        "    o.write('|'.join(r).replace('\\n', '\\\\n') + '\\n')\n";
    rt::SpawnLauncher spawn;
    const rt::LaunchResult r = spawn.launch("python3", {"-c", program, file, out, delimiter}, true);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    return readFile(out);
  }
};

TEST_F(Export, CommaAndTabFilesReadBackWithPythonsCsvModule) {
  const std::string comma = dir + "/out.csv";
  std::ofstream(comma) << kesm2::ExportText(kesm2::ExportFormat::Comma, true, false);
  EXPECT_EQ(pythonRows(comma, ","),
            "Job Number|Name, Full|Amount|Started\n"
            "100|Smith, \"Big\" Jim|1234.5|3/15/2020\n"
            "200|Line\\nBreak|-0.13|\n");
  const std::string tab = dir + "/out.tsv";
  std::ofstream(tab) << kesm2::ExportText(kesm2::ExportFormat::Tab, false, true);
  EXPECT_EQ(pythonRows(tab, "\t"),
            "100|Smith, \"Big\" Jim|1234.5|3/15/2020\n"
            "200|Line Break|-0.13|\n"
            "Totals:||1234.38|\n");
}

// An amount under a numeric picture is written as plain digits rounded once, to the places its picture
// shows, as the list shows it (never to two places first).
TEST_F(Export, PlainNumbersAreRoundedToTheirPicturesPlaces) {
  struct Case {
    const char* picture;
    const char* amounts;  // the three rows' amounts, the totals row last
  } cases[] = {
      {"@n-14.2", "1234.5|-0.13|1234.38"},
      {"@n-10", "1235|0|1234"},
      {"@n-12.3", "1234.5|-0.125|1234.375"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    auto& used = kesm2::rw().UsedQueue;
    used.get(3);
    used.buf.UQUserPicture = c.picture;
    used.put();
    std::istringstream lines(kesm2::ExportText(kesm2::ExportFormat::Tab, false, true));
    std::string amounts;
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> fields;
      std::istringstream in(line);
      for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
      ASSERT_GE(fields.size(), 3u) << line;
      amounts += (amounts.empty() ? "" : "|") + fields[2];
    }
    EXPECT_EQ(amounts, c.amounts);
  }
}

TEST_F(Export, FixedLengthFieldsCarryTheirBlanks) {
  // Widths: 53 / 5.3 = 10, 56 / 5.3 = 10.57 -> 11, 58 / 5.3 = 10.9 -> 11.
  EXPECT_EQ(kesm2::ExportColumnWidth(53), 10);
  EXPECT_EQ(kesm2::ExportColumnWidth(56), 11);
  EXPECT_EQ(kesm2::ExportColumnWidth(0), 0);
  const std::string text = kesm2::ExportText(kesm2::ExportFormat::Fixed, true, false);
  std::istringstream lines(text);
  std::string headings, first, second;
  std::getline(lines, headings);
  std::getline(lines, first);
  std::getline(lines, second);
  // Headings centre; a text is cut to its width, a number is not; blanks due at a column's end move to the
  // start of the next.
  EXPECT_EQ(headings, "Job Number Name, Full  Amount    Started");
  EXPECT_EQ(first, "100       Smith, \"Big  1,234.50 3/15/2020");
  EXPECT_EQ(second, "200        Line Break     -0.13      ");
  EXPECT_FALSE(std::getline(lines, second));
}

TEST(ExportName, IsCompletedAsTheWindowDoes) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  for (Case c : {Case{"report", "/work/report.txt"}, Case{"/out/data.csv", "/out/data.csv"}, Case{"/out/data", "/out/data.txt"},
                 Case{"/out/data.", "/out/data..txt"}, Case{"/out/a.b/file", "/out/a.b/file.txt"}})
    EXPECT_EQ(kesm2::CompleteExportName(c.typed, "/work"), c.expected) << c.typed;
}

TEST_F(Export, TheWindowMakesTheFolderWritesAndShowsTheFile) {
  auto launches = std::make_shared<rt::RecordingLauncher>();
  rt::setLauncher(launches);
  const std::string target = dir + "/New/Sub/result";
  op->expectWindow("Colvane File Export").expect("?EXPORTTYPE", {{"value", "C"}}).press("?EXPORT");
  op->set("?EXPORTFILENAME", target).press("?EXPORT").answer("does not exist.  Do you wish to create this directory?", "&No");
  op->press("?EXPORT").answer("does not exist", "&Yes");
  op->check("?PREVIEWFILE", false).check("?EXPORTTOTALS", true).press("?EXPORTTYPE:RADIO3").press("?EXPORT");
  op->answer("Export Process Complete", 1).press("?CLOSE");
  kesm2::ExportSettings();
  op->finish();
  rt::setLauncher(nullptr);
  EXPECT_EQ(op->dialogs()[0].request.caption, kesm2::kCreateDirectoryCaption);
  ASSERT_EQ(launches->launches.size(), 1u);
  EXPECT_EQ(launches->launches[0].program, "xdg-open");
  EXPECT_EQ(launches->launches[0].args, std::vector<std::string>{target + ".txt"});
  const std::string written = readFile(target + ".txt");
  EXPECT_EQ(written, kesm2::ExportText(kesm2::ExportFormat::Tab, true, true));
  EXPECT_TRUE(written.find("Totals:") != std::string::npos);
}

// The export file's name is held in 200 characters: a longer one is refused as it is chosen, never
// written at its cut.
TEST_F(Export, AFileNameTheWindowCannotHoldIsRefusedWhenChosen) {
  const std::string chosen = dir + "/" + std::string(150, 'f') + "/" + std::string(60, 'e') + ".txt";
  op->set("?EXPORTFILENAME", dir + "/kept.txt").press("?FILELOOKUP").chooseFile(chosen);
  op->answer("characters it can have here", 1).expect("?EXPORTFILENAME", {{"text", dir + "/kept.txt"}}).press("?CLOSE");
  kesm2::ExportSettings();
  op->finish();
  EXPECT_EQ(op->dialogs()[1].request.text, rt::pathTooLongText(chosen, 200));
  EXPECT_EQ(op->dialogs()[1].request.caption, "Export File Name");
  EXPECT_FALSE(std::filesystem::exists(dir + "/" + std::string(150, 'f')));
}

TEST_F(Export, AnEmptyResultWritesOnlyTheHeadings) {
  kesm2::rw().DataQueue.free();
  EXPECT_EQ(kesm2::ExportText(kesm2::ExportFormat::Comma, true, false), "\"Job Number\",\"Name, Full\",\"Amount\",\"Started\"\n");
  EXPECT_EQ(kesm2::ExportText(kesm2::ExportFormat::Comma, false, false), "");
}

}  // namespace
