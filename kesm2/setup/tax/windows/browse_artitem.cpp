// BrowseARTItem: the local tax items, edited in the list itself: Add opens a new row, Change the
// highlighted one; the ID is taken in upper case, the description with each word capitalised, the rate
// with four decimals. Each save writes the row; Enter ends the edit, Esc leaves it.
#include <string>

#include "kesm2/frame/library_window.h"
#include "kesm2/setup/tax/windows/tax_buttons.h"
#include "kesm2/setup/tax/windows/tax_rights.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/classlib/window/row_edit.h"
#include "platform/kesdata/files/artitem.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"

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

// The header of the list's column over a field: what a refusal calls the row's value.
std::string headerOf(std::string_view field) {
  for (const abc::BrowseColumn& c : kBrowseArtitemColumns)
    if (c.field == field) return std::string(c.header);
  return {};
}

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
    if (e.is(rt::ev::AlertKey) && row_.Editing())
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
          // Enter ends the edit once its row is saved; a refused save keeps it open to be saved again.
          if (e.keyCode == rt::key::Enter && !save()) return abc::LevelBenign;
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
    if (insert) {
      row_.BeginInsert();
    } else if (!browse_.Selected() || !browse_.UpdateBuffer() || !row_.BeginChange()) {
      return;
    }
    for (const char* ed : kEditors) Win().unhide(ed);
    Win().select(kEditors[0]);
  }

  void endEdit() {
    row_.End();
    for (const char* ed : kEditors) Win().hide(ed);
    Win().select("?LIST");
  }

  // Writes the row being edited: added the first time, changed after. False when the write was refused
  // (the editors then show why, or the row on file with the user's typing) or the row is gone.
  bool save() {
    if (!row_.Editing()) return false;
    EditID = rt::upper(EditID.view());
    EditDescription = rt::capitalised(EditDescription.view());
    switch (row_.Save()) {
      case abc::RowEdit::Saved::Written:
        Win().display();
        browse_.ResetFromBuffer();
        return true;
      case abc::RowEdit::Saved::Unchanged:
        return true;
      case abc::RowEdit::Saved::Ended:
        endEdit();
        browse_.ResetFromFile();
        return false;
      default:
        Win().display();
        return false;
    }
  }

  // Deleted in place, without a question, as the list showed it: one another station changed or deleted
  // since is said, and a refusal (tax codes name the item) is said by the file manager.
  void deleteItem() {
    if (!viewOnly()) browse_.DeleteHighlighted();
  }

  abc::BrowseClass browse_;
  abc::BrowseFrame frame_;
  abc::RowEdit row_{kesdata::ARTITEM_DECL,
                    {{kEditors[0], "LocalID", rt::ref(EditID), headerOf("LocalID")},
                     {kEditors[1], "Description", rt::ref(EditDescription), headerOf("Description")},
                     {kEditors[2], "Rate", rt::ref(EditRate), headerOf("Rate")}}};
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
