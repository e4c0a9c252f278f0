// Where the RFI forms go: the preview's buttons by the zoom setting, the printer with its copies, the PDF
// (three pages for three RFIs, valid, with the form's texts) and its mail, a PDF that cannot be written,
// and page files that render and are gone after the run.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kesm2/colvane/print/page_files.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/projectdocs/rfi_print_fixture.h"
#include "tests/kits/pdf/pdf_tools.h"
#include "tests/support/host_runner.h"
#include "tests/support/prerequisite.h"

namespace {

using namespace projectdocstest;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string,
// so callers see a failed comparison and not an exception.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A validator of the machine, or "" when it is not installed.
std::string tool(const std::string& name) {
  // The first folder that holds the tool wins.
  for (const char* folder : {"/usr/bin/", "/usr/local/bin/"})
    if (fs::exists(folder + name)) return folder + name;
  return {};
}

class RFIOutput : public RFIPrint {
 protected:
  // The base SetUp has to run first: it builds the company and clears the mail calls, print jobs
  // and filter of earlier tests. Each addRFI({n}) keeps the defaults of RFIRow, so all three go to
  // vendor 12.
  void SetUp() override {
    RFIPrint::SetUp();
    for (const char* n : {"1", "2", "3"}) addRFI({n});
    kesdata::MM_TOADDRESS = "site@example.com";
    kesdata::MM_TONAME = "Site Office";
    kesdata::MM_SUBJECT = "RFIs for Main Street";
    kesdata::USR.EmailText = "The open RFIs are attached.";
  }
  std::string pdf() const { return data + "/Request For Information.pdf"; }
  // With the error code, a folder that can't be opened gives an empty list and no exception. The
  // search goes into subfolders, so a test need not know where in the data folder a mail is put.
  static std::vector<std::string> outbox(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
      if (e.path().extension() == ".eml") out.push_back(e.path().string());
    return out;
  }
};

TEST_F(RFIOutput, ThePreviewsButtonsFollowTheZoomSetting) {
  // setting is stored before the run, zoom and options are what the preview then receives, and
  // after is the setting once the run is over. Settings 0 and 1 stay as they are and preview at
  // 100; 2 also previews at 100 but is itself changed to 100; 150 is used directly. Only 0 and 1
  // give the single button.
  struct Case {
    int setting, zoom, options, after;
    Lines captions;
  } cases[] = {
      {0, 100, 0, 0, {"Email RFI (pdf)"}},
      {1, 100, 0x10, 1, {"Email RFI (pdf)"}},
      {2, 100, 0x08, 100, {"Email Report (pdf)", "Generate PDF File", "Export This Report"}},
      {150, 150, 0x08, 150, {"Email Report (pdf)", "Generate PDF File", "Export This Report"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    kits::preview::clearPreviewRecords();
    kesdata::GLO_PREVIEWZOOM = static_cast<rt::Byte>(c.setting);
    Lines captions;
    std::string iniName, textFile;
    // The observer refers to locals of this pass, so each pass installs its own before printing,
    // and TearDown removes the last one.
    kits::preview::setPreviewObserver([&](const kits::preview::PreviewRequest& r) {
      for (const auto& b : r.buttons) captions.push_back(b.caption);
      iniName = r.iniFile;
      textFile = r.textFile;
    });
    EXPECT_EQ(print("", [](rt::ScriptedOperator& s) { s.press("?CLOSE"); }), abc::RequestCancelled);
    ASSERT_EQ(kits::preview::previewRecords().size(), 1u);
    EXPECT_EQ(kits::preview::previewRecords()[0].zoom, c.zoom);
    EXPECT_EQ(kits::preview::previewRecords()[0].options, c.options);
    EXPECT_EQ(kesdata::GLO_PREVIEWZOOM, c.after);
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(iniName, "CPCSRPTS.INI");
    EXPECT_EQ(textFile, "~KESPO.TXT");
  }
}

TEST_F(RFIOutput, PrintingSendsThePagesWithTheirCopiesAndThePrinterKeepsItsOwn) {
  EXPECT_EQ(print("", [](rt::ScriptedOperator& s) { s.set("?COPIES", 3).press("?PRINT"); }), abc::RequestCompleted);
  const auto jobs = kits::preview::printJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].copies, 3);
  // Three pages are one for each RFI; the three copies are carried as a count and not as repeated
  // pages.
  EXPECT_EQ(jobs[0].pages.size(), 3u);
  EXPECT_EQ(jobs[0].jobName, "PrintRFI");
  // SetUp gave the printer one copy, and the 3 typed in the preview must not stay behind as its
  // setting.
  EXPECT_EQ(kits::preview::printerCopies(), 1);
  EXPECT_FALSE(fs::exists(pdf()));  // no PDF unless mailing was asked for
}

TEST_F(RFIOutput, MailWithoutPrintingAsksAndYesWritesAndMailsThePdf) {
  struct Case {
    int answer;  // to "Create PDF anyway?"
    bool made;
  } cases[] = {{rt::button::No, false}, {rt::button::Yes, true}};
  // No has to come before Yes: the PDF and the mail made by Yes would remain and spoil the checks
  // that nothing was made.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    print("", [&](rt::ScriptedOperator& s) {
      // Closing without printing, after mailing was asked for, is what raises the question. Only
      // Yes leads on to the mail, so only that pass gets a further idle step.
      s.press("?EMAIL").press("?CLOSE").answer("Report Not Printed||Create PDF anyway?", c.answer);
      if (c.made) s.idle();
    });
    const auto& question = op->dialogs().back().request;
    EXPECT_EQ(question.caption, "Create PDF?");
    EXPECT_EQ(question.defaultButton, rt::button::No);
    EXPECT_EQ(fs::exists(pdf()), c.made);
    EXPECT_EQ(outbox(data).size(), c.made ? 1u : 0u);
    EXPECT_EQ(mods::pdfEmailerCalls().size(), c.made ? 1u : 0u);
  }
  // The checks in the loop don't stop the test, so at is used here: it throws when no mail was
  // recorded, where an index would read past the end.
  const auto mail = mods::pdfEmailerCalls().at(0);
  EXPECT_EQ(mail.mode, 2);
  EXPECT_EQ(mail.pdfFile, pdf());
  EXPECT_EQ(mail.toAddress, "site@example.com");
  EXPECT_EQ(mail.toName, "Site Office");
  EXPECT_EQ(mail.subject, "RFIs for Main Street");
  EXPECT_EQ(mail.body, "The open RFIs are attached.");
  const std::string eml = readFile(mail.written);
  // The mail contains the attached PDF, so a failure shows only its first 400 characters.
  EXPECT_NE(eml.find("To: site@example.com"), std::string::npos) << eml.substr(0, 400);
  EXPECT_NE(eml.find("Subject: RFIs for Main Street"), std::string::npos);
  EXPECT_NE(eml.find("The open RFIs are attached."), std::string::npos);
  EXPECT_NE(eml.find("application/pdf"), std::string::npos);
  EXPECT_NE(eml.find("Request For Information.pdf"), std::string::npos);
}

TEST_F(RFIOutput, ThePdfOfThreeRFIsHasThreeValidPagesWithTheFormsTexts) {
  const std::string pdfinfo = tool("pdfinfo"), qpdf = tool("qpdf"), pdftotext = tool("pdftotext");
  // tool returns "" for a program that is absent, and all three are needed before the print is
  // worth running.
  if (pdfinfo.empty() || qpdf.empty() || pdftotext.empty()) SUPPORT_MISSING("poppler-utils or qpdf is not installed");
  print("", [](rt::ScriptedOperator& s) { s.press("?EMAIL").press("?PRINT").idle(); });
  ASSERT_TRUE(last().pdfWritten);
  ASSERT_EQ(mods::pdfEmailerCalls().size(), 1u);  // printed: no question
  const support::ProgramRun info = support::runProgram({pdfinfo, pdf()});
  const std::size_t pages = info.out.find("Pages:");
  // This must stop the test: npos + 6 wraps round to 5, and the line below would then read a
  // number from the wrong place.
  ASSERT_NE(pages, std::string::npos) << info.transcript();
  // 6 is the length of "Pages:"; std::stoi skips the blanks after it and stops behind the digits.
  EXPECT_EQ(std::stoi(info.out.substr(pages + 6)), 3) << info.transcript();
  const support::ProgramRun check = support::runProgram({qpdf, "--check", pdf()});
  EXPECT_EQ(check.exitCode, 0) << check.transcript();
  const std::string text = support::runProgram({pdftotext, "-layout", pdf(), "-"}).out;
  for (const char* expected : {"Request for Information", "RFI #:", "Submitted To:", "Submitted By:",
                               "Request for Information Number:", "Kestrin Builders", "12 Quay Road",
                               "Portland, ME", "FAX", "Acme Supply", "Unit 4"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // On every page, every word (the signature lines' whole "By___  Date___" too) inside the half-inch
  // margins, and no two words over each other.
  const auto forms = testpages::pdfWords(pdf());
  // The per-page checks below prove something only if each RFI's page was read, so a wrong count
  // ends the test here.
  ASSERT_EQ(forms.size(), 3u);
  for (const auto& page : forms) {
    int signatures = 0;
    for (std::size_t i = 0; i < page.words.size(); ++i) {
      const testpages::Word& w = page.words[i];
      // Positions are in points, 72 to the inch, so half an inch is 36. The 0.5 allows for
      // rounding: on a page 612 wide a word may reach 576.5. Only the left and right margins are
      // measured.
      EXPECT_GE(w.xMin, 36 - 0.5) << w.text;
      EXPECT_LE(w.xMax, page.width - 36 + 0.5) << w.text;
      if (w.text.starts_with("Date___")) ++signatures;
      // Starting at i + 1 compares each pair once and never a word with itself.
      for (std::size_t j = i + 1; j < page.words.size(); ++j) {
        const testpages::Word& o = page.words[j];
        // Two boxes collide only if they overlap both across and down. The 0.1 lets neighbours
        // touch: a word ending at 100.05 beside one starting at 100 passes, since 100 is not below
        // 99.95.
        EXPECT_FALSE(w.xMin < o.xMax - 0.1 && o.xMin < w.xMax - 0.1 && w.yMin < o.yMax - 0.1 && o.yMin < w.yMax - 0.1)
            << w.text << " over " << o.text;
      }
    }
    EXPECT_EQ(signatures, 2);
  }
}

TEST_F(RFIOutput, APdfThatCannotBeWrittenIsReportedLeavesWhatWasThereAndIsNotMailed) {
  // A folder where the PDF goes: the file cannot take its place.
  fs::create_directories(pdf());
  // The file makes the folder non-empty, so it can't simply be replaced, and its text is read back
  // at the end to show that nothing was disturbed.
  std::ofstream(pdf() + "/kept.txt") << "kept";
  // Printing after asking for mail skips the question, so the failure message is the dialog the
  // script has to answer.
  print("", [](rt::ScriptedOperator& s) {
    s.press("?EMAIL").press("?PRINT").idle().answer("The RFIs were not mailed.", 1);
  });
  // The file and why it was not written.
  ASSERT_FALSE(op->dialogs().empty());
  // "Is a directory" is the operating system's own text for the error, so this comparison depends
  // on the platform's wording.
  EXPECT_EQ(op->dialogs().back().request.text,
            "The PDF file " + pdf() + " was not written: Is a directory|The RFIs were not mailed.");
  EXPECT_FALSE(last().pdfWritten);
  EXPECT_TRUE(mods::pdfEmailerCalls().empty());
  EXPECT_TRUE(outbox(data).empty());
  EXPECT_EQ(readFile(pdf() + "/kept.txt"), "kept");
  std::size_t left = 0;
  // Each comparison adds 0 or 1, which counts the entries whose names begin with the temporary
  // prefix.
  for (const auto& e : fs::directory_iterator(data)) left += e.path().filename().string().starts_with(".kesm2-");
  EXPECT_EQ(left, 0u);  // no temporary file left beside it
}

TEST_F(RFIOutput, EveryPageFileRendersAndTheRunsFolderIsGoneAfterEveryRun) {
  const std::string wmf2svg = tool("wmf2svg");
  if (wmf2svg.empty()) SUPPORT_MISSING("wmf2svg (libwmf-bin) is not installed");
  std::string failures;
  std::size_t rendered = 0;
  // The pages are rendered inside the observer because their files exist only while the run lasts;
  // afterwards the folder is gone.
  kits::preview::setPreviewObserver([&](const kits::preview::PreviewRequest& r) {
    for (const std::string& page : r.pages) {
      // The counter goes on across both runs, so the pictures are page1 to page6 and none
      // overwrites another. They are written to the test's folder and not beside the page files.
      const std::string svg = dir + "/page" + std::to_string(++rendered) + ".svg";
      const support::ProgramRun run = support::runProgram({wmf2svg, "-o", svg, page});
      // The size is asked for only once the file is known to exist, as fs::file_size throws
      // otherwise. Failures are collected so that one bad page doesn't hide the others.
      if (run.exitCode != 0 || !fs::exists(svg) || fs::file_size(svg) == 0) failures += page + ": " + run.transcript() + "\n";
    }
  });
  // Named by the form and, with mailing asked for before the run, by MakeTempMetafileName.
  for (int emailFirst : {0, 1}) {
    kesdata::EMAILME = static_cast<rt::Byte>(emailFirst);
    print("", [](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
    EXPECT_FALSE(fs::exists(last().folder)) << last().folder;
    if (emailFirst) {
      EXPECT_FALSE(kesm2::lastTempMetafileName().empty());
    }
  }
  // Three pages in each of two runs make 6. Without this count, an observer that was never called
  // would leave failures empty and the test would pass.
  EXPECT_EQ(rendered, 6u);
  EXPECT_TRUE(failures.empty()) << failures;
}

}  // namespace
