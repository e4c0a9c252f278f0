// The report writer's per-thread state: queue layouts, the load step's values and the unload step.
#include "kesm2/colvane/state/report_writer_state.h"

#include <array>

#include "platform/runtime/queue/queue_registry.h"

namespace kesm2 {

// Gives the queue records their layouts and holds one ReportWriterState per thread, handed out by
// rw(). Two name lists drive the bulk work: the constructor registers queues from them,
// initialise() empties them and freeAll() frees them, each turning a name into a queue through
// queue(). Colour fields are recognised by name and type from a queue's layout, so a record that
// gains a coloured field needs no change here. A queue added to the state has to be entered both
// in queue() and in one of the lists to take part.
RT_RECORD_LAYOUT(UsedQueueRecord, KESM2_USEDQUEUE_FIELDS)
RT_RECORD_LAYOUT(SortQueueRecord, KESM2_SORTQUEUE_FIELDS)
RT_RECORD_LAYOUT(SortAvailableQueueRecord, KESM2_SORTAVAILABLEQUEUE_FIELDS)
RT_RECORD_LAYOUT(DataQueueRecord, KESM2_DATAQUEUE_FIELDS)
RT_RECORD_LAYOUT(InspectorQueueRecord, KESM2_INSPECTORQUEUE_FIELDS)
RT_RECORD_LAYOUT(UserNameQueueRecord, KESM2_USERNAMEQUEUE_FIELDS)
RT_RECORD_LAYOUT(ContactQueueRecord, KESM2_CONTACTQUEUE_FIELDS)
RT_RECORD_LAYOUT(FieldQueueRecord, KESM2_FIELDQUEUE_FIELDS)
RT_RECORD_LAYOUT(OperatorQueueRecord, KESM2_OPERATORQUEUE_FIELDS)
RT_RECORD_LAYOUT(ConstantQueueRecord, KESM2_CONSTANTQUEUE_FIELDS)
RT_RECORD_LAYOUT(FunctionQueueRecord, KESM2_FUNCTIONQUEUE_FIELDS)

namespace {

// The unload step frees these, in this order; the dialog lists follow them.
constexpr std::string_view kFreeOrder[] = {
    "UsedQueue", "DataQueue", "SortQueue", "InspectorQueue",
    "UserNameQueue", "ContactQueue", "AvailableQueue", "SortAvailableQueue",
};
constexpr std::string_view kDialogLists[] = {"FieldQueue", "OperatorQueue", "ConstantQueue", "FunctionQueue"};

constexpr std::string_view kColourEndings[] = {"_NFG", "_NBG", "_SFG", "_SBG"};

// The length test also rejects a name that is nothing but an ending. DQ1_NBG, a LONG, ends in _NBG
// and passes; DQ1 itself does not.
bool isColourField(const rt::FieldInfo& f) {
  if (f.type != rt::TypeCode::LONG || f.name.size() <= 4) return false;
  std::string_view ending = f.name.substr(f.name.size() - 4);
  for (std::string_view e : kColourEndings)
    if (ending == e) return true;
  return false;
}

}  // namespace

void resetQueueColours(rt::QueueBase& queue) {
  for (const rt::FieldInfo& f : queue.layout().fields())
    if (isColourField(f)) queue.bufferField(f.name).setNumber(-1);
}

// The order matters: clearing sets the colour fields to 0 along with the other numbers, and only
// then can they be put back to -1.
void clearQueueBuffer(rt::QueueBase& queue) {
  queue.clearBuffer();
  resetQueueColours(queue);
}

// AvailableQueue and ReportTypeName are references to this thread's catalogue objects, not copies.
// The loop passes over AvailableQueue, which this state does not own. initialise() comes last,
// once all members exist.
ReportWriterState::ReportWriterState()
    : AvailableQueue(kesm2::AvailableQueue), ReportTypeName(kesm2::ReportTypeName) {
  for (std::string_view name : kFreeOrder)
    if (name != "AvailableQueue") rt::registerQueue(name, queue(name));
  for (std::string_view name : kDialogLists) rt::registerQueue(name, queue(name));
  initialise();
}

std::span<const std::string_view> ReportWriterState::freeOrder() { return kFreeOrder; }

// Names match exactly, case included. The callers here use the result without a null test, so each
// name in the two lists must also be a queue's own name.
rt::QueueBase* ReportWriterState::queue(std::string_view name) {
  rt::QueueBase* all[] = {&UsedQueue,     &SortQueue,      &SortAvailableQueue, &AvailableQueue,
                          &DataQueue,     &InspectorQueue, &UserNameQueue,      &ContactQueue,
                          &FieldQueue,    &OperatorQueue,  &ConstantQueue,      &FunctionQueue};
  for (rt::QueueBase* q : all)
    if (q->name() == name) return q;
  return nullptr;
}

void ReportWriterState::initialise() {
  for (std::string_view name : kFreeOrder) {
    rt::QueueBase* q = queue(name);
    q->free();
    clearQueueBuffer(*q);
  }
  for (std::string_view name : kDialogLists) {
    rt::QueueBase* q = queue(name);
    q->free();
    clearQueueBuffer(*q);
  }
  ViewMode.clear();
  SelectFieldsMode.clear();
  LocalReportTitle.clear();
  LocalFilter.clear();
  WorkingFilter.clear();
  EmailExportFlag.clear();
  PickedName.clear();
  TempVendorName.clear();
  FormulaMode.clear();
  RunningTotalMode.clear();
  DialogCompleted = 0;
  InsertText.clear();
  EditCursor = 0;
  EditSelectionEnd = 0;
  FirstFilterElement = 0;
  DefinitionChanged = 0;
  DefinitionAccepted = 0;
  DefinitionResult = 0;
  PresetDefinitionChanged = 0;
  // Cleared together with AvailableQueue above, so the name never claims a catalogue whose rows
  // are gone.
  ReportTypeName.clear();
  MOD = ImportPromptVariables{};
  ImportReportType.clear();
}

// Drops the rows only; unlike initialise(), it resets no mode variables and no colour fields.
void ReportWriterState::freeAll() {
  for (std::string_view name : kFreeOrder) queue(name)->free();
  for (std::string_view name : kDialogLists) queue(name)->free();
}

ReportWriterState& rw() {
  // The first call on a thread runs the constructor, which empties that thread's AvailableQueue
  // too, so rw() has to come before the catalogue is filled.
  thread_local ReportWriterState state;
  return state;
}

}  // namespace kesm2
