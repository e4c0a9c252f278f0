// RunProgram: opens a file with the desktop's program for it and explains a failure in words. The file
// is handed to the opener (xdg-open unless another is configured) as one argument of an argument vector,
// never through a shell.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/types.h"

namespace kesm2 {

// Opens `fileName` (trailing blanks removed); on failure shows the failure's text, a line break (CR LF)
// and the file name in a message box with the default caption, no icon and OK. Failures without a text
// show nothing.
void RunProgram(rt::Long windowHandle, std::string_view fileName);

// The opener of documents, started as `opener FILE`; "xdg-open" by default, "" restores it.
void setDocumentOpener(std::string program);
std::string documentOpener();

// Opens a document as the system's shell-execute does and answers as it does: above 32 when the opener
// was started; 2 the file does not exist; 3 its folder does not exist; 5 it cannot be read; 8 not enough
// memory to start the opener; 31 no opener could be started.
int openDocument(const std::string& file);

// The text for a shell-execute result of 32 or less; empty when there is none.
std::string_view runProgramErrorText(int result);

}  // namespace kesm2
