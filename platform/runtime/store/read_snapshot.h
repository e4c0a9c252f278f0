// The one rule of when a thread's reads hold a view of the data set, and when they let it go. Every kind
// of read the store offers (kReadKinds) follows it, and nothing else decides it:
//
// - Outside a snapshot, a read holds the data set's view only while it reads. A reading cursor (SET,
//   NEXT, PREVIOUS, RESET, and the Scan loop over them) holds it while it steps, and lets it go before the
//   thread waits for its user (user_wait.h), keeping where it stood: what it reads after the wait is what
//   other stations committed meanwhile. A single read (GET, RECORDS) holds nothing once it returns. A write
//   outside a transaction, and LOGOUT, let go of every cursor's view first.
// - A ReadSnapshot holds one state of the data set: while one is alive on a thread, every read of the
//   thread, of whatever kind, sees the data set as it stood when the first of them began, across timer
//   ticks and user waits alike, until the last of them ends. A report's build holds one from its first
//   slice to its last, so that a line another station re-keys or adds meanwhile is never read twice nor a
//   row missed: the rows built are those of one state of the books.
// - A walk of several rows through one statement (FieldsScan, JoinedScan, HeaderLinesScan) reads in a
//   snapshot of its own for its life (in the one held when there is one), so that its statements and the
//   records it reads ahead agree.
// - Inside a snapshot the thread does not write: a write, LOGOUT, COMMIT or ROLLBACK is refused with 90
//   ("a write while the data set is read as one state") and changes nothing. Inside a transaction a snapshot
//   changes nothing: the transaction's reads already see one state, its own writes included.
#pragma once
#include <array>
#include <string_view>

namespace rt {

class ReadSnapshot {
 public:
  ReadSnapshot();
  ~ReadSnapshot();
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;
};

// Whether a ReadSnapshot is alive on this thread.
bool readingOneState();

// The kinds of read the store offers, each under the rule above.
enum class ReadKind { Cursor, FieldsScan, JoinedScan, HeaderLinesScan };
inline constexpr std::array kReadKinds{ReadKind::Cursor, ReadKind::FieldsScan, ReadKind::JoinedScan, ReadKind::HeaderLinesScan};
std::string_view readKindName(ReadKind kind);

}  // namespace rt
