// Where the documents of IMAGES rows are kept: one ZIP archive per block of 100 row IDs in the data
// folder, "Doc" + the first six of the row ID's eight digits + ".tps" (IDs 0-99 in Doc000000.tps, 12345
// in Doc000123.tps), holding each document under its working-copy name: the row ID in eight digits, "."
// and the upper-cased extension of the stored file ("00000123.PDF"). A working copy is written to the
// "Marrowell" folder of APPDATAFOLDER, or to the user's private temporary folder when APPDATAFOLDER is blank.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/core/types.h"
#include "platform/runtime/files/file_status.h"

namespace mods {

// Row IDs that have a document name: 0 to 99,999,999.
bool documentIdValid(long long recordId);

// The extension of a stored file's name: of its last five characters (trailing blanks removed), upper-
// cased, the text after the first "." among them, or all five when they hold no ".": "plan.docx" gives
// "DOCX", "README" gives "EADME".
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
// The folder working copies go to (created when missing).
rt::FileStatus workingCopyFolder(std::filesystem::path& folder);

}  // namespace mods
