// UPDATEIMAGES: the attachment form stand-in over the thread's IMAGES buffer.
#include <string>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/record_edit.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/record_rights.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace mods {

namespace {

constexpr rt::ULong kStoredAll = 7727;

// A new row of the owner handed over, with today's date.
void primeOwnerRow() {
  using kesdata::IMG;
  rt::CLEAR(kesdata::IMAGES_DECL);
  const std::string handed = kesdata::PDFFILENAME.str();
  IMG.Type = rt::sub(handed, 1, 15);
  IMG.NumericID = static_cast<rt::ULong>(kesdata::DECIMALVARIABLE.value().toInt());
  IMG.StringID = kesdata::REPORTFILTER.view();
  IMG.Caption = rt::sub(handed, 16);  // the characters after the type's fifteen
  IMG.FileDate = rt::readClock().date;
}

}  // namespace

void UPDATEIMAGES() {
  using kesdata::IMG;
  abc::FileManager& fm = abc::access(kesdata::IMAGES_DECL);
  fm.Open();
  const bool inserting = kesdata::GLOBALREQUEST == 1;
  if (inserting) primeOwnerRow();
  // An attachment is its owner's: a user without the right to the owner's kind gets no form.
  if (kesdata::refusesRecord(kesdata::IMAGES_DECL, inserting ? kesdata::RecordUse::Add : kesdata::RecordUse::Change)) {
    kesdata::GLOBALRESPONSE = 2;
    return;
  }
  rt::Window w(inserting ? "Adding an Attachment" : "Changing an Attachment");
  w.add(rt::ControlKind::Prompt, "?IMG:Caption:Prompt", "&Caption:");
  w.add(rt::ControlKind::Entry, "?IMG:Caption").use = rt::ref(IMG.Caption);
  w.add(rt::ControlKind::Prompt, "?IMG:FileName:Prompt", "&File Name:");
  w.add(rt::ControlKind::Entry, "?IMG:FileName").use = rt::ref(IMG.FileName);
  w.add(rt::ControlKind::Prompt, "?IMG:DocType:Prompt", "&Document Type:");
  w.add(rt::ControlKind::Entry, "?IMG:DocType").use = rt::ref(IMG.DocType);
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?Next", "Store && &Next").hidden = !inserting;
  w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  kesdata::GLOBALRESPONSE = 2;
  // A change is written over the row as the form read it: one another station changed meanwhile is shown
  // as it is on file with the user's typing kept, and the next OK saves both.
  abc::RecordEdit edit(kesdata::IMAGES_DECL);
  edit.OnRecordOnFile([&w] { w.display(); });
  if (!inserting && !edit.Read()) {
    rt::message(rt::fileErrorMessage("Reading", kesdata::IMAGES_DECL), "Images", rt::icon::Exclamation);
    fm.Close();
    return;
  }
  w.open();
  edit.Opened();
  bool storedAny = false;
  while (auto e = w.accept()) {
    if (e->is(rt::ev::CloseWindow)) break;
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?Cancel")) {
      w.post(rt::ev::CloseWindow);
      continue;
    }
    if (!e->on("?OK") && !e->on("?Next")) continue;
    if (inserting) {
      const kesdata::IMAGES_Record typed = IMG;
      int failed = fm.TryPrimeAutoInc();
      if (failed == 0) {
        const rt::Long id = IMG.RecordID;
        IMG = typed;
        IMG.RecordID = id;
        failed = fm.TryInsert();
      }
      if (failed != 0) {
        rt::message(rt::fileErrorMessage("Inserting", kesdata::IMAGES_DECL), "Images", rt::icon::Exclamation);
        continue;
      }
    } else {
      const abc::RecordEdit::Outcome saved = edit.Save();
      if (saved != abc::RecordEdit::Outcome::Saved && saved != abc::RecordEdit::Outcome::Unchanged) continue;
    }
    storedAny = true;
    if (e->on("?OK")) {
      kesdata::GLOBALRESPONSE = 1;
      w.post(rt::ev::CloseWindow);
    } else {
      primeOwnerRow();
      w.display();
    }
  }
  if (kesdata::GLOBALRESPONSE != 1 && storedAny) kesdata::GLOBALREPORTLIMIT = kStoredAll;
  fm.Close();
}

}  // namespace mods
