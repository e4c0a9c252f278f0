// abc::WindowManager: the window manager every window procedure derives from. Its operations, in the
// class library's slot order, are Ask, Init, Kill, Open, PrimeFields, Run, SetAlerts, TakeAccepted,
// TakeEvent, TakeFieldEvent, TakeNewSelection, TakeSelected and TakeWindowEvent.
//
// Rules kept here, as the class library has them:
// - Run = Init, then Ask unless Init failed (the window is "dead"), then Kill; it returns the response
//   (RequestCompleted 1, RequestCancelled 2), which Kill also leaves in GLOBALRESPONSE.
// - Init sets the procedure name on the error object in force, takes the request from GLOBALREQUEST and
//   clears GLOBALREQUEST and GLOBALRESPONSE, opens the update files through their relation managers, primes
//   the record of an update form, opens the window (Open restores the saved position when
//   PRESERVEWINDOWLOCATIONS is set and a settings object is in force), sets the alerts and lets the
//   components (browses) fill themselves.
// - Kill lets the components go, closes the files Init opened, saves the window position (same rule),
//   closes the window and clears the procedure name (the calling window's name, when a window called
//   this one, is in force again).
// - Ask runs the accept loop: each event goes to TakeEvent, which hands it first to the components, then
//   to TakeWindowEvent (window events) or to TakeAccepted / TakeNewSelection / TakeSelected and then
//   TakeFieldEvent (control events). A result of LevelFatal ends the loop; LevelNotify stops the event's
//   handling (on CloseWindow: the window stays open).
// - Update forms (AddUpdateFile) run by the request: InsertRecord clears the record, gives it its
//   auto-number and calls PrimeFields; OK inserts it. ChangeRecord keeps a copy of the record; OK writes
//   it over the record as the form read it (record_edit.h), Cancel puts the copy back into the buffer. An
//   OK over a record another station changed since the form read it writes nothing: the form shows the
//   record on file with the user's own changes (every field the user changed since the form opened) kept
//   on it, works out again what it shows from it (ResetFromRecord), says so in the standard warning's
//   words and names the fields both changed, which keep the user's value (record_refusal.h); its next OK
//   saves both. DeleteRecord deletes the record as read through the relation manager after the standard
//   confirmation, without showing the form (DeleteAction::Warn, the default) or from the form's OK
//   (DeleteAction::Form); a record another station changed meanwhile is not deleted but taken into the
//   buffer and shown, one it deleted is said. ViewRecord shows the form read-only; it saves nothing and
//   answers RequestCancelled. A failed save leaves the form open (the file manager has shown why); Cancel
//   of an insert gives the auto-number up. When the form had to open its file itself (the caller read the
//   record and closed the file), a change or delete first reads the record again by its primary key, so
//   that the write acts on it; the buffer keeps what the caller put there.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/records_in_forms.h"
#include "platform/classlib/window/record_edit.h"
#include "platform/classlib/window/globals.h"
#include "platform/runtime/window/window.h"

namespace abc {

class WindowManager;

// A part of a window that takes part in the window's life (browses, and any other component).
class WindowComponent {
 public:
  virtual ~WindowComponent() = default;
  virtual void Opening() {}                 // the request is known; the window is about to open
  virtual void Opened() {}                  // the window is open: fill and show
  virtual void Kill() {}                    // the window is closing
  virtual void Reset(bool /*force*/) {}     // refresh when what it depends on changed (or always)
  virtual void SetAlerts() {}
  // Sees every event first; LevelNotify: handled, the window's own operations do not see it.
  virtual int TakeEvent() { return LevelBenign; }
  virtual void Update() {}        // the window's values to their variables
  virtual void UpdateWindow() {}  // the variables' values to the window
};

enum class DeleteAction { Warn, Form };

// The insert priming of this thread: field values (by name) that the caller of an insert form hands it,
// put into the new record after it is cleared and numbered and before PrimeFields (a browse hands its
// range this way, so that a new row belongs to the list it was added from). An empty list removes it.
void SetInsertPriming(const rt::FileDecl& file, std::vector<std::pair<std::string, std::string>> values);

class WindowManager {
 public:
  WindowManager(rt::Window& window, std::string procedure);
  virtual ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // --- operations, in the class library's slot order ---
  virtual void Ask();
  virtual int Init();
  virtual int Kill();
  virtual void Open();
  virtual void PrimeFields();
  virtual int Run();
  virtual void SetAlerts();
  virtual int TakeAccepted();
  virtual int TakeEvent();
  virtual int TakeFieldEvent();
  virtual int TakeNewSelection();
  virtual int TakeSelected();
  virtual int TakeWindowEvent();

  // Run(number, request): calls the procedure given that number (SetProcedure) with GLOBALREQUEST set
  // to the request, and answers the GLOBALRESPONSE it left (RequestCancelled when there is none).
  virtual int Run(int number, int request);
  void SetProcedure(int number, std::function<void()> procedure);

  // The values an update form works out from its record (names and rates looked up beside it, totals,
  // lists read from a field of it), worked out from the record in the buffer: as the window opens, and
  // again whenever the record on file is taken into the buffer (a save refused over another station's
  // change), before it is shown and before it is saved. A form keeps no such value apart from this.
  virtual void ResetFromRecord() {}
  // A part of the form's record that no control of the window is bound to (a list kept in a field), as
  // the window names it in a refusal; "" leaves it unnamed.
  virtual std::string PartCaption(const rt::RecordPart& /*part*/) { return {}; }

  // OK of an update form (or of a plain window): saves and closes; LevelNotify when the save failed.
  virtual int TakeCompleted();
  // Cancel: undoes what the form primed and closes.
  virtual int TakeCancelled();

  void AddItem(WindowComponent& item);
  // The file an update form writes; its relation manager deletes.
  void AddUpdateFile(FileManager& file);
  // Opens a file through its relation manager for the window's life (closed by Kill).
  int AddFile(RelationManager& relation);
  // Registers a control of the update form for the field history: `field` names its field of the update
  // file. SetAlerts alerts HistoryKey on it.
  void AddHistoryField(std::string equate, std::string field);

  // Components refresh (forced or when their reset fields changed) and the window is redrawn.
  void Reset(bool force = false);
  // The window's values to their variables (components included).
  void Update();

  // The record an update form adds or changes, with the rows it writes before saving it
  // (records_in_forms.h); nullptr for a window that is no such form.
  RecordInForm* FormRecord() const { return inForm_.get(); }

  ErrorClass& Errors() const { return ErrorsInForce(); }
  rt::Window& Win() { return window_; }
  const rt::Event& Event() const { return window_.event(); }
  const std::string& Procedure() const { return procedure_; }

  int Request = 0;
  int OriginalRequest = 0;
  int Response = RequestCancelled;
  bool Dead = false;  // Init failed: Run skips Ask
  std::string OkControl;
  std::string CancelControl;
  DeleteAction DeleteAct = DeleteAction::Warn;
  FileManager* Primary = nullptr;  // the update file
  int HistoryKey = 0;              // the field history's key (0: none)

 private:
  struct HistoryField {
    std::string equate, field;
  };
  int primeUpdate();
  void restoreRecord();
  void keepHistory();                 // the record just saved, for the field history
  bool takeHistoryKey(int control);  // the history key in a control: its field put back

  rt::Window& window_;
  std::string procedure_;
  std::string callerProcedure_;
  std::vector<WindowComponent*> items_;
  std::vector<RelationManager*> opened_;
  std::map<int, std::function<void()>> procedures_;
  std::vector<unsigned char> saved_;  // the record as it was before a change
  std::vector<HistoryField> history_;
  // The record changed or deleted: as read, and as the window showed it when it opened (record_edit.h).
  std::unique_ptr<RecordEdit> edit_;
  // The record being added or changed, whose own rows the form may write before it (records_in_forms.h).
  std::unique_ptr<RecordInForm> inForm_;
  bool primedInsert_ = false;
  bool initDone_ = false;
};

}  // namespace abc
