// The lengthening run: the steps of the account rewrite catalogue, read by one pass routine, and the
// company options record, as one transaction over the data set.
//
// Contract:
// - The run logs the catalogue's files out with a wait of 5 seconds. When it cannot, nothing is read or
//   written and the result names the first file of the exclusive-access test (Refused).
// - Each step's files are read once: plain files in file order, GLTRANS and PRDETAIL in order of their
//   record identifier with the progress of chunks of 5000 records. An account field is converted when it
//   is an account of the old length (account_conversion.h) in a row that meets the field's row condition
//   (the file cabinet's notes and documents of an account); a record is written back when one of its
//   fields was converted. The final step converts the calling thread's SYSTEMS buffer, which is then
//   written as the first record of SYSTEMS (added when the file is empty).
// - A record that cannot be written, a file that cannot be read or a commit that fails ends the run:
//   everything is rolled back and the result's message names the file and the runtime's error text
//   (Failed). Only a committed run answers Done; the caller then sets ACCNUMLEN and DigitsConversionDone.
// - The transaction begins with the check of the company record (kesdata::beginCompanyWrite), and before
//   a step the record's segment digits are compared with the ones the caller read: when the record is not
//   the one the caller's SYSTEMS buffer was read from, or its digits are not those, another window has
//   changed it since and its accounts may have the new length already: nothing is read or written, the
//   answer is NothingToLengthen with a message ending "Nothing has been changed." The buffer's default
//   accounts are therefore the record's on file, with only this window's own edits.
// - A run that finds no account field of the old length is rolled back too (NothingToLengthen): the
//   data set's accounts do not have the digits the company's settings say, and new settings alone would
//   leave every account unreadable.
// - The files must be open on the calling thread (lengtheningFiles).
#pragma once
#include <functional>
#include <span>
#include <string>

#include "kesm2/setup/structure/account_conversion.h"
#include "platform/runtime/store/open_files.h"

namespace kesm2 {

// The run's progress, as the window shows it: PERCENTCOMPLETE (whole run), PERCENTCOMPLETE2 (the file),
// PERCENTCOMPLETE3 (the chunk, shown only during the chunked passes) and FILENAME. The run changes them
// and calls `redisplay` after each change.
struct LengtheningProgress {
  double whole = 0;
  double wholeStep = 0;
  double file = 0;
  double chunk = 0;
  bool chunkShown = false;
  std::string fileName;
  std::function<void()> redisplay = [] {};
};

struct LengtheningResult {
  enum Outcome { Done, Refused, Failed, NothingToLengthen } outcome = Done;
  std::string message;  // Refused: the file's name; Failed and NothingToLengthen: why
  long long fields = 0;  // Done: the account fields lengthened
};

// The closing message of a run that found no account of the old length (rolled back: nothing changed).
std::string NothingLengthenedText(int oldLength);
// The message of a run whose caller read other segment digits than the company record now holds.
std::string AccountDigitsMovedText(const std::array<int, 3>& now, const std::array<int, 3>& read);

// The run. `companyCode` is the current company's code in the inter-company files (blank: no row of those
// files is the current company's).
LengtheningResult lengthenAccounts(const AccountLengthening& rule, std::string_view companyCode,
                                   LengtheningProgress& progress);

// The steps and the company options record inside a transaction the caller has begun
// (kesdata::beginCompanyWrite); a Failed run leaves it for the caller to roll back, with the SYSTEMS buffer
// converted in part.
LengtheningResult rewriteAccounts(const AccountLengthening& rule, std::string_view companyCode,
                                  LengtheningProgress& progress);

// Every file the run reads: the catalogue's, COMPANY and GLMASTER (open them with rt::OpenFiles).
std::span<const rt::FileDecl* const> lengtheningFiles();

// The current company's code: the first 5 characters of its COMPANY row, found by DATAPATH; blank when
// there is no such row.
std::string currentCompanyCode();

}  // namespace kesm2
