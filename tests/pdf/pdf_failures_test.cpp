// What the writer does when something fails: nothing half written, nothing replaced, nothing left over.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/runtime/services/shell.h"
#include "tests/pdf/pdf_fixture.h"

namespace {

using kesm2::pdf::PdfReport;
using testpages::pdfInfo;
using testpages::runTool;

class Failures : public pdftest::PdfFixture {};

// The whole file as bytes. A file that cannot be opened gives an empty string, so comparing with
// the expected text also catches a file that was deleted.
std::string contents(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each case spoils one thing in an otherwise good set-up and aims at a file that already exists,
// or at a folder that does not. The run must fail and leave the disk as it was.
TEST_F(Failures, AFailedFileNeitherAppearsNorReplacesOneAndTheViewerStaysShut) {
  struct Case {
    const char* name;
    std::function<void(PdfReport&)> spoil;
    std::string target;
  };
  const std::string existing = path("Existing.pdf");
  const Case cases[] = {
      {"encryption level unknown", [](PdfReport& r) { r.vbEnableSecurity = 9; }, existing},
      {"owner password too long", [](PdfReport& r) { r.vbEnableSecurity = 3, r.vsOwnerPw = std::string(200, 'p'); },
       existing},
      {"overlay file missing", [this](PdfReport& r) { r.doOverlay = 1, r.pdfOverlayFile = path("none.pdf"); }, existing},
      {"signature by certificate handle", [](PdfReport& r) { r.dsg.source = 1; }, existing},
      {"signature file missing", [this](PdfReport& r) { r.dsg.source = 2, r.dsg.pfxFile = path("none.pfx"); }, existing},
      {"folder missing", [](PdfReport&) {}, path("no-such-folder/Report.pdf")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written afresh for each case, so that damage done by one case cannot make the next one fail
    // as well.
    std::ofstream(existing) << "the user's own file";
    PdfReport r;
    setUp(r, c.target);
    // The viewer is asked for on purpose; otherwise an empty launch list would prove nothing about
    // the failure.
    r.setRunViewer(true);
    // The fault goes in after the set-up calls, so that none of them can overwrite it.
    c.spoil(r);
    auto launcher = std::make_shared<rt::RecordingLauncher>();
    rt::setLauncher(launcher);
    EXPECT_FALSE(r.generate(pages(2), false, 0, 0));
    rt::setLauncher(nullptr);
    EXPECT_TRUE(launcher->launches.empty());
    EXPECT_EQ(contents(existing), "the user's own file");
    // The writer must not create a missing target folder on the way to failing.
    EXPECT_FALSE(std::filesystem::exists(path("no-such-folder")));
    EXPECT_TRUE(r.genFileNameList->empty());
    EXPECT_TRUE(leftovers().empty());
    // leftovers() sees only the private temporary folder; this loop looks for unfinished files
    // beside the target.
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
      EXPECT_FALSE(e.path().filename().string().find(".tmp") != std::string::npos) << e.path();
  }
}

// Four pages at two to a file need two files, named by the list. The first cannot be written, so
// the run stops there: the second, which could have been, must not appear, and the result stays
// false.
TEST_F(Failures, AFailedFileEndsTheRunAndNoLaterFileClearsIt) {
  PdfReport r;
  setUp(r, path("Report.pdf"));
  r.outFileNameList->push_back(path("no-such-folder/First.pdf"));
  r.outFileNameList->push_back(path("Second.pdf"));
  EXPECT_FALSE(r.generate(pages(4), false, 0, 2));
  EXPECT_FALSE(std::filesystem::exists(path("Second.pdf")));
  EXPECT_TRUE(r.genFileNameList->empty());
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(Failures, WithoutAPrivateFolderNothingIsWritten) {
  std::ofstream(path("not-a-folder")) << "x";
  // TMPDIR now names an ordinary file, under which no folder can be made. The fixture's destructor
  // puts the variable back.
  setenv("TMPDIR", path("not-a-folder").c_str(), 1);
  PdfReport r;
  setUp(r, path("Report.pdf"));
  EXPECT_FALSE(r.generate(pages(1), false, 0, 0));
  EXPECT_FALSE(std::filesystem::exists(path("Report.pdf")));
}

// A file that is not written keeps its cause for the caller's message; a name longer than a path can be
// is refused whole, never written at its cut.
TEST_F(Failures, AFileNotWrittenKeepsItsCause) {
  // Below the test folder this is 130 + 1 + 130 + 4 = 265 characters, so the full path is over
  // 260. Neither part alone passes the usual 255 byte limit of a file system, so the length of the
  // whole path is what gets it refused.
  const std::string tooLong = path(std::string(130, 'a') + "/" + std::string(130, 'b') + ".pdf");
  // The long folder exists, so that a missing folder cannot be the cause reported instead.
  std::filesystem::create_directories(path(std::string(130, 'a')));
  std::filesystem::create_directory(path("Folder.pdf"));
  struct Case {
    const char* name;
    std::string target;
    std::string cause;  // the start of the failure text
    rlim_t fileSizeLimit = RLIM_INFINITY;  // a file size limit stands in for a full disk
  } cases[] = {
      {"folder missing", path("no-such-folder/Report.pdf"), "No such file or directory"},
      {"a folder as the target", path("Folder.pdf"), "Is a directory"},
      {"longer than 260 characters", tooLong, "the name is longer than 260 characters"},
      {"disk full", path("Full.pdf"), "File too large", 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The page files are made before the limit is lowered, since the limit holds for the whole
    // process and would cut them short too.
    const std::vector<std::string> files = pages(2);
    PdfReport r;
    setUp(r, c.target);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with EFBIG, "File too large", which the writer can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so that the process may raise the soft
    // one again afterwards.
    limited.rlim_cur = c.fileSizeLimit;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    // The result is kept and checked later, so that the limit and the signal handling are restored
    // before any check runs.
    const bool written = r.generate(files, false, 0, 0);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_TRUE(r.failure.starts_with(c.cause)) << r.failure;
    EXPECT_TRUE(r.genFileNameList == nullptr || r.genFileNameList->empty());
    // Only the overlong case gets here: a file at the first 260 characters would mean the name had
    // been cut and used.
    if (c.target.size() > 260) {
      EXPECT_FALSE(std::filesystem::exists(c.target.substr(0, 260)));
    }
    EXPECT_TRUE(leftovers().empty());
  }
  // Without a private folder the cause is the folder's.
  std::ofstream(path("not-a-folder")) << "x";
  setenv("TMPDIR", path("not-a-folder").c_str(), 1);
  PdfReport r;
  setUp(r, path("Report.pdf"));
  EXPECT_FALSE(r.generate(pages(1), false, 0, 0));
  // The text must name the path that could not serve as the folder, not the report's target.
  EXPECT_NE(r.failure.find("not-a-folder"), std::string::npos) << r.failure;
}

TEST_F(Failures, TheViewerOpensTheWrittenFileAfterSuccess) {
  struct Case {
    const char* program;
    std::string launched;
    std::vector<std::string> args;
  };
  // Without a program the desktop's xdg-open gets the file; a named program is started itself with
  // the file as its one argument.
  const Case cases[] = {{"", "xdg-open", {path("Report.pdf")}}, {"okular", "okular", {path("Report.pdf")}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.launched);
    PdfReport r;
    setUp(r, path("Report.pdf"));
    r.setRunViewer(true, c.program);
    auto launcher = std::make_shared<rt::RecordingLauncher>();
    rt::setLauncher(launcher);
    EXPECT_TRUE(r.generate(pages(1), false, 0, 0));
    // Reset before the ASSERT below, which leaves the test at once on failure and would keep the
    // recording launcher in place for later tests.
    rt::setLauncher(nullptr);
    ASSERT_EQ(launcher->launches.size(), 1u);
    EXPECT_EQ(launcher->launches[0].program, c.launched);
    EXPECT_EQ(launcher->launches[0].args, c.args);
  }
}

TEST_F(Failures, EncryptionLevelsWriteAes) {
  struct Case {
    long level;
    const char* revision;
    const char* version;
  };
  // Levels 1 and 2 both come out as revision 4 in a PDF 1.6 file; level 3 is revision 6 and needs
  // 1.7.
  const Case cases[] = {{1, "R = 4", "1.6"}, {2, "R = 4", "1.6"}, {3, "R = 6", "1.7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    PdfReport r;
    const std::string out = path("Secret" + std::to_string(c.level) + ".pdf");
    setUp(r, out);
    r.vbEnableSecurity = c.level;
    r.vsOwnerPw = "owner";
    r.vsUserPw = "user";
    r.permissions = 4;
    ASSERT_TRUE(r.generate(pages(1), false, 0, 0));
    const auto shown = runTool({"qpdf", "--show-encryption", "--password=user", out});
    EXPECT_NE(shown.out.find(c.revision), std::string::npos) << shown.out;
    // The prefix matches AESv2 and AESv3, the names for the 128 and 256 bit ciphers, so one check
    // serves the three levels.
    EXPECT_NE(shown.out.find("AESv"), std::string::npos) << shown.out;
    EXPECT_EQ(runTool({"qpdf", "--check", "--password=user", out}).status, 0);
    // pdfinfo goes on with the permissions after the "yes", so only the first three letters are
    // compared.
    EXPECT_EQ(pdfInfo(out, "Encrypted", {"-upw", "user"}).substr(0, 3), "yes");
    EXPECT_EQ(pdfInfo(out, "PDF version", {"-upw", "user"}), c.version);
    EXPECT_NE(runTool({"pdftotext", out, "-"}).status, 0);  // no text without the password
  }
}

}  // namespace
