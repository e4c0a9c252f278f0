// Where a print's pages go: the preview with its zoom and copies, the PDF file with its dialog and view
// question, the e-mail, the export on its own thread, and the ways a run ends without any of them (a
// cancel, Escape, nothing to show, a page file that cannot be made), which leave no page file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "kesm2/colvane/print/display_strings.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/queues.h"
#include "platform/kits/preview/previewer.h"
#include "platform/modules/libs/pdf_emailer.h"
#include "platform/runtime/services/threads.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "tests/colvane/print/print_fixture.h"
#include "tests/kits/pdf/pdf_tools.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Binary mode keeps the CR LF line ends that the export checks compare. A file that cannot be
// opened reads as an empty string, so a missing file shows up as a failed comparison and not as an
// error here.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Notes how many threads the process had started when the PDF writer's status window first waited.
class ThreadsAtStatusWindow : public rt::ScriptedOperator {
 public:
  // Stays empty if the status window is not met, which the test checks before it uses the count.
  std::optional<std::size_t> threadsStarted;

 protected:
  // The count is taken before the call is passed on to the scripted operator, so it is the state
  // at the first wait of that window. Later waits leave it alone, and the script itself runs on
  // unchanged.
  std::optional<nlohmann::json> fetch(const std::string& waiting) override {
    if (!threadsStarted && waiting.find("'Please Wait...'") != std::string::npos)
      threadsStarted = rt::startedThreads().size();
    return rt::ScriptedOperator::fetch(waiting);
  }
};

class Channels : public PrintFixture {
 protected:
  void SetUp() override {
    // The base sets up first; the columns and rows below are laid on top of it, and a test may
    // replace them with its own.
    PrintFixture::SetUp();
    // Columns with room for the report total's label beside its amount.
    std::vector<Column> cols{{"Job", 1}, {"Amount", 21, "@n-12.2", 1}};
    for (Column& c : cols) c.width = 40;
    columns(cols);
    // The last row is the caller's totals row, 5 + 7 = 12. It is not printed as a detail, but a
    // row list for totalled columns ends with one.
    rows({{{{1, "J1"}}, {{21, 5}}}, {{{1, "J2"}}, {{21, 7}}}, {{}, {{21, 12}}}});
  }
  // For use after a print has returned. The folder name must be filled first: an empty path does
  // not exist either, so the second check alone would pass for a run that recorded no folder.
  void expectNoPageFileLeft() {
    EXPECT_FALSE(lastPrintRun().folder.empty());
    EXPECT_FALSE(fs::exists(lastPrintRun().folder)) << lastPrintRun().folder;
    EXPECT_EQ(leftInTemp(), Lines{});
  }
  // The PDF file of the three rows: one letter page with the company, the rows and the report total.
  static void expectThePrintedPage(const std::string& file) {
    // The file is judged by separate PDF tools and not by the writer's own word. Letter paper is
    // 8.5 x 11 inches at 72 points an inch, which gives 612 x 792.
    EXPECT_EQ(testpages::qpdfCheck(file), 0) << file;
    EXPECT_EQ(testpages::pdfInfo(file, "Pages"), "1");
    EXPECT_TRUE(testpages::pdfInfo(file, "Page size").starts_with("612 x 792 pts")) << testpages::pdfInfo(file, "Page size");
    const std::string text = testpages::pdfText(file);
    for (const char* expected : {"Acme Builders", "North Jobs", "J1", "J2", "Report Total:", "12.00", "Page:"})
      EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  // Gives n rows with different jobs and an amount of 1, then the totals row with n, so n details
  // are expected from n + 1 rows.
  void manyRows(int n) {
    std::vector<Row> rs;
    for (int i = 1; i <= n; ++i) rs.push_back(Row{{{1, "J" + std::to_string(i)}}, {{21, 1}}});
    rs.push_back(Row{{}, {{21, n}}});
    rows(rs);
  }
};

TEST_F(Channels, ZoomAndOptionsFollowThePreviewZoomSetting) {
  // Settings 0 and 1 both open at 100 and differ in their options. Setting 2 also opens at 100 but
  // is itself replaced by 100, while 3 is used as the zoom and kept. The last member is the
  // setting after the run.
  struct Case {
    int setting, zoom, options, after;
  } cases[] = {{0, 100, 0, 0}, {1, 100, 16, 1}, {2, 100, 8, 100}, {3, 3, 8, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // The records build up over the runs; without this the second case would find two of them.
    kits::preview::clearPreviewRecords();
    kesdata::GLO_PREVIEWZOOM = static_cast<rt::Byte>(c.setting);
    print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
    const auto records = kits::preview::previewRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].zoom, c.zoom);
    EXPECT_EQ(records[0].options, c.options);
    EXPECT_EQ(kesdata::GLO_PREVIEWZOOM, c.after);
    expectNoPageFileLeft();
  }
}

TEST_F(Channels, ThreeCopiesPrintThreeAndThePrinterKeepsItsOwnCount) {
  // The copies belong to the one job: a single job of one page with a count of 3, not three jobs.
  // The printer's own count must still read 1 afterwards, or the next print would inherit the 3.
  print([](rt::ScriptedOperator& s) { s.set("?COPIES", 3).press("?PRINT"); });
  const auto jobs = kits::preview::printJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].copies, 3);
  EXPECT_EQ(jobs[0].pages.size(), 1u);
  EXPECT_EQ(jobs[0].jobName, "PrintCustomReport");
  EXPECT_EQ(kits::preview::printerCopies(), 1);
  EXPECT_FALSE(fs::exists(data + "/Report.pdf"));
}

TEST_F(Channels, EmailAloneAsksNothingAndMailsReportPdfFromTheDataFolder) {
  kesdata::MM_TOADDRESS = "site@example.com";
  kesdata::MM_TONAME = "Site Office";
  kesdata::MM_SUBJECT = "North Jobs";
  auto ran = print([](rt::ScriptedOperator& s) {
    // The status window is the only thing the script meets after the preview closes. A file dialog
    // or a view question would be an unanswered dialog, and the list of dialogs is checked to be
    // empty as well.
    s.press("?EMAIL").press("?CLOSE").expectWindow("Please Wait...").idle();
  });
  EXPECT_TRUE(ran->dialogs().empty());
  expectThePrintedPage(data + "/Report.pdf");
  EXPECT_TRUE(launcher->launches.empty());
  EXPECT_EQ(MakePdfFlag(), 1);
  const auto mails = mods::pdfEmailerCalls();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].mode, 2);
  EXPECT_EQ(mails[0].pdfFile, data + "/Report.pdf");
  EXPECT_EQ(mails[0].toAddress, "site@example.com");
  EXPECT_EQ(mails[0].toName, "Site Office");
  EXPECT_EQ(mails[0].subject, "North Jobs");
  // The name of the written mail must be there before it is read; the recorded failure text says
  // why when it is not.
  ASSERT_FALSE(mails[0].written.empty()) << mails[0].failure;
  EXPECT_NE(readFile(mails[0].written).find("application/pdf"), std::string::npos);
  expectNoPageFileLeft();
}

// Both ways of losing the PDF must also stop the mail, since it would go out with no attachment or
// with a file that is not this report.
TEST_F(Channels, NoMailWhenThePdfWasNotWritten) {
  struct Case {
    const char* name;
    bool cancel;  // cancelled in the writer's status window; else the file cannot be put in place
  } cases[] = {{"cancelled", true}, {"a folder holds the name", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mods::clearPdfEmailerCalls();
    // A folder under the target's name makes the last step fail, when the finished file is put in
    // place, and not the making of the pages.
    if (!c.cancel) fs::create_directory(data + "/Report.pdf");
    auto ran = print([&](rt::ScriptedOperator& s) {
      s.press("?EMAIL").press("?CLOSE").expectWindow("Please Wait...");
      if (c.cancel) {
        s.press("?CANCEL").answer("Do you wish to Cancel the PDF Generation?", rt::button::Yes);
      } else {
        s.idle();
      }
      // This fragment is in both messages. The full texts are compared below: after a cancel there
      // is no system reason to give, in the other case "Is a directory" is added.
      s.answer("was not written", "default");
    });
    EXPECT_TRUE(mods::pdfEmailerCalls().empty());
    ASSERT_FALSE(ran->dialogs().empty());
    EXPECT_EQ(ran->dialogs().back().request.text,
              c.cancel ? "The PDF file " + data + "/Report.pdf was not written, so the report was not mailed."
                       : "The PDF file " + data + "/Report.pdf was not written: Is a directory|The report was not mailed.");
    EXPECT_EQ(fs::is_directory(data + "/Report.pdf"), !c.cancel);
    EXPECT_EQ(fs::exists(data + "/Report.pdf"), !c.cancel);
    // The search is for .pdf anywhere in the name, so a leftover with something added behind it
    // would be listed too.
    Lines others;
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().find(".pdf") != std::string::npos) others.push_back(e.path().filename().string());
    EXPECT_EQ(others, c.cancel ? Lines{} : Lines{"Report.pdf"});  // no half-written file beside it
    expectNoPageFileLeft();
    // Removes the blocking folder, which is empty; when nothing is there it does nothing.
    fs::remove(data + "/Report.pdf");
  }
}

TEST_F(Channels, ThePdfDialogItsCancelAndTheViewQuestion) {
  struct Case {
    const char* name;
    bool choose;
    int view;  // button of "View PDF?": 1 Yes, 2 No
    int makePdf, viewPdf;
    bool written, viewed;
  } cases[] = {
      {"cancelled: no PDF", false, 0, 0, 0, false, false},
      {"chosen, viewed", true, 1, 1, 1, true, true},
      {"chosen, not viewed", true, 2, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    launcher->launches.clear();
    const std::string chosen = dir + "/North.pdf";
    // Two cases choose the same name. Without this the third would find the file of the second and
    // pass even if it wrote nothing.
    fs::remove(chosen);
    auto ran = print([&](rt::ScriptedOperator& s) {
      s.press("?PDF").press("?CLOSE");
      if (!c.choose) {
        s.cancelFile();
      } else {
        // The order of the script is the order of the run: the file is chosen, the view question
        // is answered, and only then does the writer's window open. The answer is therefore kept
        // until the file is there to be shown.
        s.chooseFile(chosen).answer("view the PDF", c.view).expectWindow("Please Wait...").idle();
      }
    });
    EXPECT_EQ(ran->dialogs()[0].request.caption, "PDF File Name and Location");
    EXPECT_EQ(ran->dialogs()[0].request.filter, "PDF Files|*.pdf|All Files|*.*");
    EXPECT_EQ(MakePdfFlag(), c.makePdf);
    EXPECT_EQ(ViewPdfFlag(), c.viewPdf);
    EXPECT_EQ(fs::exists(chosen), c.written);
    if (c.written) expectThePrintedPage(chosen);
    // The viewer is the desktop's opener of the written file.
    ASSERT_EQ(launcher->launches.size(), c.viewed ? 1u : 0u);
    if (c.viewed) {
      EXPECT_EQ(launcher->launches[0].args, Lines{chosen});
    }
    if (c.choose) {
      // Checked only when a file was chosen; after a cancelled dialog the test makes no claim
      // about this global.
      EXPECT_EQ(kesdata::PDFFILENAME.clip(), chosen);
    }
    expectNoPageFileLeft();
  }
}

// A path that PDFFILENAME (250 characters) cannot hold whole is refused when it is chosen: its cut would
// name another file, which the PDF would overwrite.
TEST_F(Channels, APdfNameTheGlobalCannotHoldIsRefusedBeforeAnythingIsWritten) {
  // The length is built from several parts because file systems commonly limit a single name to
  // 255 characters. The longest name here has 204, so a refusal comes from the length of the whole
  // path and not from one part of it.
  const std::string folder = dir + "/" + std::string(120, 'f');
  fs::create_directories(folder + "/" + std::string(100, 'g'));
  const std::string longFolder = folder + "/" + std::string(100, 'g');  // the data folder of the mail case
  struct Case {
    const char* name;
    bool mail;
    std::string chosen;  // the dialog's answer (the file case)
  } cases[] = {
      {"chosen in the dialog", false, folder + "/" + std::string(200, 'n') + ".pdf"},
      {"mailed from a long data folder", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mods::clearPdfEmailerCalls();
    const std::string savedData = kesdata::DATAPATH.clip();
    if (c.mail) kesdata::DATAPATH = longFolder;
    const std::string whole = c.mail ? longFolder + "/Report.pdf" : c.chosen;
    // The mail case is longer than 250 only if the test's own folder adds enough: 121 + 101 + 11 =
    // 233 characters come after it. A shorter temporary path would let the print succeed, so the
    // premise is checked before the run.
    ASSERT_GT(whole.size(), kesdata::PDFFILENAME.width);
    auto ran = print([&](rt::ScriptedOperator& s) {
      // Neither script expects the status window: the refusal has to come before the writer
      // starts.
      if (c.mail) s.press("?EMAIL").press("?CLOSE");
      else s.press("?PDF").press("?CLOSE").chooseFile(c.chosen);
      s.answer("characters it can have here", "default");
    });
    // Put back straight after the run, because a failing ASSERT below leaves the test at once and
    // later code would then read the long folder.
    kesdata::DATAPATH = savedData;
    const auto& dialogs = ran->dialogs();
    ASSERT_FALSE(dialogs.empty());
    // The message must name the whole path as chosen, not the part that would have fitted.
    EXPECT_EQ(dialogs.back().request.text, rt::pathTooLongText(whole, kesdata::PDFFILENAME.width));
    EXPECT_EQ(dialogs.back().request.caption, c.mail ? "Email Report (pdf)" : "PDF File Name and Location");
    EXPECT_EQ(MakePdfFlag(), 0);
    EXPECT_TRUE(mods::pdfEmailerCalls().empty());
    // Nothing at the whole name, nothing at the cut, nothing else in either folder.
    EXPECT_FALSE(fs::exists(whole));
    // The cut name is the dangerous one: it is a valid path to a different file, so it is looked
    // for by itself.
    EXPECT_FALSE(fs::exists(whole.substr(0, kesdata::PDFFILENAME.width)));
    // The first folder holds the second, so a folder is allowed among the entries and anything
    // else is a leftover.
    for (const std::string& f : {folder, longFolder})
      for (const auto& e : fs::directory_iterator(f)) EXPECT_TRUE(e.is_directory()) << e.path();
    expectNoPageFileLeft();
  }
}

// A PDF file the writer cannot write is said, with the system's reason; the older file stays.
TEST_F(Channels, APdfThatCannotBeWrittenSaysWhy) {
  const std::string existing = dir + "/Older.pdf";
  struct Case {
    const char* name;
    std::string file;
    const char* cause;
  } cases[] = {
      {"missing folder", dir + "/no-such-folder/North.pdf", "No such file or directory"},
      {"a folder as the target", dir + "/Folder.pdf", "Is a directory"},
  };
  // The target of the second case: a folder whose name ends like a PDF file's.
  fs::create_directory(dir + "/Folder.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for every case; the unnamed stream closes the file at the end of this
    // statement, before the print starts.
    std::ofstream(existing) << "the user's own file";
    auto ran = print([&](rt::ScriptedOperator& s) {
      s.press("?PDF").press("?CLOSE").chooseFile(c.file).answer("view the PDF", 2).expectWindow("Please Wait...")
          .idle().answer("was not written", "default");
    });
    ASSERT_FALSE(ran->dialogs().empty());
    EXPECT_EQ(ran->dialogs().back().request.text, "The PDF file " + c.file + " was not written: " + c.cause);
    EXPECT_EQ(ran->dialogs().back().request.caption, "Generate PDF File");
    EXPECT_EQ(readFile(existing), "the user's own file");
    // The writer reports the missing folder and must not create it to get its file written.
    EXPECT_FALSE(fs::exists(dir + "/no-such-folder"));
    EXPECT_TRUE(fs::is_directory(dir + "/Folder.pdf"));
    expectNoPageFileLeft();
  }
}

TEST_F(Channels, ThePdfHasThePagesPrintedAtTheirPaperAndOrientation) {
  // The sizes are the papers at 72 points an inch: legal is 8.5 x 14 (612 x 1008), ledger 11 x 17
  // (792 x 1224). Landscape swaps the two numbers. The two cases of 150 rows need more than one
  // page.
  struct Case {
    const char* paper;
    const char* orientation;
    int rows;
    const char* size;
  } cases[] = {{"Letter", "P", 150, "612 x 792"}, {"Letter", "L", 3, "792 x 612"},  {"Legal", "P", 3, "612 x 1008"},
               {"Legal", "L", 150, "1008 x 612"}, {"Ledger", "P", 3, "792 x 1224"}, {"Ledger", "L", 3, "1224 x 792"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " " + c.orientation);
    kits::preview::clearPreviewRecords();
    kesdata::CRH.Paper = c.paper;
    kesdata::CRH.Orientation = c.orientation;
    manyRows(c.rows);
    const std::string file = dir + "/" + c.paper + c.orientation + ".pdf";
    print([&](rt::ScriptedOperator& s) {
      s.press("?PDF").press("?CLOSE").chooseFile(file).answer("view the PDF", 2).expectWindow("Please Wait...").idle();
    });
    const auto previews = kits::preview::previewRecords();
    ASSERT_EQ(previews.size(), 1u);
    // The number of pages is not fixed here; it is taken from the preview of the same run, so the
    // test holds when the rows per page change.
    EXPECT_EQ(testpages::pdfInfo(file, "Pages"), std::to_string(previews[0].pages));
    if (c.rows > 100) {
      EXPECT_GT(previews[0].pages, 1u);
    }
    EXPECT_TRUE(testpages::pdfInfo(file, "Page size").starts_with(std::string(c.size) + " pts"))
        << testpages::pdfInfo(file, "Page size");
    // Only the last page is read. A PDF with the right number of pages but in the wrong order, or
    // with its end missing, would not have the report total there.
    const std::string last = testpages::pdfText(file, static_cast<int>(previews[0].pages), static_cast<int>(previews[0].pages));
    EXPECT_NE(last.find("Report Total:"), std::string::npos) << last;
    expectNoPageFileLeft();
  }
}

TEST_F(Channels, TheExportStartsBeforeThePdfAndWritesEveryLineUncut) {
  // Twenty full text columns: a line longer than 2000 characters.
  std::vector<Column> cols;
  Row wide;
  for (int slot = 1; slot <= 20; ++slot) {
    cols.push_back({"T" + std::to_string(slot), slot, "@s100"});
    // Every value is 99 letters and a bar, 100 characters, with a different letter for each slot,
    // so a cut or a mix-up of columns changes the line.
    wide.texts[slot] = std::string(99, static_cast<char>('a' + slot)) + "|";
  }
  columns(cols);
  rows({wide});
  // Taken before the run, because earlier prints in the same process may already have started
  // threads; only the difference of one counts.
  const std::size_t threadsBefore = rt::startedThreads().size();
  auto watcher = std::make_shared<ThreadsAtStatusWindow>();
  watcher->idle().press("?EXPORT").press("?PDF").press("?CLOSE").chooseFile(dir + "/x.pdf").answer("view the PDF", 2);
  watcher->expectWindow("Please Wait...").idle();
  {
    // The watcher has to be the running operator itself, so the script is built on it directly and
    // not through print(). The scope ends with the print, before the script is asked whether it
    // was used up.
    rt::OperatorScope running(watcher);
    PrintCustomReport();
  }
  watcher->finish();
  // The order matters: the queue is emptied while the export may still be writing. If the thread
  // read the queue itself, the file would come out short or empty.
  kesdata::RXQUEUE().free();  // the export has its own copy
  // The file is complete only when the export's thread has ended, so it is not read before.
  rt::joinThreads();
  ASSERT_TRUE(watcher->threadsStarted.has_value());
  EXPECT_EQ(*watcher->threadsStarted, threadsBefore + 1);  // the export's thread had started
  EXPECT_EQ(testpages::pdfInfo(dir + "/x.pdf", "Pages"), "1");
  const std::string text = readFile(data + "/Export.txt");
  std::string expected;
  for (const std::string& line : lastPrintRun().exportLines) expected += line + "\r\n";
  EXPECT_EQ(text, expected);
  const std::string detail = lastPrintRun().exportLines.at(4);
  EXPECT_EQ(detail.size(), 20u * 100 + 19);
  EXPECT_EQ(lastPrintRun().exportLines.at(0), "Acme Builders");
  EXPECT_EQ(lastPrintRun().exportLines.at(1), "North Jobs");
  EXPECT_EQ(lastPrintRun().exportLines.at(2), "");
  const Lines tail(lastPrintRun().exportLines.end() - 4, lastPrintRun().exportLines.end());
  EXPECT_EQ(tail, (Lines{"", "Report Type: Job Listing", "", "Printed Using Marrowell Colvane Report Generator"}));
}

// The run keeps its export lines; RXQUEUE receives them, uncut up to its 2000 characters, only when the
// preview's export was chosen (a large report's lines are not kept twice for nothing).
TEST_F(Channels, RxQueueHoldsTheLinesOnlyForTheExport) {
  // The run without the export comes first: the other one leaves Export.txt in the data folder,
  // and the check for its absence would then fail.
  for (const bool exported : {false, true}) {
    SCOPED_TRACE(exported);
    run(
        [&](rt::ScriptedOperator& s) {
          s.idle();
          if (exported) s.press("?EXPORT");
          s.press("?CLOSE");
        },
        [] { PrintCustomReport(); });
    rt::joinThreads();
    const auto& lines = lastPrintRun().exportLines;
    ASSERT_GT(lines.size(), 4u);
    auto& queue = kesdata::RXQUEUE();
    // The loop below reads the queue by this count, so a wrong count ends the test first.
    ASSERT_EQ(queue.records(), exported ? lines.size() : 0u);
    // The queue counts its rows from 1 and the list of lines from 0, hence the i - 1.
    for (std::size_t i = 1; i <= queue.records(); ++i) EXPECT_EQ(queue.row(i).Line.clip(), lines.at(i - 1)) << i;
    EXPECT_EQ(fs::exists(data + "/Export.txt"), exported);
  }
}

TEST_F(Channels, CancelYesNoEndsWithoutAnythingAndYesYesPreviewsWhatPrinted) {
  struct Case {
    const char* name;
    int partial;  // answer to the partial-preview question
    bool previewed;
  } cases[] = {{"Yes, No", rt::button::No, false}, {"Yes, Yes", rt::button::Yes, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kits::preview::clearPreviewRecords();
    // More than two batches of 200, so that the cancel comes while rows are still waiting to be
    // printed.
    manyRows(450);
    auto ran = run(
        [&](rt::ScriptedOperator& s) {
          s.timers(1).timers(1);  // the set-up, then the first 200 rows
          s.press("?PROGRESS:CANCEL").answer("Are you sure you want to CANCEL this Report?", rt::button::Yes);
          s.answer("Preview Report generated so far?", c.partial);
          // Without a preview there is nothing to press, so the script ends with the second
          // answer.
          if (c.previewed) s.press("?EXPORT").press("?CLOSE");
        },
        [] { PrintCustomReport(); });
    // A stray Enter on the first question must not throw the report away, so No is the default.
    EXPECT_EQ(ran->dialogs()[0].request.defaultButton, rt::button::No);
    EXPECT_EQ(kits::preview::previewRecords().size(), c.previewed ? 1u : 0u);
    EXPECT_EQ(lastPrintRun().RunResponse, c.previewed ? 1 : 2);
    const Lines bands = bodyBands();
    // Just the first batch was printed, in both cases: the answer to the second question decides
    // whether it is shown, not what was made.
    EXPECT_EQ(std::count(bands.begin(), bands.end(), "?DETAIL"), 200);
    ASSERT_GE(bands.size(), 2u);
    EXPECT_EQ(bands[bands.size() - 2], "?TOTALS");  // the report total of the rows so far, then a spacer
    // The closing lines of the export belong to a run that reaches its preview; a declined one
    // stops before them.
    EXPECT_EQ(lastPrintRun().exportLines.back().starts_with("Printed Using"), c.previewed);
    rt::joinThreads();
    EXPECT_EQ(fs::exists(data + "/Export.txt"), c.previewed);
    expectNoPageFileLeft();
  }
}

TEST_F(Channels, EscapeAsTheLastKeyShowsNoPreview) {
  // 250 rows are one batch of 200 and a rest of 50, so the run still has work to do after the
  // question is answered with No.
  manyRows(250);
  run(
      [](rt::ScriptedOperator& s) {
        // Escape opens the cancel question. No lets the print run to its end, but Escape remains
        // the last key pressed, and that alone keeps the preview away. All 250 details below show
        // that the run was not cut short.
        s.timers(1).timers(1).key("Esc").answer("CANCEL this Report", rt::button::No).idle();
      },
      [] { PrintCustomReport(); });
  EXPECT_TRUE(kits::preview::previewRecords().empty());
  const Lines bands = bodyBands();
  EXPECT_EQ(std::count(bands.begin(), bands.end(), "?DETAIL"), 250);
  expectNoPageFileLeft();
}

TEST_F(Channels, NothingToPreviewWhenTheDrivingFileIsEmpty) {
  {
    // The file is in use only inside this block, so it is released again before the print opens
    // its own files.
    abc::FilesInUse files{&kesdata::SYSTEMS_DECL};
    // SET without a key and NEXT bring up the first record, which DELETE then removes. The rows
    // given in SetUp are still there: it is this file that decides whether there is anything to
    // print.
    rt::SET(kesdata::SYSTEMS_DECL);
    rt::NEXT(kesdata::SYSTEMS_DECL);
    support::DELETE(kesdata::SYSTEMS_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  auto ran = run([](rt::ScriptedOperator& s) { s.answer("Nothing to Preview.", "&Ok"); }, [] { PrintCustomReport(); });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.caption, "NOTE...");
  EXPECT_EQ(ran->dialogs()[0].request.icon, rt::icon::Information);
  // The run and the global response both end as 2, the value a declined partial preview also
  // gives, so a caller can treat the two alike.
  EXPECT_EQ(lastPrintRun().RunResponse, 2);
  EXPECT_EQ(abc::GLOBALRESPONSE, 2);
}

TEST_F(Channels, APageFileThatCannotBeMadeEndsTheRunWithAMessage) {
  // An ordinary file takes the place of the temporary folder, so no folder can be made below it,
  // whatever rights the user of the test has.
  const std::string blocker = dir + "/not-a-folder";
  std::ofstream(blocker) << "x";
  const char* saved = std::getenv("TMPDIR");
  // The text is copied because the pointer from getenv may no longer be valid once the variable is
  // changed. Afterwards the pointer only tells whether there was a value at all, so that an unset
  // variable is unset again and not left empty.
  const std::string restore = saved ? saved : "";
  ::setenv("TMPDIR", blocker.c_str(), 1);
  auto ran = run([](rt::ScriptedOperator& s) { s.answer("could not be printed", "default"); },
                [] { PrintCustomReport(); });
  if (saved) ::setenv("TMPDIR", restore.c_str(), 1);
  else ::unsetenv("TMPDIR");
  EXPECT_TRUE(kits::preview::previewRecords().empty());
  // The failure comes before the first band, so no part of the report was made.
  EXPECT_TRUE(lastPrintRun().bandLog.empty());
}

// The bar stands against the rows to print, the text counts the rows: after the first batch of 200 rows
// of 450, 44% and "200  Records Read" (the count, two blanks and the display string).
TEST_F(Channels, TheProgressCountsTheRowsAgainstTheirTotal) {
  manyRows(450);
  run(
      [](rt::ScriptedOperator& s) {
        // One timer is the set-up and the second the first 200 rows, and 200 of 450 is 44.4, shown
        // as 44. Both controls are read at this point because idle lets the remaining rows go by.
        s.timers(2)
            .expect("?PROGRESS:PCTTEXT", {{"text", "200  Records Read"}})
            .expect("?PROGRESS:THERMOMETER", {{"value", "44"}})
            .idle()
            .press("?CLOSE");
      },
      [] { PrintCustomReport(); });
  EXPECT_EQ(lastPrintRun().PercentDone, 100);
}

TEST_F(Channels, NoRowsToCountGiveAWholeBar) {
  // Only the totals row is given, so the number of rows to print is zero. A share of zero rows
  // cannot be worked out, and the run must still end with a full bar.
  rows({{{}, {{21, 0}}}});
  print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  EXPECT_EQ(lastPrintRun().PercentDone, 100);
}

}  // namespace
}  // namespace kesm2::testing
