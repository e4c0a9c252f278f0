// The spell checker kit: its settings file names and the F7 check of a window's focused control.
#include <gtest/gtest.h>

#include <memory>

#include "platform/kits/spell/jspell.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/window/scripted.h"

namespace {

TEST(JSpell, SettingsFileLiesInTheProgramFolderForMode1) {
  struct Case {
    const char* folder;
    int mode;
    const char* expected;
  };
  // In mode 1 the folder and the name are joined by one slash, whether the folder ends in a slash,
  // in blanks or in neither; an empty folder gives the bare name. Mode 0 ignores the folder,
  // though one is set.
  for (Case c : {Case{"/opt/kestrin", 1, "/opt/kestrin/sol.ini"}, Case{"/opt/kestrin/", 1, "/opt/kestrin/sol.ini"},
                 Case{"/opt/kestrin   ", 1, "/opt/kestrin/sol.ini"}, Case{"", 1, "sol.ini"},
                 Case{"/opt/kestrin", 0, "sol.ini"}}) {
    kits::JSPELL_SETEXEPATH(c.folder);
    EXPECT_EQ(kits::JSPELL_GETINIFILENAME("sol.ini", c.mode), c.expected) << c.folder << " mode " << c.mode;
  }
}

TEST(JSpell, F7ChecksTheFocusedControlAndEndsWithTheCompletionMessage) {
  kits::spellLog().clear();
  rt::Str<40> title("Job Listng");
  auto op = std::make_shared<rt::ScriptedOperator>();
  // The steps are taken in order: the completion message comes up because of F7, so its answer has
  // to stand before the press of OK that ends the loop.
  op->key("F7", "?Title").answer("The spelling check is complete.", 1).press("?OK");
  rt::OperatorScope scope(op);

  rt::Window w("Select Report Fields");
  w.add(rt::ControlKind::Entry, "?Title").use = rt::ref(title);
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  kits::SpellChecker checker;
  checker.Init(w);
  int checks = 0;
  while (auto e = w.accept()) {
    // True means the event was the checker's and has been dealt with, so the loop goes on without
    // testing it for OK.
    if (checker.TakeEvent(w, *e)) {
      ++checks;
      continue;
    }
    if (e->is(rt::ev::Accepted) && e->on("?OK")) break;
  }
  op->finish();
  EXPECT_EQ(checks, 1);
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.text, "The spelling check is complete.");
  EXPECT_EQ(op->dialogs()[0].request.caption, "Spelling");
  EXPECT_EQ(op->dialogs()[0].request.icon, "Information");
  EXPECT_EQ(kits::spellLog().calls(), (std::vector<kits::KitCall>{{"Check", {"Select Report Fields", "?Title", "Job Listng"}}}));
}

}  // namespace
