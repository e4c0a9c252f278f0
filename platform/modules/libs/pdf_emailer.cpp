// CPCSPDFEmailer (pdf_emailer.h).
#include "platform/modules/libs/pdf_emailer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/kits/common/kit_log.h"
#include "platform/modules/libs/eml_message.h"
#include "platform/modules/libs/kesar.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/window/dialogs.h"

namespace mods {
namespace {

// Puts a PDF into a mail message, writes that to the outbox and logs the call whether or not it
// worked. CPCSPDFEmailer fills one PdfEmailerCall as it goes, and an empty failure text in it
// means success. The log is process-wide, and the two functions at the end copy and clear it.
kits::CallRecord<PdfEmailerCall>& calls() {
  static kits::CallRecord<PdfEmailerCall> c;
  return c;
}

}  // namespace

void CPCSPDFEmailer(int mode, std::string_view pdfFile, std::string_view toAddress, std::string_view toName,
                    std::string_view subject, std::string_view body) {
  PdfEmailerCall call{mode, std::string(pdfFile), std::string(toAddress), std::string(toName), std::string(subject),
                      std::string(body), {}, {}};
  const std::filesystem::path path = rt::resolveFileName(rt::portableName(pdfFile));
  std::ifstream in(path, std::ios::binary);
  std::ostringstream data;
  data << in.rdbuf();
  // A file that could not be opened leaves the stream failed and ends here, before a message is
  // built.
  if (!in || in.bad()) {
    call.failure = "The PDF file " + call.pdfFile + " could not be read: no message was written.";
  } else {
    EmailMessage m;
    m.from = "kesm2@localhost";
    parseAddresses(toAddress, m.to);  // an address the mail program cannot use stays for the user to mend
    m.subject = call.subject;
    m.body = call.body;
    // The attachment carries the file's own name without its folder. The text is moved out of
    // data, which is not used again.
    m.attachments.push_back({path.filename().string(), std::move(data).str()});
    try {
      // Fills call.written as well; an empty status message leaves failure empty, so nothing is
      // shown below.
      call.failure = writeToOutbox(m, call.written).message;
    } catch (const std::invalid_argument& e) {  // a subject of several lines would add header lines
      call.failure = std::string("The PDF was not mailed: ") + e.what() + ".";
    }
  }
  if (!call.failure.empty()) rt::message(call.failure, "Email Report", rt::icon::Exclamation);
  // Comes last because it moves call away, after its failure text has been shown.
  calls().add(std::move(call));
}

std::vector<PdfEmailerCall> pdfEmailerCalls() { return calls().entries(); }

void clearPdfEmailerCalls() { calls().clear(); }

}  // namespace mods
