// FileCabinet: the window's controls, its opening, the tree and list events, the settings and show boxes,
// the preview and the buttons that depend on the list.
#include "kesm2/cabinet/cabinet_window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "kesm2/cabinet/document_storage.h"
#include "kesm2/cabinet/fetch.h"
#include "kesm2/cabinet/viewed_documents.h"
#include "kesm2/frame/library_window.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dropped_files.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"

namespace kesm2::cabinet {

namespace {

using K = rt::ControlKind;
using namespace kesdata;

constexpr const char* kRebuilding = "Rebuilding File Cabinet, please wait ...";
constexpr const char* kOpening = "Opening File Cabinet, please wait...";
// The drag id that ties the two ends together: the tree lists it in its dropIds and treeEvent
// compares an incoming drop with it.
constexpr const char* kFromAttachmentList = "FromAttachmentList";
constexpr int kAltI = rt::key::Alt + 'I';

// The picture a document type previews as; other types are pictures themselves.
struct TypePicture {
  std::string_view type;
  std::string_view picture;
};
// The match against IMG.DocType is exact, so a type missing here falls through to photographFile
// in showPreview. A JPG attached by attachFiles is stored as "Bitmap", which has no entry, and is
// therefore shown as itself.
constexpr TypePicture kTypePictures[] = {{"PDF", "~pdf.gif"},      {"DOC", "~worddoc.gif"}, {"XL", "~xldoc.gif"},
                                         {"PPT", "~ppdoc.gif"},    {"TXT", "~textfile.gif"}, {"WebPage", "~web.gif"},
                                         {"Other", "~OtherFile.gif"}};

// The settings whose change rebuilds the tree after the settings window (the access to the source record
// only changes the button).
bool treeShapeDiffers(const CabinetSettings& a, const CabinetSettings& b) {
  // The fields that must not cause a rebuild are made equal in two copies, and the rest is
  // compared whole. With viewChange going from 1 to 2 and nothing else changed, the answer is
  // false. The include flags are left out too; their check boxes start a rebuild of their own in
  // TakeAccepted.
  CabinetSettings x = a, y = b;
  x.viewChange = y.viewChange = 0;
  x.includeInactive = y.includeInactive = 0;
  x.includeClosed = y.includeClosed = 0;
  x.includeTerminated = y.includeTerminated = 0;
  x.includeEmpty = y.includeEmpty = 0;
  return !(x == y);
}

// Where each control is designed to be, in a window of the designed size. The preview picture's
// rectangle is also where the preview area starts from (preview_area.h).
struct Placed {
  std::string_view equate;
  rt::Rect pos;
};
// Shared by ?IMAGE and ?REGION1, and used for the size of a type's picture, so changing it moves
// the preview area and resizes those pictures together.
constexpr rt::Rect kPreviewDesign{160, 152, 180, 70};
// FileCabinet looks up a control for every entry, so an equate listed here must have been added to
// the window before the positions are applied.
constexpr Placed kLayout[] = {
    {"?DatabasesHeader", {4, 4, 150, 10}},  {"?AttachmentsHeader", {160, 4, 286, 10}},
    {"?RELTREE", {4, 16, 150, 200}},        {"?ExpandAll", {4, 220, 72, 14}},
    {"?ContractAll", {82, 220, 72, 14}},    {"?IMAGELIST", {160, 16, 286, 90}},
    {"?VIEW", {160, 110, 60, 14}},          {"?INSERT", {224, 110, 50, 14}},
    {"?CHANGE", {278, 110, 50, 14}},        {"?DELETE", {332, 110, 50, 14}},
    {"?TagUntag", {160, 128, 50, 14}},      {"?TagAll", {214, 128, 50, 14}},
    {"?UntagAll", {268, 128, 50, 14}},      {"?EMAIL", {340, 126, 106, 20}},
    {"?INCLUDEINACTIVE", {350, 152, 96, 12}}, {"?INCLUDETERMINATED", {350, 164, 96, 12}},
    {"?INCLUDEEMPTY", {350, 176, 96, 12}},  {"?INCLUDECLOSED", {350, 188, 96, 12}},
    {"?Settings", {350, 204, 45, 14}},      {"?Close", {401, 204, 45, 14}},
    {"?Help", {401, 222, 45, 14}},          {"?IMAGE", kPreviewDesign},
    {"?REGION1", kPreviewDesign},           {"?FCIMAGE", {220, 162, 60, 50}},
    {"?LOC:NOTE", {170, 160, 160, 54}},     {"?NOTEBUFFER", {160, 150, 180, 74}},
    {"?SHADOWBOX", {163, 153, 180, 74}},    {"?Building", {4, 238, 300, 10}},
};

// An equate missing from the table gives a default rectangle, not an error, so a misspelt name
// shows up as a wrongly placed control.
rt::Rect designedPos(std::string_view equate) {
  for (const Placed& p : kLayout)
    if (p.equate == equate) return p.pos;
  return {};
}

// The file of a photograph in the IMAGES buffer: the file it was attached from while that exists; a
// working copy of it that is waiting to go back (it may hold edits, and an extract would overwrite it);
// else its document extracted from the archive. "" when none of them is there.
std::string photographFile() {
  // Expects the wanted row in the IMG buffer. The error_code overloads make an unreachable drive
  // or a malformed path count as a missing file instead of throwing in the middle of a preview.
  std::error_code ec;
  const std::string attached = rt::portableName(IMG.FileName.clip());
  if (!attached.empty() && std::filesystem::is_regular_file(attached, ec)) return attached;
  if (std::string pending = pendingCopy(static_cast<rt::ULong>(IMG.RecordID)); !pending.empty()) return pending;
  // The extract works from the IMG buffer and leaves the name of its file in PDFFILENAME, which is
  // checked on disk before it is used.
  mods::EXTRACTIMAGEFILE();
  const std::string extracted = PDFFILENAME.clip();
  if (!extracted.empty() && std::filesystem::is_regular_file(extracted, ec)) return extracted;
  return {};
}

// A zero date gives blank text, so a row without a date shows an empty cell.
std::string dateText(rt::Date d) { return d ? rt::format(static_cast<long long>(d), "@d01") : std::string(); }

// Turns window events into calls on the window state, then hands them on to LibraryWindow, except
// for a gain of focus. The check boxes are bound to the fields of shown_, which FileCabinet owns,
// so a click changes that copy first and the process's settings only when TakeAccepted passes it
// on.
class CabinetManager : public LibraryWindow {
 public:
  CabinetManager(rt::Window& window, CabinetWindowState& state, CabinetSettings& shown)
      : LibraryWindow(window, "FileCabinet"), s_(state), shown_(shown) {}

  int Init() override {
    int level = LibraryWindow::Init();
    // When the base class has given up on the window, nothing is built: the level goes back before
    // the tree and the user's row are read.
    if (Dead) return level;
    Win().alert(rt::key::Insert);
    Win().alert(kAltI);
    s_.open();
    // Copied after open, because open loads the settings; an earlier copy would leave the check
    // boxes with the values from before the load.
    shown_ = cabinetSettings();
    Win().display();
    Win().select("?RELTREE");
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?Close")) {
      Win().post(rt::ev::CloseWindow);
    } else if (e.on("?ExpandAll")) {
      s_.tree.expandAll();
      s_.showTree();
    } else if (e.on("?ContractAll")) {
      s_.tree.contractAll();
      s_.showTree();
    } else if (e.on("?VIEW")) {
      s_.viewSourceRecord();
    } else if (e.on("?INSERT")) {
      s_.add();
    } else if (e.on("?CHANGE")) {
      s_.change();
    } else if (e.on("?DELETE")) {
      s_.remove();
    } else if (e.on("?EMAIL")) {
      s_.mailTagged();
    } else if (e.on("?TagUntag")) {
      // listSelected counts from 1 and is 0 when nothing is selected, hence the test and the
      // subtraction before it indexes the list.
      if (s_.listSelected > 0) toggleTag(s_.list[static_cast<std::size_t>(s_.listSelected - 1)]);
      s_.showList();
    } else if (e.on("?TagAll") || e.on("?UntagAll")) {
      setAllTags(s_.list, e.on("?TagAll"));
      s_.showList();
    } else if (e.on("?Settings")) {
      settings();
    } else if (e.on("?INCLUDEINACTIVE") || e.on("?INCLUDETERMINATED") || e.on("?INCLUDEEMPTY") ||
               e.on("?INCLUDECLOSED")) {
      // The settings must be stored before the rebuild: the build takes its context from the
      // process's settings, not from shown_, and would otherwise repeat the old tree.
      setCabinetSettings(shown_);
      s_.rebuild(true);
    } else if (e.on("?REGION1")) {
      // The region over the preview is unhidden only for a row with an imageId, so a click on it
      // opens a document and not a note.
      if (s_.listSelected > 0) viewDocument(s_.list[static_cast<std::size_t>(s_.listSelected - 1)].imageId);
    }
    return LibraryWindow::TakeAccepted();
  }

  int TakeNewSelection() override {
    const rt::Event& e = Event();
    if (e.on("?RELTREE")) {
      s_.selectTreeRow(Win().control("?RELTREE").selected);
    } else if (e.on("?IMAGELIST")) {
      // Working copies go back to their archives before another row is previewed, since the
      // preview may extract a document itself.
      StoreBackViewedDocuments();
      s_.selectListRow(Win().control("?IMAGELIST").selected);
    }
    return LibraryWindow::TakeNewSelection();
  }

  int TakeFieldEvent() override {
    const rt::Event& e = Event();
    if (e.is(rt::ev::AlertKey) && (e.keyCode == rt::key::Insert || e.keyCode == kAltI)) {
      s_.add();
    } else if (e.on("?RELTREE")) {
      treeEvent(e);
    } else if (e.on("?IMAGELIST")) {
      listEvent(e);
    }
    return LibraryWindow::TakeFieldEvent();
  }

  int TakeWindowEvent() override {
    const rt::Event& e = Event();
    if (e.is(rt::ev::GainFocus)) {
      const rt::Control& t = Win().control("?RELTREE");
      // The control's row number is checked against the displayed rows before it is used. The row
      // is then remembered by level and position instead of by number, because a reload can shift
      // the numbers. This branch returns without calling the base class.
      if (t.selected > 0 && static_cast<std::size_t>(t.selected) <= s_.tree.display().size()) {
        const TreeRow& r = s_.tree.display()[static_cast<std::size_t>(t.selected - 1)];
        s_.tree.refresh(r.level, r.position);
        s_.showTree();
      }
      return abc::LevelBenign;
    }
    if (e.is(rt::ev::Sized)) s_.resized();
    if (e.is(rt::ev::CloseWindow)) s_.close();
    return LibraryWindow::TakeWindowEvent();
  }

 private:
  void treeEvent(const rt::Event& e) {
    rt::Control& t = Win().control("?RELTREE");
    const std::size_t row = t.selected > 0 ? static_cast<std::size_t>(t.selected - 1) : 0;
    if (e.is(rt::ev::Expanded) || e.is(rt::ev::Contracted)) {
      // The box that was clicked may belong to a row other than the selected one, so the row under
      // the mouse is preferred and the selected row serves when the mouse gave none.
      const std::size_t at = t.mouseDownRow > 0 ? static_cast<std::size_t>(t.mouseDownRow - 1) : row;
      e.is(rt::ev::Expanded) ? s_.tree.expand(at) : s_.tree.contract(at);
      s_.showTree();
    } else if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::MouseLeft2) {
      // A double click follows the same setting as the ?VIEW button: with viewChange 0 the button
      // is hidden and the double click does nothing.
      if (cabinetSettings().viewChange != 0) s_.viewSourceRecord();
    } else if (e.is(rt::ev::AlertKey) && row < s_.tree.display().size() && s_.tree.display()[row].icon == 4) {
      // Read once, before either call. Expanding changes the row's state, so testing it afresh in
      // the second condition could make one press of Space expand the folder and contract it again
      // at once.
      const bool loaded = s_.tree.display()[row].loaded == 1;
      if (!loaded && (e.keyCode == rt::key::Space || e.keyCode == rt::key::Right)) s_.tree.expand(row);
      if (loaded && (e.keyCode == rt::key::Space || e.keyCode == rt::key::Left)) s_.tree.contract(row);
      s_.showTree();
    } else if (e.is(rt::ev::Drop) && e.dragId == kFromAttachmentList && t.mouseDownRow > 0) {
      s_.tree.expand(static_cast<std::size_t>(t.mouseDownRow - 1));
      s_.showTree();
    }
  }

  void listEvent(const rt::Event& e) {
    rt::Control& l = Win().control("?IMAGELIST");
    if (e.is(rt::ev::Drop) && e.dragId == "~FILE") {
      s_.dropFiles(rt::lastDroppedFiles());
      return;
    }
    if (!e.is(rt::ev::AlertKey)) return;
    if (e.keyCode == rt::key::MouseLeft2) {
      s_.change();
    } else if (e.keyCode == rt::key::Space) {
      if (s_.listSelected > 0) {
        toggleTag(s_.list[static_cast<std::size_t>(s_.listSelected - 1)]);
        // Space also moves down one row, so repeated presses tag a run of rows. On the last row
        // the selection stays where it is.
        if (s_.listSelected < static_cast<int>(s_.list.size())) ++s_.listSelected;
      }
      s_.showList();
    } else if (e.keyCode == rt::key::MouseLeft) {
      const int column = l.mouseDownField;
      if (column == 1) {
        // A click on the header clears every tag when at least one row is tagged, and tags all
        // rows when none is. With 1 of 5 rows tagged, the first click leaves none tagged and the
        // second tags all 5.
        if (l.mouseDownZone == rt::listzone::Header) setAllTags(s_.list, !anyTagged(s_.list));
        else if (l.mouseDownRow > 0 && l.mouseDownRow <= static_cast<int>(s_.list.size()))
          toggleTag(s_.list[static_cast<std::size_t>(l.mouseDownRow - 1)]);
        s_.showList();
      } else if (l.mouseDownZone == rt::listzone::Header && column >= kFirstSortColumn) {
        // Sorting moves the rows, so the selected row number is passed in and replaced by the one
        // the sort answers. The headers are passed too, and showList then puts them into the
        // control.
        s_.listSelected = sortAttachments(s_.list, s_.headers, column, s_.listSelected);
        s_.showList();
      }
    }
  }

  void settings() {
    // A copy by value, taken before the settings window runs, so that there is an old state to
    // compare with afterwards.
    const CabinetSettings before = cabinetSettings();
    FileCabinetSettings();
    shown_ = cabinetSettings();
    s_.showViewButton();
    if (treeShapeDiffers(before, shown_)) s_.rebuild(true);
    Win().display();
  }

  CabinetWindowState& s_;
  CabinetSettings& shown_;
};

}  // namespace

CabinetWindowState::CabinetWindowState(rt::Window& window) : w_(window) {}
// Defined here because the header only declares USERFILE_Record, and the unique_ptr needs the
// complete type to delete it.
CabinetWindowState::~CabinetWindowState() = default;

void CabinetWindowState::open() {
  // The copies another or an earlier cabinet opened are stored back, not forgotten: a copy that could
  // not go back may hold edits, and forgetting it would let the next extract overwrite it.
  StoreBackViewedDocuments();
  users = cabinetUsers();
  user_ = std::make_unique<USERFILE_Record>();
  const kesdata::UserRecord me = kesdata::userRecord(USERID.view());
  userFound_ = me.found();
  if (userFound_) *user_ = me.row;
  // The settings must be loaded before the next two calls, which both depend on them: the button's
  // text and the shape of the tree. The preview area is computed last; until then the list is
  // empty, so rebuild shows just the cabinet picture and does not need the area.
  loadCabinetSettings();
  showViewButton();
  rebuild(false);
  setButtons();
  resized();
}

void CabinetWindowState::resized() {
  area_ = previewArea(w_.pos, kPreviewDesign);
  rt::Control& cabinet = w_.control("?FCIMAGE");
  const rt::Rect designed = designedPos("?FCIMAGE");
  // Half the picture's size is taken from the centre. For a centre of (250, 187), the middle of
  // kPreviewDesign, the 60 by 50 picture lands at (220, 162), its place in kLayout.
  cabinet.pos = {area_.centreX - designed.width / 2, area_.centreY - designed.height / 2, designed.width,
                 designed.height};
  showPreview();
}

bool CabinetWindowState::right(int byte) const {
  // A user without a USERFILE row has no rights.
  if (!userFound_) return false;
  unsigned char b = 0;
  // The packed bytes are read out of the file's shared buffer, so the user's row is swapped in for
  // the read and the previous contents are put back afterwards; without that, whatever record the
  // thread had in USR would be lost. A read that fails counts as no right.
  const USERFILE_Record saved = USR;
  USR = *user_;
  const bool read = readPackedBytes(USERFILE_DECL, static_cast<std::size_t>(byte), {&b, 1});
  USR = saved;
  return read && b != 0;
}

void CabinetWindowState::rebuild(bool rebuilding) {
  if (rebuilding) w_.control("?Building").text = kRebuilding;
  tree.build(currentBuildContext());
  showTree();
  // The rebuilt tree numbers its records anew, so the old owner and its list cannot be carried
  // over. With the owner blank, setButtons disables adding, changing and deleting until a record
  // is selected again.
  list.clear();
  listSelected = 0;
  owner = {};
  showList();
  setButtons();
  showPreview();
}

void CabinetWindowState::showTree() {
  rt::Control& t = w_.control("?RELTREE");
  t.rows.clear();
  for (const TreeRow& r : tree.display()) {
    rt::ListRow row;
    row.cells.push_back({r.display, r.normalFg, r.normalBg, r.selectedFg, r.selectedBg});
    row.level = r.level;
    row.icon = r.icon;
    t.rows.push_back(std::move(row));
  }
  const std::size_t selected = tree.selected();
  // The tree counts rows from 0 and the control from 1, with 0 for none. The selection is also
  // held within the rows left: if row 7 was selected and contracting leaves 5 rows, min(7, 4) + 1
  // selects the control's row 5.
  t.selected = t.rows.empty() ? 0 : static_cast<int>(std::min(selected, t.rows.size() - 1) + 1);
}

void CabinetWindowState::showList() {
  rt::Control& l = w_.control("?IMAGELIST");
  l.rows.clear();
  for (const AttachmentRow& r : list) {
    rt::ListRow row;
    row.icon = static_cast<int>(r.tagIcon);
    // The cells must keep the order of the columns in the format string set by FileCabinet: tag,
    // type, file name, what it is attached to, caption, date, full path.
    for (const std::string& text : {std::to_string(r.tagIcon), r.imageType, r.shortFileName, r.type, r.caption,
                                    dateText(r.date), r.fileName})
      row.cells.push_back({text});
    l.rows.push_back(std::move(row));
  }
  for (int c = kFirstSortColumn; c <= kLastSortColumn; ++c) {
    const std::size_t at = static_cast<std::size_t>(c - kFirstSortColumn);
    // Column numbers start at 1, while headers starts at the first sortable column. Where headers
    // has no entry for a column, its plain header is shown.
    if (static_cast<std::size_t>(c - 1) < l.columns().size())
      l.columns()[static_cast<std::size_t>(c - 1)].header = at < headers.size() ? headers[at] : std::string(plainHeader(c));
  }
  // After rows have gone, the selection falls back to the last one: 5 with 4 rows left becomes 4,
  // and an empty list gives 0.
  if (listSelected > static_cast<int>(list.size())) listSelected = static_cast<int>(list.size());
  l.selected = listSelected;
}

void CabinetWindowState::selectTreeRow(int row) {
  StoreBackViewedDocuments();
  w_.hide("?IMAGE");
  list.clear();
  listSelected = 0;
  owner = {};
  if (row > 0) tree.select(static_cast<std::size_t>(row - 1));
  // With no row selected this is one past the last row, for which record answers nullptr, so the
  // owner stays blank.
  const std::size_t at = row > 0 ? static_cast<std::size_t>(row - 1) : tree.display().size();
  const LevelRow* r = tree.record(at);
  // Any record row selects its record, with documents or not, so that a record's first document can be
  // added (or dropped) and a record keeps its place as the owner when its last one is deleted.
  if (r && !r->folder() && std::abs(tree.display()[at].level) >= 2) {
    // Both keys are copied, whichever one the kind uses; attachOne picks between them by the
    // kind's numeric flag. The level is stored without its sign, since the sign only tells whether
    // children are displayed and can change while the record stays selected.
    owner.kind = r->fileName;
    owner.numericId = r->numericId;
    owner.textId = r->stringId;
    ownerLevel_ = std::abs(tree.display()[at].level);
    ownerRecord_ = r->recordId;
    list = ownersList();
  }
  listSelected = list.empty() ? 0 : 1;
  showList();
  showPreview();
  setButtons();
}

std::vector<AttachmentRow> CabinetWindowState::ownersList() const {
  return listAttachments(owner, tree.index(), users, userFound_ ? user_->UserID.clip() : USERID.clip());
}

void CabinetWindowState::selectListRow(int row) {
  // The buttons are not set again here, because they depend on the owner and on whether the list
  // is empty, not on which row is selected.
  listSelected = row;
  showPreview();
}

void CabinetWindowState::showPreview() {
  // Everything in the preview area is hidden first, so each way out below has only to unhide what
  // it shows, and nothing of the previous row stays behind.
  for (const char* c : {"?FCIMAGE", "?IMAGE", "?REGION1", "?LOC:NOTE", "?SHADOWBOX", "?NOTEBUFFER"}) w_.hide(c);
  if (listSelected <= 0 || listSelected > static_cast<int>(list.size())) {
    w_.unhide("?FCIMAGE");
    return;
  }
  const AttachmentRow& r = list[static_cast<std::size_t>(listSelected - 1)];
  if (r.imageId != 0) {
    // The row is read again by its key, since the list may be older than the file. One that can no
    // longer be fetched shows the cabinet picture. The fetch also fills the IMG buffer that
    // photographFile works from.
    if (!fetch(IMAGES_DECL, IMG_Key::KeyRecordID, [&] { IMG.RecordID = static_cast<rt::Long>(r.imageId); })) {
      w_.unhide("?FCIMAGE");
      return;
    }
    // A type's picture, or a picture that cannot be read, is shown at its designed size; a photograph
    // at its own, fitted into the area.
    std::string picture;
    for (const TypePicture& t : kTypePictures)
      if (t.type == IMG.DocType.clip()) picture = std::string(t.picture);
    int width = kPreviewDesign.width, height = kPreviewDesign.height;
    if (picture.empty()) {
      picture = photographFile();
      const std::optional<PictureSize> size = picture.empty() ? std::nullopt : pictureFileSize(picture);
      if (size) {
        width = size->width;
        height = size->height;
      } else {
        picture = "~nophoto.gif";
      }
    }
    rt::Control& image = w_.control("?IMAGE");
    image.text = picture;
    image.pos = fitPicture(width, height, area_);
    // The region takes the picture's exact rectangle, so the clickable part is the picture as
    // fitted and not the whole area.
    w_.control("?REGION1").pos = image.pos;
    w_.unhide("?IMAGE");
    w_.unhide("?REGION1");
    return;
  }
  if (!fetch(NOTES_DECL, NOTE_Key::KeyRecordID, [&] { NOTE.RecordID = r.noteId; })) {
    w_.unhide("?FCIMAGE");
    return;
  }
  // The note at its designed size (smaller when the area is), centred; its frame 10 units around it and
  // the shadow of the frame's size 3 units to the right and below.
  rt::Control& note = w_.control("?LOC:NOTE");
  const rt::Rect designed = designedPos("?LOC:NOTE");
  // With the centre at (250, 187) and room enough, the note is 160 by 54 at (170, 160), its frame
  // 180 by 74 at (160, 150) and the shadow starts at (163, 153), all as in kLayout. If the area
  // allows a width of only 120, the note starts at x 190 and the frame is 140 wide.
  const int width = std::min(designed.width, area_.maxWidth), height = std::min(designed.height, area_.maxHeight);
  note.text = NOTE.Note.clip();
  note.pos = {area_.centreX - width / 2, area_.centreY - height / 2, width, height};
  const rt::Rect frame{note.pos.x - 10, note.pos.y - 10, width + 20, height + 20};
  w_.control("?NOTEBUFFER").pos = frame;
  w_.control("?SHADOWBOX").pos = {frame.x + 3, frame.y + 3, frame.width, frame.height};
  for (const char* c : {"?LOC:NOTE", "?NOTEBUFFER", "?SHADOWBOX"}) w_.unhide(c);
}

void CabinetWindowState::setButtons() {
  if (owner.kind.empty()) {
    for (const char* c : {"?INSERT", "?CHANGE", "?DELETE"}) w_.disable(c);
    return;
  }
  w_.enable("?INSERT");
  // A record without documents can still be given its first one, so only changing and deleting
  // wait for a row in the list.
  for (const char* c : {"?CHANGE", "?DELETE"}) list.empty() ? w_.disable(c) : w_.enable(c);
}

void CabinetWindowState::showViewButton() {
  // A value other than 0, 1 or 2 leaves the button as it was.
  const rt::Byte v = cabinetSettings().viewChange;
  if (v == 0) {
    w_.hide("?VIEW");
  } else if (v == 1 || v == 2) {
    w_.control("?VIEW").text = v == 1 ? "View Record" : "Change Record";
    w_.unhide("?VIEW");
  }
}

void FileCabinet() {
  // Declared before the window because the check boxes keep references to its fields; it must
  // outlive both the window and the manager.
  CabinetSettings shown = cabinetSettings();
  rt::Window window("File Cabinet");
  window.helpTopic = "~File_Cabinet";
  window.pos = {0, 0, kDesignedWindowWidth, kDesignedWindowHeight};
  window.add(K::Prompt, "?DatabasesHeader", "Databases");
  window.add(K::Prompt, "?AttachmentsHeader", "Attachments");
  window.add(K::Button, "?ExpandAll", "Expand All");
  window.add(K::Button, "?ContractAll", "Contract All");
  rt::Control& list = window.add(K::List, "?IMAGELIST");
  list.setFormat("12L(2)I@s1@|12L(2)I@s10@|80L(2)~Filename~@s100@|60L(2)~Attached to:~@s30@|80L(2)~Caption~@s50@|"
                 "40L(2)~Date~@d1b@|200L(2)~Path and Filename~@s240@");
  list.iconList = {"~Checkoff.ico", "~Checkon.ico", "~pdf.ico",     "~worddoc.ico",   "~xldoc.ico",  "~ppdoc.ico",
                   "~textfile.ico", "~webdoc.ico",  "~note.ico",    "~imagefile.ico", "~otherfile.ico"};
  list.alert(rt::key::Space);
  list.alert(rt::key::MouseLeft);
  list.alert(rt::key::MouseLeft2);
  list.dropIds = {"~FILE"};
  window.add(K::Button, "?VIEW", "View Record");
  window.add(K::Button, "?INSERT", "&Add");
  window.add(K::Button, "?CHANGE", "&Change");
  window.add(K::Button, "?DELETE", "&Delete");
  window.add(K::Check, "?INCLUDEINACTIVE", "Show Inactive Records").use = rt::ref(shown.includeInactive);
  window.add(K::Check, "?INCLUDETERMINATED", "Show Terminated Employees").use = rt::ref(shown.includeTerminated);
  window.add(K::Check, "?INCLUDEEMPTY", "Show Records with No Attachments").use = rt::ref(shown.includeEmpty);
  window.add(K::Check, "?INCLUDECLOSED", "Show Closed Jobs").use = rt::ref(shown.includeClosed);
  window.add(K::Button, "?Settings", "&Settings");
  window.add(K::Button, "?Close", "Close");
  window.add(K::Button, "?Help", "&Help");
  window.add(K::Image, "?IMAGE");
  window.add(K::Region, "?REGION1");
  window.add(K::Box, "?SHADOWBOX");
  window.add(K::Box, "?NOTEBUFFER");
  window.add(K::Text, "?LOC:NOTE").readOnly = true;
  window.add(K::Image, "?FCIMAGE", "~FileCabinet.gif");
  window.add(K::String, "?Building", kOpening);
  window.add(K::Button, "?EMAIL", "Send an Email|with Attachments").icon = "~email.ico";
  window.add(K::Button, "?TagUntag", "Tag/Untag");
  window.add(K::Button, "?TagAll", "Tag All");
  window.add(K::Button, "?UntagAll", "Untag All");
  rt::Control& tree = window.add(K::TreeList, "?RELTREE");
  tree.setFormat("200L(2)IT~Databases~@s40@");
  // The position in this list matters: a folder row carries icon 4, the fourth name here, and
  // treeEvent tests for that number before it lets the keys expand or contract.
  tree.iconList = {"~Fileempty.ico", "~fileattach.ico", "~fileempty.ico", "~folder.ico"};
  for (int k : {rt::key::Space, rt::key::Right, rt::key::Left, rt::key::MouseLeft2}) tree.alert(k);
  tree.dropIds = {kFromAttachmentList};

  // Runs after the last control is added, since positions are applied by looking each equate up in
  // the window.
  for (const Placed& p : kLayout) window.control(p.equate).pos = p.pos;

  CabinetWindowState state(window);
  CabinetManager manager(window, state, shown);
  // The files are registered before Run starts the window, because opening it already builds the
  // tree from them.
  for (const rt::FileDecl* f :
       {&IMAGES_DECL, &NOTES_DECL, &USERFILE_DECL, &SYSTEMS_DECL, &GLLIMITS_DECL, &APVENDOR_DECL, &ARCUST_DECL,
        &PREMP_DECL, &CMMASTER_DECL, &JCHEADER_DECL, &EQHEADER_DECL, &INMASTER_DECL, &GLMASTER_DECL, &APINV_DECL,
        &APINVB_DECL, &ARINV_DECL, &ARINVB_DECL, &ARRCPT_DECL, &ARRCPTB_DECL, &PRTIMHD_DECL, &PRTRANS_DECL})
    manager.AddFile(abc::relate(*f));
  manager.Run();
}

namespace {
// A static object, so the window is registered under its export name during static initialization,
// without a call from elsewhere in this code.
const rt::ExportRegistrar kCabinetWindowExport{"FILECABINET@F", FileCabinet, "the file cabinet window"};
}  // namespace

}  // namespace kesm2::cabinet
