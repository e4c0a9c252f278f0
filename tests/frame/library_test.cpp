// The load and unload steps: objects and services in their order, the trace rule, the auto-entry folder,
// the report writer's queues, and the references in force.
#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/ini/workstation.h"
#include "platform/runtime/services/threads.h"

#include "tests/frame/library_state.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/frame/error_status.h"
#include "kesm2/frame/exports.h"
#include "kesm2/frame/net_trace_lines.h"

namespace {

using frametest::FrameTest;
using Ops = std::vector<std::string>;

// Drives the library through load and unload and reads the effects from the kits' logs, the global
// references and the trace lines. Load constructs the objects, starts the services and fills in
// references that are not yet set; unload stops the services, frees the queues and sets the
// references back to null. A load while the library is already loaded does nothing, so tests that
// need a fresh one unload first. The logs and trace lines pile up until cleared, so a test clears
// them between two steps to see each step's own entries. The last tests cover the error status,
// which each thread has for itself.
TEST_F(FrameTest, LoadBuildsTheObjectsAndStartsTheServicesInTheirOrder) {
  kesm2::libraryLoad();
  ASSERT_TRUE(kesm2::libraryLoaded());
  std::string cwd = std::filesystem::current_path().string();

  EXPECT_EQ(kits::reportBuilderLog().operations(), Ops{"Construct"});
  EXPECT_EQ(kits::autoEntryLog().calls(),
            (std::vector<kits::KitCall>{{"Construct", {}}, {"InitGlobals", {cwd + "/EasyAutoEntry.tps"}}}));
  EXPECT_EQ(kits::fuzzyLog().calls(), (std::vector<kits::KitCall>{{"Init", {}}, {"SetOption", {"1", "1"}},
                                                                 {"SetOption", {"2", "0"}}}));
  EXPECT_EQ(kits::jspellExePath(), cwd);
  EXPECT_EQ(kesm2::SpellCheckerIniFile.clip(), cwd + "/sol.ini");
  EXPECT_EQ(kesm2::SpellCheckerLanguage.clip(), "en_US");
  // The folder carries its closing separator, so the data file's name can be appended to it
  // directly.
  EXPECT_EQ(kesm2::AutoEntryFolder.clip(), cwd + "/");

  // The references in force are the library's own; its settings file lies in the workstation's settings
  // folder (INIPATH for the tests), not in the current folder.
  EXPECT_EQ(abc::GlobalErrorClass(), kesm2::LibraryErrors());
  EXPECT_EQ(abc::GlobalINIClass(), kesm2::LibraryINI());
  EXPECT_EQ(kesm2::LibraryINI()->FileName(), rt::workstationFolder() + "/kesm2.INI");
  // The write is made so that the next line can check where the settings file really lands, beyond
  // the name it reports.
  ASSERT_TRUE(kesm2::LibraryINI()->Update("ViewReport", "XPos", "10"));
  EXPECT_TRUE(std::filesystem::exists(rt::workstationFolder() + "/kesm2.INI"));
  // The library's error status is the one of the thread that ran the load.
  EXPECT_EQ(kesm2::LibraryErrorStatus(), kesm2::threadErrorStatus());
  EXPECT_NE(kesm2::LibraryErrorStatus(), nullptr);

  // The report-builder kit gets the style object and the text editor.
  EXPECT_EQ(kits::FRB::STYLECLASS, kesm2::ReportBuilderStyleObject());
  EXPECT_EQ(kits::FRB::PROCEDITTEXT, &kesm2::FRBEditText);

  // No trace without a trace switch; a second load changes nothing.
  EXPECT_TRUE(kits::netTraceLines().empty());
  kesm2::libraryLoad();
  // The log was not cleared since the first load, so a second Construct would show here.
  EXPECT_EQ(kits::reportBuilderLog().operations(), Ops{"Construct"});
}

// Load fills each global reference only where it finds null: the host's error object stays, while
// the settings reference, cleared in SetUp, gets the library's own object.
TEST_F(FrameTest, AnErrorObjectAlreadyInForceIsKeptAtLoad) {
  abc::ErrorClass host;
  abc::SetGlobalErrorClass(&host);
  kesm2::libraryLoad();
  EXPECT_EQ(abc::GlobalErrorClass(), &host);
  EXPECT_EQ(abc::GlobalINIClass(), kesm2::LibraryINI());
}

TEST_F(FrameTest, UnloadStopsTheServicesDestroysTheObjectsAndClearsTheReferencesEvenWhenTheHostsAreInForce) {
  kesm2::libraryLoad();
  abc::ErrorClass hostErrors;
  abc::INIClass hostSettings;
  kesm2::KESM2_INIT(&hostErrors, &hostSettings);
  ASSERT_EQ(abc::GlobalErrorClass(), &hostErrors);
  // Drops the entries made by the load, so the lists below hold the unload's operations alone.
  kits::autoEntryLog().clear();
  kits::fuzzyLog().clear();
  kits::reportBuilderLog().clear();

  kesm2::libraryUnload();
  EXPECT_FALSE(kesm2::libraryLoaded());
  EXPECT_EQ(abc::GlobalErrorClass(), nullptr);
  EXPECT_EQ(abc::GlobalINIClass(), nullptr);
  // This log was not cleared after the load, so the single entry also shows that the load records
  // nothing in it.
  EXPECT_EQ(kits::netTalkLog().operations(), Ops{"CloseCallBackWindow"});  // always, even without the trace
  EXPECT_EQ(kits::autoEntryLog().operations(), (Ops{"CloseWindow", "Destroy"}));
  EXPECT_EQ(kits::fuzzyLog().operations(), Ops{"Kill"});
  EXPECT_EQ(kits::reportBuilderLog().operations(), Ops{"Destruct"});
  EXPECT_EQ(kits::FRB::STYLECLASS, nullptr);
  EXPECT_EQ(kits::FRB::PROCEDITTEXT, nullptr);
  EXPECT_EQ(kesm2::AutoEntry(), nullptr);
  EXPECT_EQ(kesm2::LibraryINI(), nullptr);
}

TEST_F(FrameTest, UnloadFreesTheReportWritersQueuesAndLoadStartsThemEmptyWithColoursUnset) {
  kesm2::libraryLoad();
  // The reference is used across unload and load, so the state object itself must stay in place
  // while its queues are emptied.
  auto& state = kesm2::rw();
  state.UsedQueue.buf.UQColumnName = "Job";
  state.UsedQueue.add();
  state.DataQueue.add();
  state.ViewMode = "V";
  kesm2::libraryUnload();
  EXPECT_EQ(state.UsedQueue.records(), 0u);
  EXPECT_EQ(state.DataQueue.records(), 0u);

  // Fills the queue again while the library is unloaded, so the empty queue found later is the
  // work of the load and not left over from the unload.
  state.UsedQueue.add();
  state.UsedQueue.buf.UQColumnName_NFG = 7;
  kesm2::libraryLoad();
  EXPECT_EQ(state.UsedQueue.records(), 0u);
  // The buffer is reset along with the records: 7 was put in it after the add, and -1 stands for
  // no colour.
  EXPECT_EQ(state.UsedQueue.buf.UQColumnName_NFG, -1);
  EXPECT_EQ(state.ViewMode.view(), " ");
}

TEST_F(FrameTest, TraceLinesFollowTheSwitchesOfTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool traced;
  };
  // A switch counts in either case, at any position and with a value after "=", but not with extra
  // letters or without its slash. /netnolog wins whether it comes before or after the other
  // switch.
  const Case cases[] = {
      {{}, false},
      {{"/neterrors"}, true},
      {{"/NETALL"}, true},
      {{"--data", "x", "/nettalklog"}, true},
      {{"/nettalklogerrors"}, true},
      {{"/netall=1"}, true},
      {{"/netnolog", "/netall"}, false},
      {{"/netall", "/NetNoLog"}, false},
      {{"/netnolog"}, false},
      {{"/netallx", "netall"}, false},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const auto& a : c.args) label += a + " ";
    kesm2::setCommandLine(c.args);
    kits::clearNetTrace();
    kesm2::libraryLoad();
    // Load and unload lines are taken separately, because both steps write the same opening lines
    // and a joint list would hide which step wrote them.
    auto loadLines = kits::netTraceLines();
    kits::clearNetTrace();
    kesm2::libraryUnload();
    auto unloadLines = kits::netTraceLines();
    if (!c.traced) {
      EXPECT_TRUE(loadLines.empty()) << label;
      EXPECT_TRUE(unloadLines.empty()) << label;
      continue;
    }
    // The size is asserted before the lines are indexed; the fourth line is only counted.
    ASSERT_EQ(loadLines.size(), 4u) << label;
    EXPECT_EQ(loadLines[0], "[Nettalk Template] NetTalk Template version 8.71");
    EXPECT_TRUE(loadLines[1].ends_with("10000")) << loadLines[1];
    EXPECT_EQ(loadLines[2], "[Nettalk Template] NetTalk Object version 8.71");
    ASSERT_EQ(unloadLines.size(), 3u) << label;
    EXPECT_EQ(unloadLines[0], loadLines[0]);
    EXPECT_EQ(unloadLines[1], loadLines[1]);
    EXPECT_EQ(unloadLines[2], "[Nettalk Template] Closing Down NetTalk (Object) version 8.71");
  }
}

TEST_F(FrameTest, TheSwitchesAreReadAgainEachTime) {
  kesm2::setCommandLine({"/netall"});
  kesm2::libraryLoad();
  EXPECT_EQ(kits::netTraceLines().size(), 4u);
  // The switch changes between load and unload. If the unload used what the load had read, it
  // would still write its three lines.
  kesm2::setCommandLine({"/netall", "/netnolog"});
  kits::clearNetTrace();
  kesm2::libraryUnload();
  EXPECT_TRUE(kits::netTraceLines().empty());
}

TEST_F(FrameTest, AutoEntryFolderGetsOneSeparatorOnlyWhenItHasNone) {
  // The root folder already ends in a separator; adding another would give "//EasyAutoEntry.tps".
  std::filesystem::current_path("/");
  kesm2::libraryLoad();
  EXPECT_EQ(kesm2::AutoEntryFolder.clip(), "/");
  EXPECT_EQ(kesm2::AutoEntry()->DataFile(), "/EasyAutoEntry.tps");
  // Without this unload the second load would be ignored and the data file would keep its path in
  // the root.
  kesm2::libraryUnload();

  std::filesystem::current_path(dir);
  kesm2::libraryLoad();
  // Read back from the system instead of using dir, since the current path may come back with
  // symbolic links resolved.
  std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(kesm2::AutoEntry()->DataFile(), cwd + "/EasyAutoEntry.tps");
}

TEST_F(FrameTest, ThreadStepsMakeAndDropTheThreadsErrorStatus) {
  kesm2::ErrorStatusClass* seen = nullptr;
  bool goneAfterEnd = false;
  std::thread t([&] {
    kesm2::threadStart();
    seen = kesm2::threadErrorStatus();
    kesm2::threadStart();  // a second start keeps the object
    // The flag does two jobs: here it holds whether the second start kept the same object, and
    // after threadEnd it stays true only if the status is also null.
    goneAfterEnd = seen == kesm2::threadErrorStatus();
    kesm2::threadEnd();
    goneAfterEnd = goneAfterEnd && kesm2::threadErrorStatus() == nullptr;
  });
  t.join();
  // The object is gone by now, so the pointer is only compared, never followed.
  EXPECT_NE(seen, nullptr);
  EXPECT_TRUE(goneAfterEnd);
}

// A thread started through the runtime while the library is loaded has its error status for its life.
TEST_F(FrameTest, StartedThreadsRunTheThreadSteps) {
  kesm2::libraryLoad();
  kesm2::ErrorStatusClass* during = nullptr;
  rt::start([&] { during = kesm2::threadErrorStatus(); });
  rt::joinThreads();
  EXPECT_NE(during, nullptr);
  kesm2::libraryUnload();
  // A marker that is never dereferenced. Null afterwards proves that the thread ran and found no
  // status; starting from null would prove nothing.
  during = reinterpret_cast<kesm2::ErrorStatusClass*>(1);
  rt::start([&] { during = kesm2::threadErrorStatus(); });
  rt::joinThreads();
  EXPECT_EQ(during, nullptr);  // no steps once the library is gone
}

}  // namespace
