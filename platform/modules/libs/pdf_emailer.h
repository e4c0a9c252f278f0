// CPCSPDFEmailer, the previewer kit's PDF e-mailer: mails a PDF file. Here it writes the message, with
// the PDF attached, as a new ".eml" file in the data set's outbox (as SENDMESSAGE does) and records each
// call with its five texts. A PDF that cannot be read writes no message; the failure is recorded and shown.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mods {

struct PdfEmailerCall {
  int mode = 0;
  std::string pdfFile, toAddress, toName, subject, body;
  std::string written;  // the .eml file, or "" when none was written
  std::string failure;
};

void CPCSPDFEmailer(int mode, std::string_view pdfFile, std::string_view toAddress, std::string_view toName,
                    std::string_view subject, std::string_view body);
std::vector<PdfEmailerCall> pdfEmailerCalls();
void clearPdfEmailerCalls();

}  // namespace mods
