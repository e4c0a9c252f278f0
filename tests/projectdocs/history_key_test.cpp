// The history key of the project documents' forms (Ctrl with the apostrophe key): each field the form
// registers takes back the value it had in the record the form saved last on the same thread.
#include "tests/projectdocs/fixture.h"

#include "kesm2/projectdocs/project_documents.h"
#include "platform/runtime/window/keys.h"

namespace {

using namespace projectdocstest;
using HistoryKey = ProjectDocuments;

struct HistoryForm {
  const char* name;
  void (*procedure)();
  std::vector<std::pair<const char*, const char*>> fields;  // entry -> the value saved
  const char* checkBox;                                     // a check box saved ticked, or nullptr
};

TEST_F(HistoryKey, AFieldTakesBackItsValueInTheRecordTheFormSavedLast) {
  const HistoryForm forms[] = {
      {"package", kesm2::UpdatePDSub,
       {{"?PDS:Trade", "Masonry"}, {"?PDS:Number", "S-7"}, {"?PDS:Vendor", "Acme"}, {"?PDS:Consultant", "Hale"},
        {"?PDS:Description", "Brick samples"}},
       nullptr},
      {"package item", kesm2::UpdatePDSubDet, {{"?PDSD:Item", "7.1"}, {"?PDSD:Action", "Resubmit"}}, "?PDSD:Closed"},
      {"punch-list item", kesm2::UpdatePunchList,
       {{"?PDP:ItemNumber", "P-3"}, {"?PDP:Description", "Patch wall"}, {"?PDP:UD2", "North"},
        {"?PDP:ContractorContact", "Ray"}, {"?PDP:Supplier", "Stone Co"}},
       "?PDP:Closed"},
      {"call", kesm2::UpdatePDCalls, {{"?PDC:Name", "Caller"}, {"?PDC:Subject", "Delivery"}, {"?PDC:Details", "Late"}}, nullptr},
  };
  for (const HistoryForm& f : forms) {
    SCOPED_TRACE(f.name);
    for (const auto& [entry, value] : f.fields) op->set(entry, value);
    if (f.checkBox) op->check(f.checkBox, true);
    op->press("?OK");
    ASSERT_EQ(run(f.procedure, abc::InsertRecord), abc::RequestCompleted);
    // A new record: every field starts blank, and the key puts back what was saved.
    for (const auto& [entry, value] : f.fields)
      op->key(rt::key::CtrlApostrophe, entry).expect(entry, {{"value", value}});
    if (f.checkBox) op->key(rt::key::CtrlApostrophe, f.checkBox).expect(f.checkBox, {{"checked", true}});
    op->press("?Cancel");
    run(f.procedure, abc::InsertRecord);
    op->finish();
  }
}

}  // namespace
