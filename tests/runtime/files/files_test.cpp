// File utilities: case-insensitive names, private temporary files, atomic replacement, file stamps.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/files/file_stamp.h"
#include "platform/runtime/files/temp_file.h"
#include "platform/runtime/files/work_folder.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the build's temporary area, removed afterwards.
class Scratch : public ::testing::Test {
 protected:
  void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Names in the folder other than the expected ones (left-over temporary files).
  std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  support::TempDir temp{"files-test"};
  const fs::path dir = temp.path();
};

using FileNames = Scratch;

TEST_F(FileNames, ResolveCaseInsensitivelyWithinEachFolder) {
  write(dir / "KSSetup.INI", "x");
  write(dir / "Sub" / "Kestrin.ini", "x");
  write(dir / "exact.txt", "x");
  write(dir / "EXACT.TXT", "x");
  write(dir / "Twin.b", "x");
  write(dir / "TWIN.B", "x");
  struct Case {
    std::string name;
    fs::path expected;
  };
  const Case cases[] = {
      {"KSSetup.ini", dir / "KSSetup.INI"},
      {"kssetup.INI", dir / "KSSetup.INI"},
      {"SUB\\kestrin.INI", dir / "Sub" / "Kestrin.ini"},
      {"sub/./KESTRIN.ini", dir / "Sub" / "." / "Kestrin.ini"},
      {"exact.txt", dir / "exact.txt"},
      {"EXACT.TXT", dir / "EXACT.TXT"},
      {"Exact.Txt", dir / "EXACT.TXT"},  // first in byte order
      {"twin.b", dir / "TWIN.B"},
      {"New.ini", dir / "New.ini"},
      {"missing\\Deeper\\File.ini", dir / "missing" / "Deeper" / "File.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rt::resolveFileName(dir.string() + "/" + c.name), c.expected);
  }
  EXPECT_EQ(rt::portableName(".\\kesm2.INI"), "./kesm2.INI");
  EXPECT_EQ(rt::resolveFileName(""), fs::path());
}

// A name typed without its folder is in the folder the program started in, whatever the current folder
// is by then; a full name stays as typed.
TEST_F(FileNames, TypedNamesAreTakenFromTheStartingFolder) {
  const fs::path start = fs::current_path();
  ASSERT_EQ(rt::startingFolder(), start);
  fs::current_path(dir);  // a later change of the current folder moves nothing
  struct Case {
    std::string typed, expected;
  };
  const Case cases[] = {
      {"relative.pdf", (start / "relative.pdf").string()},
      {"./out/Report.pdf", (start / "out/Report.pdf").string()},
      {"out\\Report.pdf", (start / "out/Report.pdf").string()},
      {"../up.pdf", (start.parent_path() / "up.pdf").string()},
      {"/srv/reports/Report.pdf", "/srv/reports/Report.pdf"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::fromStartingFolder(c.typed), c.expected) << c.typed;
  fs::current_path(start);
}

using TempFiles = Scratch;

TEST_F(TempFiles, PrivateAndRemovedAfterUse) {
  fs::path p;
  {
    rt::TempFile t("pdf", ".pdf");
    ASSERT_TRUE(t.ok()) << t.status().message;
    p = t.path();
    EXPECT_EQ(p.extension(), ".pdf");
    EXPECT_EQ(p.filename().string().rfind("pdf", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(p.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    ASSERT_TRUE(t.write("page one").ok());
    EXPECT_EQ(support::readFile(p), "page one");

    rt::TempFile moved(std::move(t));
    EXPECT_EQ(moved.path(), p);
    EXPECT_TRUE(t.path().empty());
  }
  EXPECT_FALSE(fs::exists(p));

  fs::path kept;
  {
    rt::TempFile t;
    t.write("keep");
    kept = t.release();
  }
  EXPECT_EQ(support::readFile(kept), "keep");
  fs::remove(kept);
}

TEST_F(TempFiles, RefuseAFolderThatIsNotPrivate) {
  const char* old = std::getenv("TMPDIR");
  std::string saved = old ? old : "";
  ::setenv("TMPDIR", dir.c_str(), 1);
  fs::path own = dir / ("kesm2-" + std::to_string(::getuid()));
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"open to others", [&] { fs::create_directory(own); fs::permissions(own, fs::perms::all); }},
      {"a symbolic link", [&] { fs::create_directory(dir / "elsewhere"); fs::create_directory_symlink(dir / "elsewhere", own); }},
      {"a plain file", [&] { write(own, "x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(own);
    fs::remove_all(dir / "elsewhere");
    c.make();
    rt::TempFile t;
    EXPECT_FALSE(t.ok());
    EXPECT_NE(t.status().message.find(own.string()), std::string::npos) << t.status().message;
  }
  fs::remove_all(own);
  rt::TempFile fresh;
  EXPECT_TRUE(fresh.ok()) << "created when missing";
  EXPECT_EQ(fresh.path().parent_path(), own);
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

using WorkFolders = Scratch;

// A work folder is locked while its run lives; the folders of runs that were killed (no lock) are removed
// when the next one of the same prefix is made, and only those.
TEST_F(WorkFolders, AbandonedFoldersOfThePrefixGoHeldOnesStay) {
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", dir.c_str(), 1);
  const fs::path own = dir / ("kesm2-" + std::to_string(::getuid()));
  fs::create_directory(own);
  fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace);
  write(own / "print-ABC123/00000001.wmf", "a page of a killed print");
  write(own / "pdf-XYZ789/pdf000001.pdf", "a part of a killed PDF");
  write(own / "print-keep-me/x", "not a work folder's name");
  write(own / "print-HELD01/x", "the folder of a run still alive");
  const int held = ::open((own / "print-HELD01").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  fs::path made;
  {
    rt::WorkFolder folder("print");
    ASSERT_TRUE(folder.ok()) << folder.error();
    made = folder.path();
    EXPECT_EQ(made.parent_path(), own);
    EXPECT_TRUE(made.filename().string().starts_with("print-"));
    std::vector<std::string> expected{"pdf-XYZ789", "print-HELD01", "print-keep-me", made.filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(own), expected);
    // A second run of the same prefix leaves the first alone.
    rt::WorkFolder second("print");
    EXPECT_TRUE(fs::exists(made));
    rt::WorkFolder pdf("pdf");
    EXPECT_FALSE(fs::exists(own / "pdf-XYZ789"));
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_EQ(entries(own), (std::vector<std::string>{"print-HELD01", "print-keep-me"}));
  ::close(held);
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

// A run stopped by SIGINT or SIGTERM: its signal thread removes every work folder alive at that moment
// (what removeRegisteredFolders does), and a folder gone by then is not looked for again.
TEST_F(WorkFolders, LiveFoldersGoWhenTheRunIsStopped) {
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", dir.c_str(), 1);
  fs::path kept;
  {
    rt::WorkFolder ended("pdf");
    ASSERT_TRUE(ended.ok()) << ended.error();
    kept = ended.path().parent_path();
  }
  rt::WorkFolder print("print"), pdf("pdf");
  ASSERT_TRUE(print.ok() && pdf.ok());
  write(print.path() / "00000001.wmf", "a page");
  rt::removeRegisteredFolders();
  EXPECT_FALSE(fs::exists(print.path()));
  EXPECT_FALSE(fs::exists(pdf.path()));
  EXPECT_EQ(entries(kept), std::vector<std::string>{});
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

using AtomicFiles = Scratch;

TEST_F(AtomicFiles, ReplaceKeepsPermissionsAndCreatesNewFiles) {
  fs::path f = dir / "KSSetup.INI";
  write(f, "old");
  ::chmod(f.c_str(), 0640);
  ASSERT_TRUE(rt::replaceFile(f, "new contents").ok());
  EXPECT_EQ(support::readFile(f), "new contents");
  struct stat st {};
  ::stat(f.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  fs::path g = dir / "fresh.ini";
  ASSERT_TRUE(rt::replaceFile(g, "").ok());
  EXPECT_TRUE(fs::exists(g));
  EXPECT_EQ(entries(dir), (std::vector<std::string>{"KSSetup.INI", "fresh.ini"}));
}

TEST_F(AtomicFiles, EveryFailureLeavesTheOldFileAndNoTemporary) {
  fs::path f = dir / "settings.ini";
  write(f, "[Old]\nKey=1\n");

  {  // Abandoned without commit.
    rt::AtomicWriter w(f);
    ASSERT_TRUE(w.ok());
    w.write("partial");
    EXPECT_TRUE(fs::exists(w.temporaryPath()));
  }
  EXPECT_EQ(support::readFile(f), "[Old]\nKey=1\n");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.ini"});

  {  // The disk refuses the data (file size limit stands in for a full disk).
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    rt::Status s = rt::replaceFile(f, std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message.find("Writing"), std::string::npos) << s.message;
  }
  EXPECT_EQ(support::readFile(f), "[Old]\nKey=1\n");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.ini"});

  {  // The rename fails: the target is a folder.
    fs::create_directory(dir / "folder.ini");
    rt::Status s = rt::replaceFile(dir / "folder.ini", "data");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message.find("Replacing"), std::string::npos) << s.message;
    EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"folder.ini", "settings.ini"}));
  }

  {  // The folder does not exist.
    rt::Status s = rt::replaceFile(dir / "nowhere" / "x.ini", "data");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.code, 0);
  }
}

// A writer's temporary file is locked while it lives. The first writer of the process in a folder
// removes the temporary files that writers killed before it left there (its user's, no longer locked),
// and only those: not one a live writer holds, in this process or another, nor anything named otherwise.
TEST_F(AtomicFiles, TemporariesOfKilledWritersGoLiveOnesStay) {
  const fs::path folder = dir / "reports";
  struct Case {
    const char* name;
    bool file;      // a regular file (else a folder of the name)
    bool held;      // locked by a live writer of another process
    bool removed;
  };
  const Case cases[] = {
      {".kesm2-AbC123.tmp", true, false, true},   {".kesm2-Zz9_x0.tmp", true, false, true},
      {".kesm2-HELD01.tmp", true, true, false},   {".kesm2-ABC.tmp", true, false, false},
      {"kesm2-ABC123.tmp", true, false, false},   {".kesm2-ABC123.tmp.pdf", true, false, false},
      {".kesm2-DIR001.tmp", false, false, false}, {"Report.pdf", true, false, false},
  };
  std::vector<pid_t> holders;
  for (const Case& c : cases) {
    if (!c.file) {
      fs::create_directories(folder / c.name);
      continue;
    }
    write(folder / c.name, "left by a writer");
    if (!c.held) continue;
    // Held by another process, as a live print of another program would hold it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int fd = ::open((folder / c.name).c_str(), O_RDWR);
      ::flock(fd, LOCK_EX);
      (void)!::write(ready[1], "x", 1);
      ::pause();
      ::_exit(0);
    }
    char x;
    ASSERT_EQ(::read(ready[0], &x, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    holders.push_back(child);
  }
  rt::AtomicWriter live(folder / "Other.pdf");  // a live writer of this process: its file is held too
  ASSERT_TRUE(live.ok());
  const std::string liveName = live.temporaryPath().filename().string();
  ASSERT_TRUE(rt::replaceFile(folder / "Report.pdf", "new").ok());
  for (const Case& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(folder / liveName));
  ASSERT_TRUE(live.commit().ok());
  // The process sweeps a folder once; a later sweep of the folder takes what has been left since.
  for (pid_t child : holders) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  rt::removeAbandonedTemporaries(folder);
  EXPECT_FALSE(fs::exists(folder / ".kesm2-HELD01.tmp"));
  EXPECT_EQ(support::readFile(folder / "Report.pdf"), "new");
}

// A name up to the folder's 255-byte limit is replaced as any other: the temporary file's name does not
// grow with the target's.
TEST_F(AtomicFiles, NamesUpToTheLimitAreReplaced) {
  for (std::size_t length : {5u, 200u, 244u, 245u, 250u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".clx";
    fs::path f = dir / name;
    rt::Status s = rt::replaceFile(f, "view " + std::to_string(length));
    ASSERT_TRUE(s.ok()) << length << ": " << s.message;
    EXPECT_EQ(support::readFile(f), "view " + std::to_string(length));
    EXPECT_EQ(entries(dir), std::vector<std::string>{name}) << length;
    fs::remove(f);
  }
}

using FileStamps = Scratch;

TEST_F(FileStamps, DayNumberAndTimeOfLastChange) {
  fs::path f = dir / "Logo.BMP";
  write(f, "x");
  std::tm tm {};
  tm.tm_year = 2020 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 15;
  tm.tm_hour = 13;
  tm.tm_min = 45;
  tm.tm_sec = 30;
  tm.tm_isdst = -1;
  std::time_t when = std::mktime(&tm);
  utimbuf times{when, when};
  ASSERT_EQ(::utime(f.c_str(), &times), 0);

  EXPECT_EQ(rt::fileDate((dir / "logo.bmp").string()), 80066);
  EXPECT_EQ(rt::fileTime((dir / "LOGO.bmp").string()), (13 * 3600 + 45 * 60 + 30) * 100 + 1);
  EXPECT_EQ(rt::fileDate((dir / "none.bmp").string()), 0);
  EXPECT_EQ(rt::fileTime((dir / "none.bmp").string()), 0);
  EXPECT_EQ(rt::fileDate(""), 0);

  struct Day {
    int y, m, d;
    rt::Date expected;
  };
  for (const Day& day : {Day{1801, 1, 1, 4}, Day{1970, 1, 1, 61730}, Day{2000, 2, 29, 72746}, Day{2020, 3, 15, 80066}}) {
    std::tm t {};
    t.tm_year = day.y - 1900;
    t.tm_mon = day.m - 1;
    t.tm_mday = day.d;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    EXPECT_EQ(rt::dayNumberOf(std::mktime(&t)), day.expected) << day.y << "-" << day.m << "-" << day.d;
  }
}

}  // namespace
