// Shared helpers of the frame's tests: a private temporary folder made the current folder for the test,
// a clean library state (unloaded, kit logs cleared, command line set), and running under a script.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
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

namespace frametest {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kesm2::libraryUnload();
    abc::SetGlobalErrorClass(nullptr);
    abc::SetGlobalINIClass(nullptr);
    char pattern[] = "/tmp/kesm2-frame-XXXXXX";
    dir = mkdtemp(pattern);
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
    std::filesystem::remove_all(dir);
  }
  // Runs `procedure` under a scripted operator that `script` fills; every step must be used.
  template <class Script, class Procedure>
  std::shared_ptr<rt::ScriptedOperator> run(Script script, Procedure procedure) {
    auto op = std::make_shared<rt::ScriptedOperator>();
    script(*op);
    rt::OperatorScope scope(op);
    procedure();
    op->finish();
    return op;
  }
  std::string dir;
  std::filesystem::path previous;
};

}  // namespace frametest
