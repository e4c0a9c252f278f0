// Small record helpers of the project documents: reading a file through, looking a row up by a key, and
// showing a failed file operation as the windows do ("<error text> Inserting UserDef").
#pragma once
#include <functional>
#include <string_view>

#include "platform/runtime/store/filedecl.h"

namespace kesm2::projectdocs {

// Reads every record of the file in file order (the file is opened for the read when it is not open on
// this thread); `each` sees the record in the file's buffer. Answers false after a read error, which it
// has shown as "<error text> Reading <file>".
bool ReadEach(const rt::FileDecl& file, const std::function<void()>& each);

// GET by the key from the buffer's key values; true when found (the file is opened when needed).
bool Fetch(const rt::Key& key);

// The message box of a failed file operation: the runtime's error text, a blank, the operation and the
// file's name ("Creates Duplicate Key Inserting UserDef").
void ShowFileError(std::string_view operation, const rt::FileDecl& file);

}  // namespace kesm2::projectdocs
