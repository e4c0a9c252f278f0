// GetLogoFile: a view's logo file and where the printed report shows it.
#include "kesm2/colvane/library/get_logo_file.h"

#include <cmath>

#include "kesm2/colvane/state/report_writer_exports.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/colvane/library/definition_window.h"
#include "kesm2/frame/logo_rows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/record_edit.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

namespace {

using kesdata::IMG;
using kesdata::IMAGES_DECL;

const ReportWriterExport kGetLogoFileExport{"GETLOGOFILE@F", GetLogoFile, "Colvane: logo of a view"};
constexpr const char* kNoLogo = "NoLogo.BMP";
constexpr const char* kNoPhoto = "~nophoto.gif";

struct LogoVariables {
  rt::Str<200> PhotoFile;
  rt::Str<1> Placement;
};

// The view's logo row by type and the view's ReportID; false when there is none.
bool readLogoRow(rt::ULong reportID) { return lookUpLogoRow({kLogoImageType, reportID}) == LogoLookup::Found; }

class GetLogoFileWindow : public DefinitionWindow {
 public:
  GetLogoFileWindow(rt::Window& w, LogoVariables& v) : DefinitionWindow(w, "GetLogoFile"), v_(v) {
    // After a refused OK, the row on file (with the user's own choices kept on a save) is what the
    // dialog shows.
    row_.OnRecordOnFile([this] {
      v_.PhotoFile = rt::sub(IMG.FileName.view(), 1, 200);
      v_.Placement = rt::sub(IMG.Placement.view(), 1, 1);
      showPicture(v_.PhotoFile.blank() ? std::string(kNoLogo) : v_.PhotoFile.clip());
      Win().display();
    });
  }

  int Init() override {
    for (const rt::FileDecl* f : {&kesdata::CRHEADER_DECL, &IMAGES_DECL, &kesdata::SYSTEMS_DECL})
      if (AddFile(abc::relate(*f)) != abc::LevelBenign) {
        Dead = true;
        return abc::LevelNotify;
      }
    int level = DefinitionWindow::Init();
    if (level != abc::LevelBenign) return level;
    kesdata::readCompanyRecord();  // the company's record: its name shows in the two layouts
    const std::string mode = rw().ViewMode.clip();
    if ((mode == "C" || mode == "V") && readLogoRow(kesdata::CRH.ReportID)) {
      row_.Read();
      mods::EXTRACTIMAGEFILE();
      v_.PhotoFile = rt::sub(IMG.FileName.view(), 1, 200);
      v_.Placement = rt::sub(IMG.Placement.view(), 1, 1);
      showPicture(kesdata::PDFFILENAME.blank() ? std::string(kNoPhoto) : kesdata::PDFFILENAME.clip());
    } else {
      v_.PhotoFile = "";
      v_.Placement = "L";
      showPicture(kNoLogo);
    }
    Win().control("?PHOTOFILE").alert(rt::key::F2);
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?PHOTOFILE")) showPicture(v_.PhotoFile.blank() ? std::string(kNoLogo) : v_.PhotoFile.clip());
    else if (e.on("?LOOKUPFILE")) lookUp();
    else if (e.on("?OK")) takeOk();
    return abc::LevelBenign;
  }

  int TakeEvent() override {
    if (Event().is(rt::ev::AlertKey) && Event().on("?PHOTOFILE") && Event().keyCode == rt::key::F2) {
      lookUp();
      return abc::LevelBenign;
    }
    return DefinitionWindow::TakeEvent();
  }

 private:
  void showPicture(const std::string& file) {
    rt::Control& image = Win().control("?IMAGE1");
    image.text = file;
    if (auto size = logoPictureSize(file)) {
      auto [w, h] = FitPreview(size->first, size->second);
      image.pos.width = w;
      image.pos.height = h;
    }
  }

  // The chosen logo goes into its entry as the user's value, and only whole (a cut path would archive
  // another file); the entry shows the picture as it is accepted.
  void lookUp() {
    std::string chosen = v_.PhotoFile.clip();
    if (!rt::fileDialog("Select a Logo File", chosen, "Bitmap Files|*.bmp|All Files|*.*") || rt::clip(chosen).empty()) return;
    rt::enterChosenPath(Win(), Win().control("?PHOTOFILE"), rt::clip(chosen), "Select a Logo File");
  }

  void takeOk() {
    const std::string file = v_.PhotoFile.clip();
    if (row_.Reading()) {
      if (!saveReadRow(file)) return;
    } else {
      // The dialog read no row (a view defined for the first time): the view's row, if any, takes the
      // choice, as the view had none.
      const rt::ULong reportID = kesdata::CRH.ReportID;
      const bool found = readLogoRow(reportID);
      abc::FileManager& logos = abc::access(IMAGES_DECL);
      if (found && !file.empty()) {
        IMG.FileName = file;
        IMG.Placement = v_.Placement.clip();
        if (!written(abc::WriteStatus(logos, logos.TryUpdate(), "Saving"))) return;
        mods::STOREIMAGEFILE();
      } else if (found) {
        // The row goes first: should that fail, the archived file still belongs to a row.
        if (!written(abc::WriteStatus(logos, logos.TryDelete(), "Deleting"))) return;
        mods::REMOVEIMAGEFILE();
      } else if (!file.empty()) {
        if (!primeLogoRow({kLogoImageType, reportID}, file))
          return refuse(rt::fileErrorMessage("AutoIncrementing", IMAGES_DECL));
        IMG.Placement = v_.Placement.clip();
        if (!written(abc::WriteStatus(logos, logos.TryInsert(), "Insering"))) return;
        mods::STOREIMAGEFILE();
      }
    }
    Response = abc::RequestCompleted;
    Win().post(rt::ev::CloseWindow);
  }

  // The row the dialog read: the file and placement written over it as read, or it is deleted for a blank
  // file. False when the dialog stays: another station changed the row meanwhile (the row on file is shown,
  // with the user's choices kept on a save; the next OK writes both), deleted it (said; the next OK adds
  // the logo anew), or the write failed (said).
  bool saveReadRow(const std::string& file) {
    if (file.empty()) {
      switch (row_.Delete(false)) {
        case abc::RecordEdit::Outcome::Saved:
          mods::REMOVEIMAGEFILE();
          return true;
        case abc::RecordEdit::Outcome::Gone:
          row_.Forget();
          return true;  // already gone: nothing is left to remove
        default:
          return false;
      }
    }
    row_.PutBackRead();
    IMG.FileName = file;
    IMG.Placement = v_.Placement.clip();
    switch (row_.Save()) {
      case abc::RecordEdit::Outcome::Saved:
      case abc::RecordEdit::Outcome::Unchanged:
        mods::STOREIMAGEFILE();
        return true;
      case abc::RecordEdit::Outcome::Gone:
        row_.Forget();
        return false;
      default:
        return false;
    }
  }

  // A row that could not be written is not handed to the image store: the user sees why and the window
  // stays, so the logo can be chosen again or the window closed without a half-made logo.
  void refuse(const std::string& message) { rt::message(message); }
  // Whether the row was written; else why not is said (by the file manager, for a refusal of its own).
  bool written(const rt::Status& status) {
    if (!status.ok() && !status.said()) refuse(status.message);
    return status.ok();
  }

  LogoVariables& v_;
  abc::RecordEdit row_{IMAGES_DECL};  // the view's logo row as the dialog read it
};

void addControls(rt::Window& w, LogoVariables& v) {
  w.add(rt::ControlKind::Image, "?IMAGE1");
  const int placement = w.add(rt::ControlKind::Option, "?PLACEMENT", "Logo Placement on Report").number();
  w.control(placement).use = rt::ref(v.Placement);
  w.add(rt::ControlKind::Radio, "?PLACEMENT:RADIO1", "No Logo on Report", placement).value = "N";
  w.add(rt::ControlKind::Radio, "?PLACEMENT:RADIO2", "Center", placement).value = "C";
  w.add(rt::ControlKind::Radio, "?PLACEMENT:RADIO3", "Left", placement).value = "L";
  for (const char* eq : {"?SYS:COMPANYNAME", "?SYS:COMPANYNAME:2"}) w.add(rt::ControlKind::String, eq).use = rt::ref(kesdata::SYS.CompanyName);
  for (const char* eq : {"?CRH:REPORTTITLE", "?CRH:REPORTTITLE:2"}) w.add(rt::ControlKind::String, eq).use = rt::ref(kesdata::CRH.ReportTitle);
  w.add(rt::ControlKind::Prompt, "?PROMPT1", "Logo File Name");
  rt::Control& file = w.add(rt::ControlKind::Entry, "?PHOTOFILE");
  file.picture = "@s200";
  file.use = rt::ref(v.PhotoFile);
  w.add(rt::ControlKind::Button, "?LOOKUPFILE").icon = "Lookup.ico";
  w.add(rt::ControlKind::Prompt, "?PROMPT10",
        "NOTE: Including a bitmap logo file on your printout will slow the printing process.  The larger the bitmap file, "
        "the more time it will take to print each document.");
  w.add(rt::ControlKind::Button, "?OK", "&OK");
}

}  // namespace

std::pair<int, int> FitPreview(int width, int height) {
  double w = width, h = height;
  if (h > kPreviewSide) {
    w = w / h * kPreviewSide;
    h = kPreviewSide;
  }
  if (w > kPreviewSide) {
    h = h / w * kPreviewSide;
    w = kPreviewSide;
  }
  return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

void GetLogoFile() {
  LogoVariables v;
  rt::Window w("Colvane Report Logo");
  w.icon = "Colvane.ico";
  w.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  addControls(w, v);
  GetLogoFileWindow manager(w, v);
  manager.Run();
}

}  // namespace kesm2
