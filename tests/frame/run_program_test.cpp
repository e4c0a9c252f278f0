// RunProgram: the opener started with the file as one argument, and the failures explained in words.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "tests/frame/library_state.h"
#include "kesm2/frame/run_program.h"
#include "platform/runtime/services/shell.h"

namespace {

using frametest::FrameTest;

// Runs RunProgram against a launcher that records the call and returns a chosen result, so no real
// program is started. SetUp creates the two files that must exist, because a missing file is
// reported before anything is launched. On success the tests read the recorded program and
// arguments; on failure they read the message shown to the user. TearDown puts the default
// launcher and opener back, since both settings outlive a test.
class RunProgramTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    launcher = std::make_shared<rt::RecordingLauncher>();
    rt::setLauncher(launcher);
    std::ofstream(dir + "/report.pdf") << "%PDF";
    std::ofstream(dir + "/-rf") << "x";
  }
  void TearDown() override {
    rt::setLauncher(nullptr);
    kesm2::setDocumentOpener("");
    FrameTest::TearDown();
  }
  std::shared_ptr<rt::RecordingLauncher> launcher;
};

TEST_F(RunProgramTest, AnExistingFileIsHandedToTheOpenerAsOneArgument) {
  // The trailing blanks are cut off before the file is looked up and passed on.
  run([](rt::ScriptedOperator&) {}, [&] { kesm2::RunProgram(0, dir + "/report.pdf   "); });
  ASSERT_EQ(launcher->launches.size(), 1u);
  EXPECT_EQ(launcher->launches[0].program, "xdg-open");
  EXPECT_EQ(launcher->launches[0].args, std::vector<std::string>{dir + "/report.pdf"});
  EXPECT_FALSE(launcher->launches[0].wait);

  // A relative name is made absolute, so a name like "-rf" can never be read as an option.
  kesm2::setDocumentOpener("my-opener");
  // The name is found because SetUp wrote "-rf" into the temporary folder, which is the current
  // one.
  run([](rt::ScriptedOperator&) {}, [&] { kesm2::RunProgram(0, "-rf"); });
  ASSERT_EQ(launcher->launches.size(), 2u);
  EXPECT_EQ(launcher->launches[1].program, "my-opener");
  EXPECT_EQ(launcher->launches[1].args, std::vector<std::string>{(std::filesystem::current_path() / "-rf").string()});
}

TEST_F(RunProgramTest, FailuresShowTheirTextALineBreakAndTheFileName) {
  struct Case {
    std::string file;
    bool started;
    int error;
    std::string text;
  };
  // The first two rows fail on the lookup, although the launcher would report success. The last
  // two name an existing file, so their text comes from the launcher's error code.
  const Case cases[] = {
      {dir + "/missing.pdf", true, 0, "File not found"},
      {dir + "/no-such-folder/a.pdf", true, 0, "Path not found"},
      {dir + "/report.pdf", false, ENOENT, "No program associated with this file"},
      {dir + "/report.pdf", false, ENOMEM, "Not enough memory to run program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    launcher->result = rt::LaunchResult{c.started, c.error, 0};
    auto ran = run([&](rt::ScriptedOperator& s) { s.answer(c.text, "OK"); }, [&] { kesm2::RunProgram(0, c.file + " "); });
    const rt::DialogRequest& r = ran->dialogs().at(0).request;
    // The file name is shown without the blank that was added in the call.
    EXPECT_EQ(r.text, c.text + "\r\n" + c.file);
    EXPECT_EQ(r.caption, "");
    EXPECT_EQ(r.icon, "");
    EXPECT_EQ(r.buttons, std::vector<std::string>{"OK"});
  }
}

// Works on the result numbers directly. 31 has the same text as ENOENT above, and numbers without
// a text give an empty string.
TEST(RunProgram, ResultsWithoutATextShowNothing) {
  EXPECT_EQ(kesm2::runProgramErrorText(31), "No program associated with this file");
  EXPECT_EQ(kesm2::runProgramErrorText(0), "Out of memory or file is corrupt when running program");
  EXPECT_EQ(kesm2::runProgramErrorText(11), "Invalid program file.  Non Windows or corrupt .exe file");
  for (int none : {1, 4, 7, 9, 17, 18, 22, 30, 32}) EXPECT_EQ(kesm2::runProgramErrorText(none), "") << none;
}

}  // namespace
