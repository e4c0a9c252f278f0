// Runtime services: clipboard, launching programs with an argument vector, cursor and beep records,
// and threads started with their numbers and operators.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/runtime/services/clipboard.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/services/threads.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/scripted.h"

namespace {

TEST(Services, ClipboardKeepsTextExactly) {
  // The tab, the CR LF pair and the two trailing blanks make trimming or line-end conversion show
  // up as a difference.
  rt::setClipboard("a\tb\r\nc  ");
  EXPECT_EQ(rt::clipboard(), "a\tb\r\nc  ");
  rt::setClipboard("");
  EXPECT_EQ(rt::clipboard(), "");
}

TEST(Services, SpawnPassesEachArgumentIntactWithoutAShell) {
  rt::SpawnLauncher l;
  // `test` compares its arguments: blanks, quotes and shell characters arrive as they were given.
  auto same = l.launch("test", {"a b; echo 'x' $HOME", "=", "a b; echo 'x' $HOME"}, true);
  // `test` exits with 0 when the two strings around "=" are equal and 1 when they differ. An
  // argument split at its blanks or expanded by a shell would change the operand count or the
  // text.
  ASSERT_TRUE(same.started);
  EXPECT_EQ(same.exitCode, 0);
  auto differ = l.launch("test", {"a b", "=", "a"}, true);
  EXPECT_EQ(differ.exitCode, 1);
  auto missing = l.launch("no-such-program-kesm2", {}, true);
  EXPECT_FALSE(missing.started);
  EXPECT_NE(missing.error, 0);
}

TEST(Services, ShellOpenGoesThroughTheLauncher) {
  auto rec = std::make_shared<rt::RecordingLauncher>();
  rt::setLauncher(rec);
  auto file = std::filesystem::temp_directory_path() / "kesm2 services test.txt";
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before it is opened through the launcher.
  std::ofstream(file) << "x";
  EXPECT_GT(rt::shellOpen(file.string()), 32);
  ASSERT_EQ(rec->launches.size(), 1u);
  EXPECT_EQ(rec->launches[0].program, "xdg-open");
  EXPECT_EQ(rec->launches[0].args, std::vector<std::string>{file.string()});
  EXPECT_FALSE(rec->launches[0].wait);
  EXPECT_EQ(rt::shellOpen((file.string() + ".missing")), 2);
  // The file still exists here, so 31 reports the failed launch, while the 2 above reports a path
  // with no file.
  rec->result = rt::LaunchResult{false, ENOENT, 0};
  EXPECT_EQ(rt::shellOpen(file.string()), 31);
  std::filesystem::remove(file);
  rt::setLauncher(nullptr);
}

TEST(Services, CursorAndBeepAreRecorded) {
  rt::clearFeedback();
  std::vector<nlohmann::json> lines;
  rt::setTranscript([&](const nlohmann::json& l) { lines.push_back(l); });
  rt::setCursor(rt::Cursor::Wait);
  rt::beep(rt::sound::Exclamation);
  rt::setCursor(rt::Cursor::Arrow);
  // The transcript callback holds a reference to the local `lines`, so it has to be removed before
  // the test returns.
  rt::setTranscript({});
  EXPECT_EQ(rt::cursor(), rt::Cursor::Arrow);
  EXPECT_EQ(rt::cursorHistory(), (std::vector<rt::Cursor>{rt::Cursor::Wait, rt::Cursor::Arrow}));
  EXPECT_EQ(rt::beeps(), std::vector<int>{0x30});
  // Two cursor changes and one beep leave a single line: only the beep reaches the transcript.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"beep", 0x30}}));
}

TEST(Services, StartedThreadsGetNumbersAndAnOperator) {
  EXPECT_EQ(rt::threadNumber(), 1);
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->answer("from thread", 1);
  rt::OperatorScope scope(op);
  std::atomic<int> seenNumber{0};
  int answer = 0;
  int n = rt::start(
      [&] {
        seenNumber = rt::threadNumber();
        answer = rt::message("from thread", "Export");
      },
      25000, "ReportExport");
  // The thread writes to locals captured by reference. Joining keeps them alive until it is done
  // and makes the plain int `answer` readable without a race.
  rt::joinThreads();
  EXPECT_GE(n, 2);
  EXPECT_EQ(seenNumber.load(), n);
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].thread, n);
  auto info = rt::startedThreads();
  // The entry is looked up by number because the list can also hold threads started by other
  // tests.
  auto it = std::find_if(info.begin(), info.end(), [&](const rt::StartedThread& t) { return t.number == n; });
  ASSERT_NE(it, info.end());
  EXPECT_EQ(it->stackSize, 25000);
  EXPECT_TRUE(it->finished);
  EXPECT_EQ(rt::threadNumber(), 1);
}

TEST(Services, ThreadFailureIsRecordedAndAFactoryGivesOperators) {
  // A factory returning null leaves the thread without an operator, so its message fails and the
  // error text ends up in the thread's record.
  rt::setOperatorFactory([](int, std::shared_ptr<rt::Operator>) { return nullptr; });
  int n = rt::start([] { rt::message("nobody answers", "Lonely"); });
  int m = rt::start([] {});
  rt::joinThreads();
  rt::setOperatorFactory({});
  // Numbers are handed out in the order of the start calls, whichever thread finishes first.
  EXPECT_EQ(m, n + 1);
  for (const auto& t : rt::startedThreads()) {
    if (t.number != n) continue;
    EXPECT_NE(t.failure.find("no operator on thread " + std::to_string(n)), std::string::npos) << t.failure;
  }
}

}  // namespace
