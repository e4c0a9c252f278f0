// A record changed through a module's stand-in form keeps its key: other records name it by those values (a
// job's cost codes, ledger lines and invoices its job number). Every stand-in export of the registry is run
// by its name as a user with every right (ADM), asked to change the record in its file's buffer (each file's
// buffer holding its first record); each entry its own window shows over a field of its file's primary key
// refuses what is typed into it, and its OK leaves the record as it was, read by SQL.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kesm2/frame/library.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/first_records.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"

namespace {

// The entries of the window over a field of its file's primary key, with the file.
struct KeyEntries {
  const rt::FileDecl* file = nullptr;
  std::vector<std::string> equates;
};
KeyEntries keyEntries(const rt::Window& w) {
  KeyEntries found;
  for (const auto& c : w.controls()) {
    if (!c->isEntryLike() || c->hidden || !c->use.valid()) continue;
    const auto* address = static_cast<const unsigned char*>(c->use.address());
    for (const rt::FileDecl* f : kesdata::allFiles()) {
      const rt::Key primary = f->primaryKey();
      const auto* record = static_cast<const unsigned char*>(f->buffer());
      if (!primary.valid() || address < record || address >= record + f->layout.size()) continue;
      for (const rt::KeyComponent& k : primary.decl().components)
        if (record + f->field(k.field).offset == address && (!found.file || found.file == f)) {
          found.file = f;
          found.equates.push_back(c->equate());
        }
    }
  }
  return found;
}

class KeyFieldsSweep : public sweep_support::SampleSweep {
 protected:
  KeyFieldsSweep() : sweep_support::SampleSweep("key-fields") {}
};

TEST_F(KeyFieldsSweep, AStandInFormKeepsTheKeyOfTheRecordItChanges) {
  support::fillEmptyFiles();

  std::map<std::string, std::string> tried;  // export: its file
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (!e.name.ends_with("@F") || e.summary.find("stand-in") == std::string::npos) continue;
    const std::map<const rt::FileDecl*, rt::Position> first = support::loadFirstRecords();
    KeyEntries keys;
    std::string recordBefore;
    std::size_t next = 0;
    bool pressed = false;
    std::vector<std::string> open;  // key entries open to typing
    support::ExportSweep sweep;
    sweep.deepest = 0;
    sweep.actions = 30;
    const auto recordOnFile = [&] {
      std::string image;
      const std::string sql = "SELECT * FROM \"" + std::string(keys.file->label) + "\" WHERE _pos = " + std::to_string(first.at(keys.file));
      for (const auto& row : support::sqlRows(sql))
        for (const std::string& value : row) image += value + "\t";
      return image;
    };
    sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> {
      if (depth != 0 || pressed) return std::nullopt;
      if (next == 0 && keys.equates.empty()) {
        keys = keyEntries(w);
        if (!keys.file || !first.contains(keys.file)) {
          keys = {};
          return std::nullopt;
        }
        recordBefore = recordOnFile();
        for (const std::string& equate : keys.equates)
          if (!w.control(equate).readOnly && !w.control(equate).disabled) open.push_back(equate);
      }
      // Typed into each (a read-only entry refuses the typing), then OK.
      if (next < keys.equates.size())
        return rt::UserAction{.kind = rt::UserAction::Kind::Set, .control = keys.equates[next++], .value = "99"};
      pressed = true;
      return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = "?OK"};
    };
    const support::SweptRun swept =
        sweep_support::runInLibrary(e.name, "ADM", globals_, sweep, [] { kesdata::GLOBALREQUEST = 2; });
    for (const std::string& f : swept.failures) ADD_FAILURE() << e.name << ": " << f;
    if (!keys.file) continue;
    SCOPED_TRACE(e.name + " over " + std::string(keys.file->label));
    tried[e.name] = std::string(keys.file->label);
    EXPECT_EQ(open, std::vector<std::string>{}) << "a key entry takes what is typed";
    EXPECT_EQ(recordOnFile(), recordBefore) << "the record's key was changed";
  }
  for (const char* named : {"OVVIEWJCHEADER@F", "OVVIEWPO@F", "OVVIEWEQHEADER@F", "OVVIEWCHANGEORDERS@F", "UPDATEJCHEADER@F"})
    EXPECT_TRUE(tried.contains(named)) << named << " was not found showing its key";
}

}  // namespace
