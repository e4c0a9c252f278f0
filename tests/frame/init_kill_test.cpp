// KESM2:INIT and KESM2:KILL: the nine libraries in order, the once-guards, the objects in force and the
// file managers' error object; the auto-entry switch and the ledger lookup, also under `kesm2 run`.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/frame/library_state.h"
#include "kesm2/frame/exports.h"
#include "kesm2/frame/standard_warning.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/exports/run.h"
#include "platform/runtime/window/hooks.h"

namespace {

using frametest::FrameTest;

// The expected order for INIT and KILL alike: KILL does not run backwards. It is also compared
// with dependentLibraries() below.
const std::vector<std::string> kOrder{"KESDATA", "KESMISC", "KESAP", "KESAR", "KESEQ",
                                      "KESGL",   "KESJC",   "KESPR", "KESIN"};

// Builds the expected log for one operation, such as "KESDATA:INIT" first and "KESIN:INIT" last,
// each with the same two pointers. Comparing whole lists checks order, count and arguments at
// once.
std::vector<mods::LibraryCall> callsOf(const std::string& op, abc::ErrorClass* e, abc::INIClass* s) {
  std::vector<mods::LibraryCall> out;
  for (const auto& name : kOrder) out.push_back({name + ":" + op, e, s});
  return out;
}

TEST_F(FrameTest, InitAndKillReachTheNineLibrariesInOrderOnceEach) {
  kesm2::libraryLoad();
  // Two distinct pairs, so a second INIT that took effect would show up as a changed pointer.
  abc::ErrorClass errors, otherErrors;
  abc::INIClass settings, otherSettings;
  kesm2::KESM2_INIT(&errors, &settings);
  kesm2::KESM2_INIT(&otherErrors, &otherSettings);  // a second INIT changes nothing
  EXPECT_EQ(abc::GlobalErrorClass(), &errors);
  EXPECT_EQ(abc::GlobalINIClass(), &settings);
  // Exactly nine entries: the second INIT was not passed on to the libraries either.
  EXPECT_EQ(mods::libraryCalls(), callsOf("INIT", &errors, &settings));

  mods::clearLibraryCalls();
  kesm2::KESM2_KILL();
  kesm2::KESM2_KILL();
  // KILL hands on no objects, so both pointers are null; nine entries after two calls show its own
  // once-guard.
  EXPECT_EQ(mods::libraryCalls(), callsOf("KILL", nullptr, nullptr));
  // KILL leaves the library's objects and the references in force alone.
  EXPECT_EQ(abc::GlobalErrorClass(), &errors);
  ASSERT_NE(kesm2::LibraryINI(), nullptr);

  mods::clearLibraryCalls();
  kesm2::KESM2_INIT(nullptr, nullptr);  // INIT after KILL: INIT ran already
  EXPECT_TRUE(mods::libraryCalls().empty());
}

TEST_F(FrameTest, KillWorksWithoutInitAndTheGuardsStartAgainWithTheNextLoad) {
  kesm2::libraryLoad();
  kesm2::KESM2_KILL();
  EXPECT_EQ(mods::libraryCalls(), callsOf("KILL", nullptr, nullptr));
  // Unloading and loading again is what resets the guards; KILL by itself does not.
  kesm2::libraryUnload();
  kesm2::libraryLoad();
  mods::clearLibraryCalls();
  kesm2::KESM2_INIT(nullptr, nullptr);
  kesm2::KESM2_KILL();
  auto expected = callsOf("INIT", nullptr, nullptr);
  auto kills = callsOf("KILL", nullptr, nullptr);
  // Nine INIT entries followed by nine KILL entries, 18 in all.
  expected.insert(expected.end(), kills.begin(), kills.end());
  EXPECT_EQ(mods::libraryCalls(), expected);
}

TEST_F(FrameTest, InitKeepsTheLibrarysOwnObjectsWhereTheHostGivesNone) {
  abc::ErrorClass hostErrors;
  abc::INIClass hostSettings;
  struct Case {
    const char* name;
    abc::ErrorClass* errors;
    abc::INIClass* settings;
  };
  for (Case c : {Case{"null, null", nullptr, nullptr}, Case{"errors, null", &hostErrors, nullptr},
                 Case{"errors, settings", &hostErrors, &hostSettings}, Case{"null, settings", nullptr, &hostSettings}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh load, since the once-guard would otherwise ignore INIT from the
    // second case on.
    kesm2::libraryUnload();
    kesm2::libraryLoad();
    // File managers of this thread, one listed and declared, made before INIT as the procedures do.
    abc::FileManager& crh = abc::access(*kesdata::findFile("CRHEADER"));
    abc::FileManager& crd = abc::access(*kesdata::findFile("CRDETAIL"));
    // Cleared first, so that the error object found after INIT can only have been set by INIT.
    crh.SetErrors(nullptr);
    crd.SetErrors(nullptr);
    mods::clearLibraryCalls();
    kesm2::KESM2_INIT(c.errors, c.settings);
    // Each argument falls back by itself: with "errors, null" the host's error object is in force
    // beside the library's own settings. This is read after the reload, when the library's current
    // objects exist.
    abc::ErrorClass* errorsInForce = c.errors ? c.errors : kesm2::LibraryErrors();
    abc::INIClass* settingsInForce = c.settings ? c.settings : kesm2::LibraryINI();
    EXPECT_EQ(abc::GlobalErrorClass(), errorsInForce);
    EXPECT_EQ(abc::GlobalINIClass(), settingsInForce);
    EXPECT_EQ(crh.Errors(), errorsInForce);
    EXPECT_EQ(crd.Errors(), errorsInForce);
    // The nine libraries get the arguments as received, nulls included.
    EXPECT_EQ(mods::libraryCalls(), callsOf("INIT", c.errors, c.settings));
  }
}

TEST_F(FrameTest, TheListedFilesAreTheOnesThatGetTheErrorObject) {
  // The count and both ends of the list are pinned, so adding or dropping a file means changing
  // this test as well.
  EXPECT_EQ(kesm2::managedFiles().size(), 215u);
  EXPECT_EQ(kesm2::managedFiles().front(), "APBATCH");
  EXPECT_EQ(kesm2::managedFiles().back(), "USERLOG");
  std::vector<std::string> libraries(kesm2::dependentLibraries().begin(), kesm2::dependentLibraries().end());
  EXPECT_EQ(libraries, kOrder);
}

TEST_F(FrameTest, LookupGLMaster2RaisesMessage30AndAnswersCancelled) {
  kesm2::libraryLoad();
  // Starts from a value other than the expected 2, so the check shows that the procedure set it.
  kesdata::GLOBALRESPONSE = 1;
  auto ran = run([](rt::ScriptedOperator& s) { s.answer("LookupGLMaster2", "default"); },
                [] { kesm2::LookupGLMaster2(); });
  EXPECT_EQ(kesdata::GLOBALRESPONSE, 2);
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.text, "The procedure LookupGLMaster2 is not available.");
  // back() on an empty history is undefined, so the test stops here if no error was recorded.
  ASSERT_FALSE(kesm2::LibraryErrors()->History().empty());
  EXPECT_EQ(kesm2::LibraryErrors()->History().back().id, 30);
}

class ToggleRun : public FrameTest {
 protected:
  // Runs the toggle export under a script and returns its exit status. `globals` is pasted into
  // the script unquoted, so it must be a complete JSON object.
  int runToggle(const std::string& globals, std::string& transcript) {
    // Lets the script's names, such as DATAPATH, reach the kesdata globals. The lookup is
    // process-wide and is removed after the run so that it does not leak into other tests.
    rt::setGlobalLookup([](std::string_view name) { return kesdata::findGlobal(name); });
    rt::RunOptions o;
    o.exportName = "TOGGLEEASYAUTOENTRYM2@F";
    o.dataDir = dir;
    o.scriptText = R"({"globals": )" + globals + R"(, "steps": []})";
    std::ostringstream out, err;
    o.out = &out;
    o.err = &err;
    int rc = rt::runExport(o);
    rt::setGlobalLookup({});
    transcript = out.str() + err.str();
    return rc;
  }
};

TEST_F(ToggleRun, ToggleSwitchesTheKitAndMovesItsDataToTheCompanyFolder) {
  struct Case {
    std::string globals;
    int status;
    std::string dataFile;
  };
  const Case cases[] = {
      {R"({"GLO:EASYAUTOENTRY": 1, "DATAPATH": "/data/acme   "})", 1, "/data/acme/EasyAutoEntry.tps"},
      {R"({"GLO:EASYAUTOENTRY": 0, "DATAPATH": "/data/beta"})", 0, "/data/beta/EasyAutoEntry.tps"},
      {R"({"GLO:EASYAUTOENTRY": 7, "DATAPATH": "/data/gamma"})", 1, "/data/gamma/EasyAutoEntry.tps"},
  };
  // The status is reduced to 0 or 1, so 7 gives 1. The trailing spaces of "/data/acme   " are
  // dropped before the file name is joined on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.globals);
    std::string transcript;
    ASSERT_EQ(runToggle(c.globals, transcript), 0) << transcript;
    EXPECT_NE(transcript.find(R"({"end":"success"})"), std::string::npos) << transcript;
    ASSERT_NE(kesm2::AutoEntry(), nullptr);  // the run loaded the library before its first export
    auto calls = kesm2::AutoEntry()->Log().calls();
    ASSERT_GE(calls.size(), 2u);
    // The log may hold earlier calls, so the last two are checked: the status is set first, then
    // the data file.
    EXPECT_EQ(calls[calls.size() - 2], (kits::KitCall{"SetStatus", {std::to_string(c.status), "0"}}));
    EXPECT_EQ(calls.back(), (kits::KitCall{"InitGlobals", {c.dataFile}}));
    EXPECT_EQ(kesm2::AutoEntry()->Status(), c.status);
  }
}

TEST_F(ToggleRun, AHaltingWarningEndsTheRunCleanlyWithItsText) {
  rt::registerExport("TEST:HALT", [] { kesm2::StandardWarningWithText(1, "Jobs"); });
  rt::RunOptions o;
  o.exportName = "TEST:HALT";
  o.dataDir = dir;
  o.scriptText = R"({"steps": [{"answer": {"text": "Press OK to end this application.", "button": "OK"}}]})";
  std::ostringstream out, err;
  o.out = &out;
  o.err = &err;
  int rc = rt::runExport(o);
  // The registry outlives the test, so the export made for it is taken out again.
  rt::unregisterExport("TEST:HALT");
  EXPECT_EQ(rc, 1);
  EXPECT_NE(out.str().find(R"({"end":"failed","error":"Invalid File!"})"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), "kesm2 run: Invalid File!\n");
  // The libraries were shut down on the way out.
  auto calls = mods::libraryCalls();
  ASSERT_FALSE(calls.empty());
  // KESIN is the last of the nine, so its KILL as the final entry shows that the shutdown reached
  // the end of the list.
  EXPECT_EQ(calls.back().name, "KESIN:KILL");
}

// A plain TEST that loads nothing itself. Names are looked up exactly as spelled, including the
// part after the @.
TEST(FrameExports, EveryExportOfTheFrameIsRegistered) {
  for (const char* name : {"KESM2:INIT", "KESM2:KILL", "TOGGLEEASYAUTOENTRYM2@F", "LOOKUPGLMASTER2@F",
                           "FRBEDITTEXT@FRsb8CDESKTOP"})
    EXPECT_NE(rt::findExport(name), nullptr) << name;
}

}  // namespace
