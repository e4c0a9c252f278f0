// HeaderLinesScan: a walk over a header file in the order of one of its keys that brings each header's
// lines with it, read through one statement (the headers LEFT JOINed with their lines), so that the lines
// are not a statement of their own per header. The records arrive in the two files' record buffers on
// this thread, as NEXT leaves them.
//
//   API.VendorID = vendor;
//   rt::HeaderLinesScan invoices(API_Key::KeyVendorID, 1, {APD_Key::KeyInvoiceID, {APINV_DECL.layout.indexOf("InvoiceID")}});
//   while (invoices.nextHeader())
//     while (invoices.nextLine()) use(API, APD);
//   if (invoices.failed()) return invoices.message("Reading");
//
// Contract:
// - The headers are the records rt::Scan reads given the same key and start (the whole key, the records
//   whose first n key values equal the buffer's, or From{n, past}), or the whole file in file order, in
//   the same order: each header once, whether it has lines or not.
// - A header's lines are the records of the line key whose first components equal the header's linking
//   fields (one per component, in order), compared as the line key compares them (case ignored for a key
//   that ignores it), in the line key's order. A line whose header is not read never comes; an optional
//   line key leaves its blank records out, as a scan of it does.
// - nextHeader() fills the header's buffer and answers true; false when the headers ended or a read
//   failed. The lines of the header before that were not asked for are passed over.
// - nextLine() fills the line buffer with the current header's next line and answers true; false when the
//   header has no more (or a read failed). The line buffer is written only by nextLine(), so between
//   calls the body may read the line file otherwise (a sum over the header's lines, a keyed read).
// - Each buffer gets the fields the file's reads fill (readOnlyFields); the record read becomes the file's
//   current record (POSITION).
// - A read error is an error, never the end of the rows: failed() is true, error() keeps the runtime's
//   error code and message() names the header file when a header's read failed, the line file when a
//   line's did. A walk over a file not open has failed.
// - The walk reads one state of the data set until it ends (a ReadSnapshot of its own, read_snapshot.h):
//   the body must not write to the data set (a write is refused while it reads). Only one such walk of a
//   header file at a time on a thread.
// - In a walk of every header (no prefix or start), lines linked by one integer field are read ahead as
//   the first header is read: in one pass over the line file in its key's order, in the headers'
//   snapshot, kept in memory grouped by their link, so that each header's lines are no search of their
//   own; the headers then come through a statement of their own. That holds while the lines the pass
//   reads, at the bytes each takes (the fields read, its position and revision), come to no more than
//   readAheadLimit(), and every link is stored as an integer; else (the pass turns back at the first line
//   past the limit or not so stored) the walk reads the lines with their headers as above. Either way the same records come in the same order. A read error in the pass ahead
//   fails the walk at its first header, naming the line file.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/read_snapshot.h"
#include "platform/runtime/store/scan.h"

struct sqlite3_stmt;

namespace rt {

class HeaderLinesScan : public ScanOutcome {
 public:
  // The lines: the line file's key, and the header's fields (layout indexes) its first components equal.
  struct Lines {
    Key key;
    std::vector<int> links;
  };
  // Each constructor throws std::invalid_argument for links that are empty, more than the line key's
  // components, or of another kind of value than the components they meet.
  HeaderLinesScan(const Key& key, Lines lines);                // every header of the key
  HeaderLinesScan(const Key& key, int prefix, Lines lines);    // as Scan(key, prefix)
  HeaderLinesScan(const Key& key, Scan::From from, Lines lines);  // as Scan(key, from)
  HeaderLinesScan(const FileDecl& file, Lines lines);          // every header in file order
  ~HeaderLinesScan();
  HeaderLinesScan(const HeaderLinesScan&) = delete;
  HeaderLinesScan& operator=(const HeaderLinesScan&) = delete;

  bool nextHeader();
  bool nextLine();
  // count(): headers read so far; message() names the header file when a header's read failed, the line
  // file when a line's did.

  // The most bytes of lines a walk on this thread reads ahead (see the contract); 0 reads every walk's
  // lines with their headers.
  static std::size_t readAheadLimit();
  static void setReadAheadLimit(std::size_t bytes);

 private:
  // What the statement's current row gives next.
  enum class Row { Used, NewHeader, Line };
  struct LinesAhead;
  HeaderLinesScan(const FileDecl& header, const Key* key, int components, int checked, bool past, Lines lines);
  // Steps to the next row and says what it gives; false at the end or on a read error.
  bool step(const FileDecl& reading);
  // At the first header, with its row in hand: the lines read ahead, or the walk turned to the statement
  // of the headers with their lines when they cannot be. False when the walk failed.
  bool readLinesAhead();
  bool nextHeaderAhead();
  bool nextLineAhead();
  // Keeps the error posted for a read of `file` that failed, and ends the walk.
  void fail(const FileDecl& file);

  const FileDecl& header_;
  const FileDecl& lines_;
  std::vector<sqlite3_stmt*> parts_;  // read one after the other
  std::size_t part_ = 0;
  int lineColumn_ = 0;  // the line's position among the statement's columns
  Row row_ = Row::Used;
  bool haveHeader_ = false;
  long long headerPosition_ = 0;
  bool done_ = false;
  // The lines read ahead (or to be, at the first header); null when they come with their headers.
  std::unique_ptr<LinesAhead> ahead_;
  std::unique_ptr<ReadSnapshot> oneState_;  // the state of the data set the walk reads, until it ends
};

}  // namespace rt
