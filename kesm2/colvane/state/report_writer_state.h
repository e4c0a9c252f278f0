// The report writer's working state: the queues its procedures hand each other (columns, sort levels,
// result rows, pick lists) and its mode and hand-over variables, one set per thread (rw()).
#pragma once
#include <span>
#include <string_view>

#include "kesm2/colvane/state/available_queue.h"
#include "kesm2/colvane/state/stored_filter_elements.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/queue/queue.h"

namespace kesm2 {

// A field shown in a list with colours of its own: the value, then its normal foreground, normal
// background, selected foreground and selected background (-1 = the list's own colour).
#define KESM2_COLOURED(X, kind, name, width) \
  X(kind, name, width, 0, 0)                 \
  X(LONG, name##_NFG, 0, 0, 0)               \
  X(LONG, name##_NBG, 0, 0, 0)               \
  X(LONG, name##_SFG, 0, 0, 0)               \
  X(LONG, name##_SBG, 0, 0, 0)

// UQAVSort holds a copy of AVSort, which is a ULONG (a catalogue can number more than 255 rows), so it
// is a ULONG too: a BYTE would cut the position of a late row and put the field back in the wrong place.
#define KESM2_USEDQUEUE_FIELDS(X)                  \
  KESM2_COLOURED(X, STRING, UQColumnName, 30)      \
  X(ULONG, UQAVSort, 0, 0, 0)                      \
  X(STRING, UQFieldName, 30, 0, 0)                 \
  X(BYTE, UQOrder, 0, 0, 0)                        \
  X(STRING, UQFormula, 700, 0, 0)                  \
  X(STRING, UQPicture, 12, 0, 0)                   \
  X(STRING, UQJustification, 8, 0, 0)              \
  X(BYTE, UQDecimalPlaces, 0, 0, 0)                \
  X(STRING, UQTrueFalseType, 10, 0, 0)             \
  X(ULONG, UQWidth, 0, 0, 0)                       \
  X(STRING, UQUserPicture, 12, 0, 0)               \
  X(STRING, UQCase, 5, 0, 0)                       \
  X(BYTE, UQTotal, 0, 0, 0)                        \
  X(BYTE, DataQPointer, 0, 0, 0)                   \
  X(STRING, UQRFormula, 2000, 0, 0)                \
  X(STRING, UQRunning, 30, 0, 0)                   \
  X(STRING, UQUserDef, 30, 0, 0)                   \
  X(BYTE, UQPageFeed, 0, 0, 0)

#define KESM2_SORTQUEUE_FIELDS(X)              \
  KESM2_COLOURED(X, STRING, SQSign, 1)         \
  KESM2_COLOURED(X, STRING, SQFieldName, 30)   \
  KESM2_COLOURED(X, STRING, SQHeading, 1)      \
  KESM2_COLOURED(X, STRING, SQSubtotal, 1)     \
  KESM2_COLOURED(X, STRING, SQPageFeed, 1)     \
  X(BYTE, SQSort, 0, 0, 0)

#define KESM2_SORTAVAILABLEQUEUE_FIELDS(X) KESM2_COLOURED(X, STRING, SAFieldName, 30)

// Result rows. Slot n (1-20 text, 21-40 numbers) is the five fields from field 5n-4; DQTerminator is
// field 201 and DQMemo field 206. Every text slot is 100 characters wide, the twelfth too: a narrower
// twelfth slot would silently cut the values of a view's twelfth text column.
#define KESM2_DQ_TEXT(X, n) KESM2_COLOURED(X, STRING, DQ##n, 100)
#define KESM2_DQ_REAL(X, n) KESM2_COLOURED(X, REAL, DQ##n, 0)
#define KESM2_DATAQUEUE_FIELDS(X)                                                                     \
  KESM2_DQ_TEXT(X, 1) KESM2_DQ_TEXT(X, 2) KESM2_DQ_TEXT(X, 3) KESM2_DQ_TEXT(X, 4) KESM2_DQ_TEXT(X, 5)      \
  KESM2_DQ_TEXT(X, 6) KESM2_DQ_TEXT(X, 7) KESM2_DQ_TEXT(X, 8) KESM2_DQ_TEXT(X, 9) KESM2_DQ_TEXT(X, 10)     \
  KESM2_DQ_TEXT(X, 11) KESM2_DQ_TEXT(X, 12) KESM2_DQ_TEXT(X, 13) KESM2_DQ_TEXT(X, 14)                    \
  KESM2_DQ_TEXT(X, 15) KESM2_DQ_TEXT(X, 16) KESM2_DQ_TEXT(X, 17) KESM2_DQ_TEXT(X, 18)                    \
  KESM2_DQ_TEXT(X, 19) KESM2_DQ_TEXT(X, 20)                                                          \
  KESM2_DQ_REAL(X, 21) KESM2_DQ_REAL(X, 22) KESM2_DQ_REAL(X, 23) KESM2_DQ_REAL(X, 24)                    \
  KESM2_DQ_REAL(X, 25) KESM2_DQ_REAL(X, 26) KESM2_DQ_REAL(X, 27) KESM2_DQ_REAL(X, 28)                    \
  KESM2_DQ_REAL(X, 29) KESM2_DQ_REAL(X, 30) KESM2_DQ_REAL(X, 31) KESM2_DQ_REAL(X, 32)                    \
  KESM2_DQ_REAL(X, 33) KESM2_DQ_REAL(X, 34) KESM2_DQ_REAL(X, 35) KESM2_DQ_REAL(X, 36)                    \
  KESM2_DQ_REAL(X, 37) KESM2_DQ_REAL(X, 38) KESM2_DQ_REAL(X, 39) KESM2_DQ_REAL(X, 40)                    \
  KESM2_COLOURED(X, STRING, DQTerminator, 1)                                                         \
  KESM2_COLOURED(X, STRING, DQMemo, 300)                                                             \
  X(STRING, DQRecordID, 30, 0, 0)                                                                    \
  X(ULONG, DQNaturalOrder, 0, 0, 0)                                                                  \
  X(BYTE, DQPageFeed, 0, 0, 0)

// Name lists of the project-document registers, each kept sorted by its one field.
#define KESM2_INSPECTORQUEUE_FIELDS(X) X(STRING, QInspector, 50, 0, 0)
#define KESM2_USERNAMEQUEUE_FIELDS(X) X(STRING, QUserName, 50, 0, 0)
#define KESM2_CONTACTQUEUE_FIELDS(X) X(STRING, CQCaller, 50, 0, 0)

// Lists of the definition dialogs.
#define KESM2_FIELDQUEUE_FIELDS(X)       \
  KESM2_COLOURED(X, STRING, FQName, 30)  \
  X(STRING, FQPicture, 12, 0, 0)
#define KESM2_OPERATORQUEUE_FIELDS(X) X(STRING, XFQName, 30, 0, 0)
#define KESM2_CONSTANTQUEUE_FIELDS(X)    \
  KESM2_COLOURED(X, STRING, CQName, 20)  \
  X(STRING, CQDescription, 50, 0, 0)
#define KESM2_FUNCTIONQUEUE_FIELDS(X)    \
  KESM2_COLOURED(X, STRING, FNQName, 20) \
  X(STRING, FNQDescription, 50, 0, 0)

RT_RECORD(UsedQueueRecord, KESM2_USEDQUEUE_FIELDS);
RT_RECORD(SortQueueRecord, KESM2_SORTQUEUE_FIELDS);
RT_RECORD(SortAvailableQueueRecord, KESM2_SORTAVAILABLEQUEUE_FIELDS);
RT_RECORD(DataQueueRecord, KESM2_DATAQUEUE_FIELDS);
RT_RECORD(InspectorQueueRecord, KESM2_INSPECTORQUEUE_FIELDS);
RT_RECORD(UserNameQueueRecord, KESM2_USERNAMEQUEUE_FIELDS);
RT_RECORD(ContactQueueRecord, KESM2_CONTACTQUEUE_FIELDS);
RT_RECORD(FieldQueueRecord, KESM2_FIELDQUEUE_FIELDS);
RT_RECORD(OperatorQueueRecord, KESM2_OPERATORQUEUE_FIELDS);
RT_RECORD(ConstantQueueRecord, KESM2_CONSTANTQUEUE_FIELDS);
RT_RECORD(FunctionQueueRecord, KESM2_FUNCTIONQUEUE_FIELDS);

// The DataQPointer of the memo column, and the field number (1-based) that shows slot n in a list.
inline constexpr int kMemoSlot = 42;
inline constexpr int dataQueueFieldOfSlot(int slot) { return 5 * slot - 4; }

// Values shared by the view import and its prompt ImportWarning.
struct ImportPromptVariables {
  rt::Byte Replace = 0;        // MOD:Replace: 1 replace the existing view, 2 import under a new title, 0 cancelled
  rt::Str<40> ReportTitle;     // MOD:ReportTitle: the imported title; the new title when Replace is 2
};

// The report writer's state of one thread. The original kept these queues and variables once for the
// whole process, so two report-writer windows on two threads worked on the same rows; here each thread
// has its own set, so two windows never mix each other's rows (rw() gives this thread's).
class ReportWriterState {
 public:
  ReportWriterState();
  ReportWriterState(const ReportWriterState&) = delete;
  ReportWriterState& operator=(const ReportWriterState&) = delete;

  // The load step's values: every queue empty, every queue buffer cleared (strings blank, numbers 0)
  // with its colour fields -1; strings blank, numbers 0, one-character modes a space.
  void initialise();
  // The unload step: frees the eight shared queues in the order of freeOrder(), then the dialog lists.
  void freeAll();
  // The eight shared queues in the order the unload step frees them.
  static std::span<const std::string_view> freeOrder();
  // A queue of this state by name ("UsedQueue", "AvailableQueue" ...); nullptr when none.
  rt::QueueBase* queue(std::string_view name);

  // Shared queues.
  rt::Queue<UsedQueueRecord> UsedQueue{"UsedQueue"};
  rt::Queue<SortQueueRecord> SortQueue{"SortQueue"};
  rt::Queue<SortAvailableQueueRecord> SortAvailableQueue{"SortAvailableQueue"};
  AvailableQueueType& AvailableQueue;  // the field catalogue's queue of this thread
  rt::PackedQueue<DataQueueRecord> DataQueue{"DataQueue"};  // wide rows, mostly blank: kept packed
  rt::Queue<InspectorQueueRecord> InspectorQueue{"InspectorQueue"};
  rt::Queue<UserNameQueueRecord> UserNameQueue{"UserNameQueue"};
  rt::Queue<ContactQueueRecord> ContactQueue{"ContactQueue"};

  // Lists of the definition dialogs.
  rt::Queue<FieldQueueRecord> FieldQueue{"FieldQueue"};
  rt::Queue<OperatorQueueRecord> OperatorQueue{"OperatorQueue"};
  rt::Queue<ConstantQueueRecord> ConstantQueue{"ConstantQueue"};
  rt::Queue<FunctionQueueRecord> FunctionQueue{"FunctionQueue"};

  // Mode variables and strings.
  rt::Str<1> ViewMode;          // "V" show, "I" new view, "C" change; the setup windows' "I", "C", "O"
  rt::Str<1> SelectFieldsMode;  // "I" until a new view has its defaults, else "C"
  rt::Str<40> LocalReportTitle;
  rt::Str<2000> LocalFilter;    // the filter as the user wrote it, in braced display names
  // The filter elements of the view the filter was last built for, as read then (filter_elements.h): what
  // the definition window's element list shows.
  SharedFilterElements FilterElementsRead = noFilterElements();
  rt::Str<2000> WorkingFilter;  // its translated form, evaluated on each record
  rt::Str<1> EmailExportFlag;   // "D" when an exported file is to be mailed
  rt::Str<50> PickedName;       // the name chosen in a name pick list
  rt::Str<50> TempVendorName;   // the current payment's co-payee, bound as "TempVendorName"

  // Hand-over variables of the definition dialogs.
  rt::Str<1> FormulaMode;       // "I" new calculated column, "C" change the highlighted one
  rt::Str<1> RunningTotalMode;  // "I" new running total, "C" change the highlighted one
  rt::Byte DialogCompleted = 0;
  rt::Str<50> InsertText;
  rt::UShort EditCursor = 0;
  rt::UShort EditSelectionEnd = 0;
  rt::Byte FirstFilterElement = 0;
  rt::Byte DefinitionChanged = 0;
  rt::Byte DefinitionAccepted = 0;
  rt::Byte DefinitionResult = 0;
  rt::Byte PresetDefinitionChanged = 0;
  rt::Str<50>& ReportTypeName;  // the catalogue's: the report type it was last built for

  // The view import's prompt values and the report type read from the imported file.
  ImportPromptVariables MOD;
  rt::Str<30> ImportReportType;
};

// This thread's report-writer state, created with the load step's values on first use.
ReportWriterState& rw();

// Clears a queue's record buffer as the procedures do that say so: strings blank, numbers 0, and every
// colour field (a LONG whose name ends in _NFG, _NBG, _SFG or _SBG) -1.
void clearQueueBuffer(rt::QueueBase& queue);
// Sets the colour fields of a queue's record buffer to -1, leaving the other fields.
void resetQueueColours(rt::QueueBase& queue);

}  // namespace kesm2
