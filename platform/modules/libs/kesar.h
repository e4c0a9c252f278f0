// KESAR, the receivables module library: the procedures other libraries call.
#pragma once
#include <string>

#include "platform/runtime/core/status.h"

namespace mods {

// SENDMESSAGE: the e-mail window. The attachment is the file named by PDFFILENAME (none when blank); the
// mode is REPORTFILTER ("Export Colvane": a view exported from the report writer). "Send" writes the
// message, RFC 5322 with the attachment base64-encoded, as a new ".eml" file in the data set's "outbox"
// folder, for the mail program to take from there; "Cancel" writes nothing.
void SENDMESSAGE();
inline constexpr const char* kOutboxFolder = "outbox";

struct EmailMessage;
// Writes the message as a new ".eml" file in the data set's outbox: success with `written` set to its
// path, or the failure.
rt::Status writeToOutbox(const EmailMessage& message, std::string& written);

// The file the last "Send" of this process wrote ("" when none).
std::string lastOutboxFile();

}  // namespace mods
