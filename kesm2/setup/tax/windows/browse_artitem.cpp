// BrowseARTItem: the local tax items, edited in the list itself: Add opens a new row, Change the
// highlighted one; the ID is taken in upper case, the description with each word capitalised, the rate
// with four decimals. Each save writes the row; Enter ends the edit, Esc leaves it.
#include <string>

#include "kesm2/frame/library_window.h"
#include "kesm2/setup/tax/windows/tax_buttons.h"
#include "kesm2/setup/tax/windows/tax_rights.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/kesdata/files/artitem.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

using kesdata::ARTI;

constexpr const char* kEditors[] = {"?EIP:LocalID", "?EIP:Description", "?EIP:Rate"};

constexpr abc::BrowseColumn kBrowseArtitemColumns[] = {
    {"LocalID", "Local ID", "@s8", 40, "L(2)|M*"},
    {"Description", "Description", "@s30", 120, "L(2)|M*"},
    {"Rate", "Rate", "@n9.4", 48, "D(12)|M*", "C(0)"},
};
constexpr abc::BrowseOrder kBrowseArtitemOrders[] = {{"KeyLocalID", abc::LocatorKind::Step}};
// Add, Change and Delete edit in the list itself (no form).
constexpr abc::BrowseDescription kBrowseArtitemList{.name = "BrowseARTItem",
                                       .file = &kesdata::ARTITEM_DECL,
                                       .list = "?LIST",
                                       .columns = kBrowseArtitemColumns,
                                       .orders = kBrowseArtitemOrders,
                                       .buttons = kTaxListButtons,
                                       .headerSort = false,
                                       .insertKey = true};
const abc::DescribedWindow kDescribed(kBrowseArtitemList);

class BrowseARTItemWindow : public LibraryWindow {
 public:
  explicit BrowseARTItemWindow(rt::Window& window)
      : LibraryWindow(window, std::string(kBrowseArtitemList.name)), browse_(*this, "?LIST", kesdata::ARTITEM_DECL),
        frame_(*this, kBrowseArtitemList, browse_) {}

  int Init() override {
    int level = LibraryWindow::Init();
    if (level != abc::LevelBenign) return level;
    for (const char* e : kEditors)
      for (int k : {rt::key::Enter, rt::key::Esc, rt::key::Up, rt::key::Down}) Win().control(e).alert(k);
    return abc::LevelBenign;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    const bool writes = e.on("?INSERT") || e.on("?CHANGE") || e.on("?DELETE");
    if (writes && !viewOnly() && !tax::mayWriteTaxTables()) return LibraryWindow::TakeAccepted();
    if (e.on("?INSERT")) beginEdit(true);
    else if (e.on("?CHANGE")) beginEdit(false);
    else if (e.on("?DELETE")) deleteItem();
    else
      for (const char* ed : kEditors)
        if (e.on(ed)) save();
    return LibraryWindow::TakeAccepted();
  }

  int TakeFieldEvent() override {
    const rt::Event& e = Event();
    if (e.is(rt::ev::AlertKey) && editing_)
      for (const char* ed : kEditors)
        if (e.on(ed)) {
          if (e.keyCode == rt::key::Up || e.keyCode == rt::key::Down) {
            // The edit is saved and goes on in the same column of the neighbouring row.
            if (!save()) return abc::LevelBenign;
            browse_.TakeScroll(e.keyCode == rt::key::Up ? rt::ev::ScrollUp : rt::ev::ScrollDown);
            beginEdit(false);
            Win().select(ed);
            return abc::LevelBenign;
          }
          if (e.keyCode == rt::key::Enter) save();
          endEdit();
        }
    return abc::WindowManager::TakeFieldEvent();
  }

  rt::Str<8> EditID;
  rt::Str<30> EditDescription;
  rt::Real EditRate = 0;

 private:
  bool viewOnly() const { return Request == abc::ViewRecord; }

  void beginEdit(bool insert) {
    if (viewOnly()) return;
    if (!insert && (!browse_.Selected() || !browse_.UpdateBuffer())) return;
    editing_ = true;
    recordID_ = insert ? 0 : ARTI.RecordID;
    EditID = insert ? std::string() : ARTI.LocalID.clip();
    EditDescription = insert ? std::string() : ARTI.Description.clip();
    EditRate = insert ? 0.0 : ARTI.Rate;
    for (const char* ed : kEditors) Win().unhide(ed);
    Win().select(kEditors[0]);
  }

  void endEdit() {
    editing_ = false;
    for (const char* ed : kEditors) Win().hide(ed);
    Win().select("?LIST");
  }

  // Writes the row being edited: added the first time, changed after. False when the write was refused.
  bool save() {
    if (!editing_) return false;
    abc::FileManager& items = abc::access(kesdata::ARTITEM_DECL);
    EditID = rt::upper(EditID.view());
    EditDescription = rt::capitalised(EditDescription.view());
    if (recordID_ == 0) {
      rt::CLEAR(kesdata::ARTITEM_DECL);
      ARTI.LocalID = EditID;
      ARTI.Description = EditDescription;
      ARTI.Rate = EditRate;
      if (items.Insert() != abc::LevelBenign) return false;  // the file manager has said why
      recordID_ = ARTI.RecordID;
    } else {
      ARTI.RecordID = recordID_;
      if (items.TryFetch(kesdata::ARTI_Key::KeyRecordID) != abc::LevelBenign) return false;
      ARTI.LocalID = EditID;
      ARTI.Description = EditDescription;
      ARTI.Rate = EditRate;
      if (items.Update() != abc::LevelBenign) return false;
    }
    Win().display();
    browse_.ResetFromBuffer();
    return true;
  }

  void deleteItem() {
    if (viewOnly() || !browse_.Selected() || !browse_.UpdateBuffer()) return;
    abc::FileManager& items = abc::access(kesdata::ARTITEM_DECL);
    // A refusal (tax codes name the item) is said by the file manager.
    if (items.TryDelete() != abc::LevelBenign && !items.Refused())
      rt::message(rt::fileErrorMessage("Deleting", kesdata::ARTITEM_DECL));
    browse_.ResetFromFile();
  }

  abc::BrowseClass browse_;
  abc::BrowseFrame frame_;
  bool editing_ = false;
  rt::ULong recordID_ = 0;
};

}  // namespace

void BrowseARTItem() {
  rt::Window window("Local Tax Items");
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  BrowseARTItemWindow manager(window);
  abc::BuildBrowseControls(window, kBrowseArtitemList);
  rt::Control& id = window.add(rt::ControlKind::Entry, "?EIP:LocalID");
  id.picture = "@s8";
  id.upper = true;
  id.use = rt::ref(manager.EditID);
  rt::Control& description = window.add(rt::ControlKind::Entry, "?EIP:Description");
  description.picture = "@s30";
  description.capitalise = true;
  description.use = rt::ref(manager.EditDescription);
  rt::Control& rate = window.add(rt::ControlKind::Entry, "?EIP:Rate");
  rate.picture = "@n9.4";
  rate.use = rt::ref(manager.EditRate);
  for (const char* e : kEditors) window.control(e).hidden = true;
  manager.Run();
}

namespace {
const rt::ExportRegistrar kBrowseArtitemExport{"BROWSEARTITEM@F", BrowseARTItem, "the local tax items, edited in place"};
}  // namespace

}  // namespace kesm2
