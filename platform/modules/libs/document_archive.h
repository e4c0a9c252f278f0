// Where the documents of IMAGES rows are kept: one ZIP archive per block of 100 row IDs in the data
// folder, "Doc" + the first six of the row ID's eight digits + ".tps" (IDs 0-99 in Doc000000.tps, 12345
// in Doc000123.tps), holding each document under its working-copy name: the row ID in eight digits, "."
// and the upper-cased extension of the stored file ("00000123.PDF"). A working copy is written to a folder
// of its company (named after the data folder) inside the "Marrowell" folder of APPDATAFOLDER, or inside
// the user's private temporary folder when APPDATAFOLDER is blank: two companies open at once never share
// a copy. Copies and their folders are the user's alone (0600 and 0700).
//
// Every change of an archive is made under its lock (ArchiveLock): the data folder is shared by stations.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/core/types.h"
#include "platform/runtime/core/status.h"

namespace mods {

// Row IDs that have a document name: 0 to 99,999,999.
bool documentIdValid(long long recordId);

// The extension of a stored file's name: of the last five characters of its file-name part (trailing
// blanks removed), upper-cased, the text after the first "." among them, or all five when they hold no
// ".": "plan.docx" gives "DOCX", "README" gives "EADME". Only letters and digits are kept, so that no
// separator or ".." of a dropped name reaches a path ("/x/my.d/ab" gives "AB").
std::string documentExtension(std::string_view fileName);
// "00000123.PDF"
std::string workingCopyName(long long recordId, std::string_view fileName);
// "00000123.": the start every entry name of the row has.
std::string documentEntryPrefix(long long recordId);
// DATAPATH + "/Doc000001.tps"
std::filesystem::path documentArchivePath(long long recordId);
// "Attached Images 100 to 199" and "Do Document Images": the archive's comments, in the order given.
std::string archiveRangeComment(long long recordId);
std::string archiveNameComment(long long recordId);
// The stored document of a row: its entry (the working-copy name, or the first entry of the row when the
// stored file's name changed) and its bytes. False with `why` when the archive, the entry or its bytes
// cannot be read (a missing archive or entry leaves `why` empty: there is nothing stored).
bool readStoredDocument(long long recordId, std::string_view fileName, std::string& entry, std::string& data,
                        std::string& why);
// The folder working copies of the open company go to (created when missing).
rt::Status workingCopyFolder(std::filesystem::path& folder);
// Writes a working copy (replacing the file as one step), readable and writable by the user alone.
rt::Status writeWorkingCopy(const std::filesystem::path& path, std::string_view data);
// Copies the file at `source` into a working copy as writeWorkingCopy writes one, piece by piece.
rt::Status copyWorkingCopy(const std::filesystem::path& source, const std::filesystem::path& path);
// Whether a file can be read; refused, saying why, when it is missing or unreadable or is no file at all
// ("it is a folder, not a file", a pipe, a socket or a device).
rt::Status readableFile(const std::filesystem::path& path);

// The lock of one archive: the file "<archive>.lock" beside it, held with flock while the archive is
// read, rewritten and checked. Waits up to `seconds` for another holder; ok() false when the lock could not
// be made or taken (a read-only folder), with why(). The holder removes the lock file as it lets go, so
// the data folder keeps no lock files; a waiter that then holds a removed file's lock tries again on the
// file now at the name.
class ArchiveLock {
 public:
  explicit ArchiveLock(const std::filesystem::path& archive, int seconds = 10);
  ~ArchiveLock();
  ArchiveLock(const ArchiveLock&) = delete;
  ArchiveLock& operator=(const ArchiveLock&) = delete;
  bool ok() const { return fd_ >= 0; }
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  std::string name_;
  std::string why_;
};

}  // namespace mods
