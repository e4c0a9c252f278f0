// The window manager's life (Init, Run, Kill) and its accept loop.
#include "platform/classlib/window/windowmanager.h"

#include <algorithm>

#include "platform/classlib/window/iniclass.h"
#include "platform/classlib/window/windowerrors.h"

namespace abc {

namespace {

// Open and Kill both ask this, so a position is fetched and saved under the same two conditions;
// the null test also guards their use of the settings object.
bool keepWindowPlaces() { return PRESERVEWINDOWLOCATIONS != 0 && GlobalINIClass() != nullptr; }

}  // namespace

WindowManager::WindowManager(rt::Window& window, std::string procedure)
    : window_(window), procedure_(std::move(procedure)) {}

WindowManager::~WindowManager() = default;

void WindowManager::Ask() {
  if (Dead) return;
  while (auto e = window_.accept()) {
    int level = TakeEvent();
    if (level == LevelFatal) break;
    if (level == LevelNotify && e->is(rt::ev::CloseWindow)) window_.cancelClose();
  }
}

int WindowManager::Init() {
  // Done first, because a delete request can ask its confirmation inside primeUpdate, before this
  // procedure's window opens.
  RouteDeleteConfirmation();
  callerProcedure_ = Errors().ProcedureName();
  Errors().SetProcedureName(procedure_);
  // The request is copied before GLOBALREQUEST is cleared, so a procedure called later cannot take
  // this window's request for its own. Response starts as cancelled, which stays the answer unless
  // something completes the request.
  Request = GLOBALREQUEST;
  OriginalRequest = Request;
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  Response = RequestCancelled;
  // Set before the steps that can fail, because Kill does nothing without it: an Init that returns
  // early still gets its opened files closed and the caller's procedure name put back.
  initDone_ = true;
  if (Primary) {
    if (!Primary->Errors()) Primary->SetErrors(&Errors());
    if (AddFile(relate(Primary->File())) != LevelBenign) {
      Dead = true;
      return LevelNotify;
    }
    if (primeUpdate() != LevelBenign) {
      Dead = true;
      return LevelNotify;
    }
    if (Dead) return LevelBenign;  // a delete without a form: done, no window
  }
  for (WindowComponent* item : items_) item->Opening();
  Open();
  SetAlerts();
  for (WindowComponent* item : items_) item->Opened();
  if (Primary) {
    ResetFromRecord();
    window_.display();
    // What the window filled in as it opened is not the user's change.
    if (Request == ChangeRecord) edit_->Opened();
  }
  return LevelBenign;
}

// A second call returns at the first test, so the files are not closed twice and a GLOBALRESPONSE
// set since is not overwritten.
int WindowManager::Kill() {
  if (!initDone_) return LevelBenign;
  initDone_ = false;
  for (WindowComponent* item : items_) item->Kill();
  if (Response != RequestCompleted) restoreRecord();
  // The rows the form wrote for a record it never saved go with the form.
  inForm_.reset();
  // Files close in the reverse of the order AddFile opened them, after the record has been
  // restored.
  for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) (*it)->Close();
  opened_.clear();
  // Saved while the window is still open. After a delete without a form no window was opened, and
  // the stored position is left alone.
  if (window_.isOpen() && keepWindowPlaces()) GlobalINIClass()->Update(procedure_, window_);
  window_.close();
  // This procedure's name goes; a calling window's name (none for the first window) is in force again.
  Errors().SetProcedureName(callerProcedure_);
  GLOBALRESPONSE = static_cast<rt::Byte>(Response);
  return LevelBenign;
}

void WindowManager::Open() {
  if (keepWindowPlaces()) GlobalINIClass()->Fetch(procedure_, window_);
  if (Request == ViewRecord)
    for (const auto& c : window_.controls())
      if (c->isEntryLike() || c->kind() == rt::ControlKind::Check) c->readOnly = true;
  window_.open();
}

void WindowManager::PrimeFields() {}

int WindowManager::Run() {
  // A delete finished without a form returns LevelBenign with Dead set, so both are tested. Kill
  // runs in either case, and Response is read after it.
  if (Init() == LevelBenign && !Dead) Ask();
  Kill();
  return Response;
}

void WindowManager::SetAlerts() {
  if (HistoryKey)
    for (const HistoryField& h : history_)
      if (rt::Control* c = window_.find(h.equate)) c->alert(HistoryKey);
  for (WindowComponent* item : items_) item->SetAlerts();
}

int WindowManager::TakeAccepted() {
  const rt::Event& e = Event();
  if (!OkControl.empty() && e.on(OkControl)) return TakeCompleted();
  if (!CancelControl.empty() && e.on(CancelControl)) return TakeCancelled();
  return LevelBenign;
}

int WindowManager::TakeEvent() {
  // The first component to answer anything but LevelBenign ends the handling, so the order of the
  // AddItem calls decides which one sees an event first.
  for (WindowComponent* item : items_) {
    int level = item->TakeEvent();
    if (level != LevelBenign) return level;
  }
  const rt::Event& e = Event();
  if (e.control == 0) return TakeWindowEvent();
  // When takeHistoryKey answers false the key goes on: the switch has no case for it, and
  // TakeFieldEvent gets it.
  if (e.is(rt::ev::AlertKey) && HistoryKey && e.keyCode == HistoryKey && takeHistoryKey(e.control)) return LevelBenign;
  int level = LevelBenign;
  switch (e.code) {
    case rt::ev::Accepted:
      level = TakeAccepted();
      break;
    case rt::ev::NewSelection:
      level = TakeNewSelection();
      break;
    case rt::ev::Selected:
      level = TakeSelected();
      break;
    default:
      break;
  }
  if (level != LevelBenign) return level;
  return TakeFieldEvent();
}

int WindowManager::TakeFieldEvent() { return LevelBenign; }
int WindowManager::TakeNewSelection() { return LevelBenign; }
int WindowManager::TakeSelected() { return LevelBenign; }

int WindowManager::TakeWindowEvent() {
  if (Event().is(rt::ev::GainFocus)) Reset(true);
  return LevelBenign;
}

int WindowManager::Run(int number, int request) {
  auto it = procedures_.find(number);
  if (it == procedures_.end()) return RequestCancelled;
  // The components' values reach their variables before the call, so the called procedure can work
  // from them. The response is cleared so that a procedure which leaves none counts as cancelled:
  // 0 and 2 both answer 2, 1 answers 1.
  Update();
  GLOBALREQUEST = static_cast<rt::Byte>(request);
  GLOBALRESPONSE = 0;
  it->second();
  int response = GLOBALRESPONSE;
  // The called window has cleared the procedure name; this window is the one in front again.
  Errors().SetProcedureName(procedure_);
  return response == RequestCompleted ? RequestCompleted : RequestCancelled;
}

void WindowManager::SetProcedure(int number, std::function<void()> procedure) { procedures_[number] = std::move(procedure); }

void WindowManager::AddItem(WindowComponent& item) {
  if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
}

// Has to be called before Init, which opens and primes the file only when Primary is set.
void WindowManager::AddUpdateFile(FileManager& file) {
  Primary = &file;
  edit_ = std::make_unique<RecordEdit>(file.File());
  // The record on file taken in after a refused save: worked out again and shown.
  edit_->OnRecordOnFile([this] {
    if (!window_.isOpen()) return;
    ResetFromRecord();
    Reset(true);
  });
  edit_->SetPartNamer([this](const rt::RecordPart& part) { return PartCaption(part); });
}

int WindowManager::AddFile(RelationManager& relation) {
  if (relation.Me().Errors() == nullptr) relation.Me().SetErrors(&Errors());
  int level = relation.Open();
  // A relation that failed to open is not listed, so Kill closes just what was opened here.
  if (level == LevelBenign) opened_.push_back(&relation);
  return level;
}

void WindowManager::Reset(bool force) {
  for (WindowComponent* item : items_) item->Reset(force);
  window_.display();
}

void WindowManager::Update() {
  for (WindowComponent* item : items_) item->Update();
}

}  // namespace abc
