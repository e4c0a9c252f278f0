// The report writer's per-thread state: load-time values, queue layouts, the unload step's frees and the
// separation of threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/runtime/queue/queue_registry.h"

namespace kesm2 {
namespace {

// Checks the state that rw() gives each thread: its load values, what initialise and freeAll undo,
// and the layouts of its queue records. The state tests share two helpers: dirty fills the queues
// and variables, and expectLoadValues asserts the values of an unused state. They work on threads
// started for the purpose, so each begins with a new state and leaves the main thread's alone.
// Both helpers reach the queues by these names through queue(), so a queue missing from the list
// goes unchecked by them.
const char* const kAllQueues[] = {"UsedQueue",     "SortQueue",      "SortAvailableQueue", "AvailableQueue",
                                  "DataQueue",     "InspectorQueue", "UserNameQueue",      "ContactQueue",
                                  "FieldQueue",    "OperatorQueue",  "ConstantQueue",      "FunctionQueue"};

// The size test must come first: for a shorter s the subtraction would wrap and substr would
// throw.
bool endsWith(std::string_view s, std::string_view e) { return s.size() >= e.size() && s.substr(s.size() - e.size()) == e; }
bool isColour(const rt::FieldInfo& f) {
  return endsWith(f.name, "_NFG") || endsWith(f.name, "_NBG") || endsWith(f.name, "_SFG") || endsWith(f.name, "_SBG");
}

// Every field of the queue's buffer as the load step leaves it: colour fields -1, other numbers 0,
// strings blank. Returns the fields that are not.
std::vector<std::string> fieldsNotAtLoadValue(rt::QueueBase& q) {
  // Entries read Queue.Field=value, so comparing the list with an empty one prints each wrong
  // field and what it holds.
  std::vector<std::string> wrong;
  for (const rt::FieldInfo& f : q.layout().fields()) {
    rt::FieldRef r = q.bufferField(f.name);
    bool ok;
    // Text is held at full width, so a blank field of width 100 must give 100 spaces, not an empty
    // string. The number types share one comparison as real values.
    if (r.isText())
      ok = r.text() == std::string(static_cast<std::size_t>(f.width), ' ');
    else
      ok = r.real() == (isColour(f) ? -1.0 : 0.0);
    if (!ok) wrong.push_back(q.name() + "." + std::string(f.name) + "=" + r.text());
  }
  return wrong;
}

// Puts one row into every queue and scribbles over every buffer and variable.
void dirty(ReportWriterState& s) {
  for (const char* name : kAllQueues) {
    rt::QueueBase* q = s.queue(name);
    // "7" suits text and number fields alike and differs from blank, 0 and -1, so no field can
    // pass as untouched.
    for (const rt::FieldInfo& f : q->layout().fields()) q->bufferField(f.name).setText("7");
    q->add();
  }
  // A variable's reset is proved only when it is set here and also checked in expectLoadValues.
  s.ViewMode = "V";
  s.SelectFieldsMode = "C";
  s.LocalFilter = "{Job Number} = '1'";
  s.WorkingFilter = "JCH:JobNumber = '1'";
  s.DefinitionResult = 2;
  s.EditCursor = 14;
  s.MOD.Replace = 2;
  s.MOD.ReportTitle = "Jobs";
  s.ReportTypeName = "Job Listing";
}

void expectLoadValues(ReportWriterState& s) {
  for (const char* name : kAllQueues) {
    rt::QueueBase* q = s.queue(name);
    // The ASSERT returns from this helper before a null queue is used; the calling test itself
    // goes on.
    ASSERT_NE(q, nullptr) << name;
    EXPECT_EQ(q->records(), 0u) << name;
    EXPECT_EQ(fieldsNotAtLoadValue(*q), std::vector<std::string>{}) << name;
  }
  EXPECT_EQ(s.ViewMode.view(), " ");
  EXPECT_EQ(s.SelectFieldsMode.view(), " ");
  EXPECT_EQ(s.FormulaMode.view(), " ");
  EXPECT_EQ(s.RunningTotalMode.view(), " ");
  EXPECT_EQ(s.EmailExportFlag.view(), " ");
  EXPECT_TRUE(s.LocalFilter.blank() && s.WorkingFilter.blank() && s.LocalReportTitle.blank());
  EXPECT_TRUE(s.PickedName.blank() && s.TempVendorName.blank() && s.InsertText.blank());
  // After dirty this sum would be 2 + 14 = 16, from DefinitionResult and EditCursor.
  EXPECT_EQ(s.DefinitionResult + s.DefinitionAccepted + s.PresetDefinitionChanged + s.DefinitionChanged +
                s.DialogCompleted + s.FirstFilterElement + s.EditCursor + s.EditSelectionEnd,
            0);
  EXPECT_EQ(s.MOD.Replace, 0);
  EXPECT_TRUE(s.MOD.ReportTitle.blank() && s.ImportReportType.blank() && s.ReportTypeName.blank());
}

TEST(ReportWriterState, ANewThreadStartsWithTheLoadValues) {
  std::thread([] { expectLoadValues(rw()); }).join();
}

TEST(ReportWriterState, InitialiseRestoresTheLoadValuesAfterUse) {
  std::thread([] {
    dirty(rw());
    ASSERT_EQ(rw().DataQueue.records(), 1u);
    rw().initialise();
    expectLoadValues(rw());
  }).join();
}

TEST(ReportWriterState, FreeAllEmptiesEveryQueueInTheUnloadOrderAndKeepsTheBuffers) {
  EXPECT_EQ(std::vector<std::string_view>(ReportWriterState::freeOrder().begin(), ReportWriterState::freeOrder().end()),
            (std::vector<std::string_view>{"UsedQueue", "DataQueue", "SortQueue", "InspectorQueue", "UserNameQueue",
                                           "ContactQueue", "AvailableQueue", "SortAvailableQueue"}));
  std::thread([] {
    ReportWriterState& s = rw();
    dirty(s);
    s.freeAll();
    // The unload order names eight queues, yet all twelve must be empty: freeAll also has to cover
    // FieldQueue, OperatorQueue, ConstantQueue and FunctionQueue.
    for (const char* name : kAllQueues) EXPECT_EQ(s.queue(name)->records(), 0u) << name;
    EXPECT_EQ(s.UsedQueue.buf.UQColumnName, "7");  // FREE leaves the buffer
    EXPECT_EQ(s.LocalFilter, "{Job Number} = '1'");
  }).join();
}

TEST(ReportWriterState, EachThreadHasItsOwnQueuesAndVariables) {
  ReportWriterState* first = nullptr;
  ReportWriterState* second = nullptr;
  std::thread a([&] {
    first = &rw();
    rw().DataQueue.buf.DQ1 = "thread one";
    rw().DataQueue.add();
    rw().AvailableQueue.add();
    rw().ViewMode = "I";
    // Runs inside the first thread, so both states exist at once; had the first thread ended, its
    // address could be used again and comparing the pointers would prove nothing.
    std::thread b([&] {
      second = &rw();
      EXPECT_EQ(rw().DataQueue.records(), 0u);
      EXPECT_EQ(rw().AvailableQueue.records(), 0u);
      EXPECT_EQ(rw().ViewMode.view(), " ");
      rw().ViewMode = "V";
    });
    b.join();
    EXPECT_EQ(rw().DataQueue.records(), 1u);
    EXPECT_EQ(rw().ViewMode.view(), "I");
    // The state's AvailableQueue is the catalogue's queue of the same thread.
    EXPECT_EQ(&rw().AvailableQueue, &AvailableQueue);
    EXPECT_EQ(rw().AvailableQueue.records(), 1u);
  });
  a.join();
  EXPECT_NE(first, second);
}

TEST(ReportWriterState, QueuesAreRegisteredByNameOnTheirThread) {
  std::thread([] {
    // Called for its effect: the thread's state must exist before its queues can be found by name.
    rw();
    for (const char* name : kAllQueues) {
      if (std::string_view(name) == "AvailableQueue") continue;  // registered by the catalogue
      EXPECT_EQ(rt::findQueue(name), rw().queue(name)) << name;
    }
  }).join();
}

TEST(DataQueueLayout, SlotNIsFieldFiveNMinusFourFollowedByItsFourColours) {
  const auto& fields = DataQueueRecord::layout().fields();
  for (int slot = 1; slot <= 40; ++slot) {
    const std::string name = "DQ" + std::to_string(slot);
    const int index = DataQueueRecord::layout().indexOf(name);
    // indexOf counts from 0, the slot's field number from 1. With a value and four colours per
    // slot, slot 2 is field 5 * 2 - 4 = 6 and slot 40 is field 196. It is an ASSERT because the
    // index is used to read the fields below.
    ASSERT_EQ(index + 1, dataQueueFieldOfSlot(slot)) << name;
    if (slot <= 20) {
      EXPECT_EQ(fields[index].type, rt::TypeCode::STRING) << name;
      EXPECT_EQ(fields[index].width, 100) << name;  // the twelfth slot included
    } else {
      EXPECT_EQ(fields[index].type, rt::TypeCode::REAL) << name;
    }
    const char* endings[] = {"_NFG", "_NBG", "_SFG", "_SBG"};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(fields[index + 1 + k].name, name + endings[k]);
      EXPECT_EQ(fields[index + 1 + k].type, rt::TypeCode::LONG);
    }
  }
  // Slot 40's last colour is field 200, so the terminator follows directly; the memo comes five
  // fields later.
  EXPECT_EQ(DataQueueRecord::layout().indexOf("DQTerminator") + 1, 201);
  EXPECT_EQ(DataQueueRecord::layout().indexOf("DQMemo") + 1, 206);
  EXPECT_EQ(DataQueueRecord::layout().indexOf("DQMemo") + 1, dataQueueFieldOfSlot(kMemoSlot));
  EXPECT_EQ(DataQueueRecord::layout().find("DQMemo")->width, 300);
}

TEST(QueueLayouts, WidthsHoldTheirValuesAndCutLongerOnes) {
  UsedQueueRecord u;
  u.UQAVSort = 300;  // a late row of a long catalogue keeps its position
  EXPECT_EQ(u.UQAVSort, 300u);
  u.UQJustification = "Centered!";
  EXPECT_EQ(u.UQJustification.view(), "Centered");
  // The text is all x, so clipping trailing blanks removes nothing and the size is the field's
  // width.
  u.UQRFormula = std::string(2100, 'x');
  EXPECT_EQ(u.UQRFormula.clipped().size(), 2000u);
  ContactQueueRecord c;
  c.CQCaller = std::string(60, 'c');
  EXPECT_EQ(c.CQCaller.clipped().size(), 50u);
  ConstantQueueRecord k;
  k.CQName = "A constant name longer than twenty";
  EXPECT_EQ(k.CQName.view(), "A constant name long");
}

TEST(ClearQueueBuffer, BlanksTheBufferAndSetsEveryColourToMinusOne) {
  rt::Queue<SortQueueRecord> q("SortQueue");
  q.buf.SQSign = "+";
  q.buf.SQSort = 3;
  q.buf.SQFieldName_NBG = 0x8000000F;
  q.buf.SQPageFeed_SBG = 5;
  clearQueueBuffer(q);
  EXPECT_EQ(fieldsNotAtLoadValue(q), std::vector<std::string>{});
  q.buf.SQSort = 4;
  q.buf.SQHeading_NFG = 9;
  // Touches the colours alone: SQSort keeps its 4, where clearQueueBuffer would have set it to 0.
  resetQueueColours(q);
  EXPECT_EQ(q.buf.SQSort, 4);
  EXPECT_EQ(q.buf.SQHeading_NFG, -1);
}

}  // namespace
}  // namespace kesm2
