// The frame's tests start from a clean library state (unloaded, kit logs cleared, command line set) in a
// private temporary folder made the current folder for the test, and run procedures under scripts.
#pragma once
#include <filesystem>
#include <string>

#include "kesm2/frame/command_line.h"
#include "kesm2/frame/exports.h"
#include "kesm2/frame/library.h"
#include "platform/classlib/window/globals.h"
#include "platform/kits/autoentry/easy_autoentry.h"
#include "platform/kits/fuzzy/fuzzy.h"
#include "platform/kits/nettalk/net_trace.h"
#include "platform/kits/reportbuilder/frb_style.h"
#include "platform/kits/spell/jspell.h"
#include "platform/modules/libs/library_exports.h"
#include "platform/runtime/window/scripted.h"
#include "tests/support/scripted_run.h"
#include "tests/support/temp_dir.h"

namespace frametest {

class FrameTest : public support::ScriptedTest {
 protected:
  void SetUp() override {
    kesm2::libraryUnload();
    abc::SetGlobalErrorClass(nullptr);
    abc::SetGlobalINIClass(nullptr);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    kesm2::setCommandLine({});
    kits::autoEntryLog().clear();
    kits::fuzzyLog().clear();
    kits::netTalkLog().clear();
    kits::clearNetTrace();
    kits::reportBuilderLog().clear();
    kits::spellLog().clear();
    mods::clearLibraryCalls();
    kesm2::setHostObjects(nullptr, nullptr);
  }
  void TearDown() override {
    kesm2::libraryUnload();
    abc::SetGlobalErrorClass(nullptr);
    abc::SetGlobalINIClass(nullptr);
    kesm2::resetCommandLine();
    std::filesystem::current_path(previous);
    support::ScriptedTest::TearDown();
  }
  support::TempDir temp{"frame"};
  const std::string dir = temp.path();
  std::filesystem::path previous;
};

}  // namespace frametest
