// The cabinet's own storage steps on attachments (IMAGES rows and their archived documents): attach
// dropped files, view, delete, and store back the working copies opened for viewing.
//
// What the steps promise beyond the stored rows:
// - Attach: a file that cannot be copied to its working copy is not inserted, and the user is told; a
//   row number above 99,999,999 (no document name) is refused with a message and nothing is stored. The
//   document is archived before its row is inserted: a failed archive write inserts no row, a failed
//   insert takes the document out again.
// - Delete: the row goes first, as the list showed it; its archived document only after that succeeded. A
//   row another station changed or deleted is said so; a failed delete is shown (" Deleting Images"); either
//   leaves row and document.
// - Store back (viewed_documents.h) never loses an edit.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/cabinet/owners.h"
#include "platform/classlib/window/row_delete.h"
#include "platform/runtime/core/types.h"

namespace kesm2::cabinet {

// The document type of a dropped file by its extension ("PDF", "Bitmap", "DOC", "PPT", "TXT", "XL",
// "Other").
std::string documentType(std::string_view path);

// The caption mode: key AttachmentCaption of "Marrowell Kestrin" in INIPATH's KSSetup.ini, default "F"
// (the file's name); any other value gives every row of a drop the owner's caption.
std::string attachmentCaptionMode();

// Attaches each file of a drop to the owner, in order: one IMAGES row and one archived document per file.
// Answers the row IDs stored. Stops at a refused row number; a file that cannot be copied is skipped
// with a message.
std::vector<rt::ULong> attachFiles(const Owner& owner, const std::vector<std::string>& paths);

// Opens the row's document through its working copy (RunProgram with the window's handle), after storing
// back what was viewed before. Answers false (after "Unable to view this file.") when neither the archive
// nor the file the row was attached from yields it.
bool viewDocument(rt::ULong imageId, rt::Long windowHandle = 0);

// Deletes the row as the list showed it (abc::DeleteRowAsShown, with the list's question `ask`), and then
// its archived document.
abc::RowDelete deleteAttachment(const rt::RecordAsRead& shown, const std::function<bool()>& ask);

}  // namespace kesm2::cabinet
