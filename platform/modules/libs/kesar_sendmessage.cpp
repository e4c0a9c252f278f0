// SENDMESSAGE: the e-mail window writing messages into the data set's outbox.
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "platform/kesdata/globals.h"
#include "platform/kesdata/queues.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/modules/libs/eml_message.h"
#include "platform/modules/libs/kesar.h"
#include "platform/modules/libs/mail_settings.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace mods {

namespace {

// Lets the user compose an e-mail, or builds a fixed test message, and writes the result as an
// ".eml" file into the data set's outbox; no network connection is made here. The two exported
// procedures take their input from shared globals and the RXQUEUE queue, which the caller must
// fill first. Both the window and the test message hand an EmailMessage to deliverToOutbox, which
// has writeToOutbox build and store it and then remembers the path. Refusals travel back as a
// status and end up in a message box.
constexpr std::string_view kCaption = "Send Message";

// Guards lastFile(). As a function-local static it is built on first use, so the order of static
// initialisation across the program does not matter.
std::mutex& lastMutex() {
  static std::mutex m;
  return m;
}
std::string& lastFile() {
  static std::string f;
  return f;
}

void keepLastOutboxFile(const std::string& written) {
  std::lock_guard lock(lastMutex());
  lastFile() = written;
}

// Uses gmtime_r, which is why the zone can be the fixed text "+0000": time 0 gives "Thu, 01 Jan
// 1970 00:00:00 +0000". The day and month names follow the process's LC_TIME locale, and the mail
// header needs the English ones.
std::string rfc5322Date(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  return buf;
}

// A name no other message of this or another process takes: time, process and a counter.
std::string uniqueStem(std::time_t t) {
  // Atomic, so two threads in the same second still get different numbers; the first name of a
  // process ends in "-1".
  static std::atomic<unsigned> counter{0};
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return std::string(buf) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// The attachment's bytes into `data`; refused, saying why, when it is missing, is no file (a folder, ...)
// or cannot be read.
rt::Status readAttachment(const std::string& name, std::string& data) {
  std::filesystem::path path = rt::resolveFileName(rt::portableName(name));
  // Checked before opening, because opening a folder as a stream can succeed and opening a pipe
  // can block.
  if (const rt::Status readable = readableFile(path); !readable.ok()) return rt::Status::refused(readable.message);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // Tests the input stream, not s: inserting an empty file sets the fail bit on s, and an empty
  // attachment is accepted with no bytes.
  if (!in || in.bad()) return rt::Status::refused("it could not be read");
  data = std::move(s).str();
  return rt::Status::success();
}

}  // namespace

// Sets `written` only once the file is in place. An exception from buildEml, such as for a line
// break in a header text, passes through to the caller; deliverToOutbox turns it into a refusal.
rt::Status writeToOutbox(const EmailMessage& m, std::string& written) {
  std::string folder = kesdata::DATAPATH.clip();
  if (folder.empty()) return rt::Status::refused("No data set is open.");
  std::filesystem::path outbox = rt::resolveFileName(rt::portableName(folder)) / kOutboxFolder;
  std::error_code ec;
  // A folder that already exists is no error here, so this runs for every message.
  std::filesystem::create_directories(outbox, ec);
  if (ec) return rt::Status::failure(ec.value(), "The folder " + outbox.string() + " could not be made: " + ec.message());
  std::time_t now = std::time(nullptr);
  // One stem serves both the Message-ID and the file name, so a file can be matched to its
  // message; the same `now` also goes into the Date header.
  std::string stem = uniqueStem(now);
  std::string text = buildEml(m, rfc5322Date(now), stem + "@kesm2.localhost");
  std::filesystem::path target = outbox / (stem + ".eml");
  rt::Status st = rt::replaceFile(target, text);
  if (!st.ok()) return st;
  written = target.string();
  return rt::Status::success();
}

// Returns a copy made under the lock, so the caller holds no reference to a string another thread
// may be replacing.
std::string lastOutboxFile() {
  std::lock_guard lock(lastMutex());
  return lastFile();
}

namespace {

// Writes the message into the outbox and keeps its file as the last one written; else why it was not
// written (a message its own rules refuse included).
rt::Status deliverToOutbox(const EmailMessage& m) {
  std::string written;
  try {
    if (rt::Status failure = writeToOutbox(m, written); !failure.ok()) return failure;
  } catch (const std::exception& refused) {
    return rt::Status::refused(refused.what());
  }
  // Reached only after a successful write, so a failed send leaves the previous path in place.
  keepLastOutboxFile(written);
  return rt::Status::success();
}

// The e-mail window over a list of attachments (paths; none for a message without one).
void sendMessageWindow(const std::vector<std::string>& attachments, const std::string& firstSubject) {
  // Runs parallel to `attachments`: names[i] is the bare file name of attachments[i], and the Send
  // step relies on equal indexes.
  std::vector<std::string> names;
  for (const std::string& a : attachments) names.push_back(std::filesystem::path(rt::portableName(a)).filename().string());

  // The controls refer to these four buffers, so they are declared before the window and outlive
  // it.
  rt::Str<100> from("kesm2@localhost");
  rt::Str<255> to;
  rt::Str<255> subject(firstSubject);
  rt::Str<8000> body;
  std::string shown;
  for (const std::string& a : attachments) shown += (shown.empty() ? "" : ", ") + a;

  rt::Window w{std::string(kCaption)};
  w.helpTopic = "SendMessage";
  w.add(rt::ControlKind::Prompt, "?From:Prompt", "&From:");
  w.add(rt::ControlKind::Entry, "?From").use = rt::ref(from);
  w.add(rt::ControlKind::Prompt, "?To:Prompt", "&To:");
  w.add(rt::ControlKind::Entry, "?To").use = rt::ref(to);
  w.add(rt::ControlKind::Prompt, "?Subject:Prompt", "&Subject:");
  w.add(rt::ControlKind::Entry, "?Subject").use = rt::ref(subject);
  w.add(rt::ControlKind::Text, "?Body").use = rt::ref(body);
  w.add(rt::ControlKind::String, "?Attachment",
        attachments.empty() ? "No attachment" : (attachments.size() == 1 ? "Attachment: " : "Attachments: ") + shown);
  w.add(rt::ControlKind::Button, "?Send", "&Send");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");

  // Closing the window or Cancel leaves the loop with nothing written. Each refused Send continues
  // it, keeping what the user typed.
  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?Cancel")) break;
    if (!e->on("?Send")) continue;

    // Built afresh on every Send, so attachments read in a refused attempt do not pile up.
    EmailMessage m;
    m.from = from.clip();
    m.subject = subject.clip();
    m.body = body.clip();
    // An empty message means success, and `bad` keeps the first problem found. Blank text parses
    // successfully into no addresses, hence the separate check that follows.
    std::string bad = parseAddresses(to.clipped(), m.to).message;
    if (bad.empty() && m.to.empty()) bad = "Please enter the address to send the message to.";
    if (bad.empty()) {
      std::vector<std::string> sender;
      // Only a check: the parser accepts lists, so the count must be one, and the parsed copy is
      // dropped.
      bad = parseAddresses(m.from, sender).message;
      if (bad.empty() && sender.size() != 1) bad = "Please enter one sender's address.";
    }
    if (bad.empty() && m.subject.find_first_of("\r\n") != std::string::npos) bad = "The subject must be one line.";
    for (const std::string& n : names)
      if (bad.empty() && n.find_first_of("\r\n") != std::string::npos)
        bad = "The attachment's name must be one line: the message cannot carry " + n + ".";
    // Files are read last, after the cheap checks pass, and again on each Send, so the message
    // carries their content at that moment.
    for (std::size_t i = 0; bad.empty() && i < attachments.size(); ++i) {
      std::string data;
      if (const rt::Status read = readAttachment(attachments[i], data); !read.ok()) {
        bad = "The attachment " + attachments[i] + " cannot be sent: " + read.message + ".";
        break;
      }
      m.attachments.push_back({names[i], std::move(data)});
    }
    if (!bad.empty()) {
      rt::message(bad, kCaption, rt::icon::Exclamation);
      continue;
    }
    // A message the outbox refuses is said here; the window stays open.
    if (const rt::Status failure = deliverToOutbox(m); !failure.ok()) {
      rt::message("The message could not be written: " + failure.message, kCaption, rt::icon::Exclamation);
      continue;
    }
    break;
  }
}

// The test message of the workstation's mail settings: from the account the "Email" keys name to itself,
// through the server they name (here the outbox stands for the server). The password plays no part in it.
void sendTestMessage() {
  const MailSettings s = readMailSettings();
  EmailMessage m;
  std::string bad = parseAddresses(s.authUser, m.to).message;
  // Catches a blank account, which parses to no address, as well as a list of several.
  if (bad.empty() && m.to.size() != 1) bad = "Please enter one email address in the mail settings.";
  if (!bad.empty()) {
    rt::message("The test message could not be sent: " + bad, kCaption, rt::icon::Exclamation);
    return;
  }
  m.from = m.to.front();
  m.subject = "Test Email";
  // SSL takes precedence when both flags are set.
  const std::string encryption = s.ssl ? "SSL" : s.tls ? "TLS" : "no encryption";
  m.body = "This message tests the outgoing mail settings: server " + s.server + ", port " + std::to_string(s.port) +
           ", " + encryption + (s.serverType == kMakerServerType ? " (the maker's server)." : ".");
  if (const rt::Status failure = deliverToOutbox(m); !failure.ok())
    rt::message("The test message could not be written: " + failure.message, kCaption, rt::icon::Exclamation);
}

}  // namespace

// "/out/jan.pdf" gives the subject "jan.pdf", or "Colvane view jan.pdf" in export mode. A blank
// PDFFILENAME opens the window without an attachment.
void SENDMESSAGE() {
  const std::string attachment = kesdata::PDFFILENAME.clip();
  const std::string mode = kesdata::REPORTFILTER.clip();
  const std::string attachmentName = std::filesystem::path(rt::portableName(attachment)).filename().string();
  std::vector<std::string> attachments;
  if (!attachment.empty()) attachments.push_back(attachment);
  sendMessageWindow(attachments, mode == "Export Colvane" ? "Colvane view " + attachmentName : attachmentName);
}

void SENDEMAILMESSAGE() {
  if (kesdata::REPORTFILTER.clip() == "Email") {
    sendTestMessage();
    return;
  }
  // The line: the full path of one file, or a folder followed by "|" and each file's name.
  std::string line;
  auto& lines = kesdata::RXQUEUE();
  // Only the first row counts; an empty queue leaves the line blank and opens the window without
  // attachments.
  if (lines.records() > 0) line = lines.rows().front().Line.clip();
  std::vector<std::string> attachments;
  const std::size_t bar = line.find('|');
  if (bar == std::string::npos) {
    if (!line.empty()) attachments.push_back(line);
  } else {
    const std::string folder = line.substr(0, bar);
    std::size_t at = bar + 1;
    while (at <= line.size()) {
      // The minimum turns "no further bar" into the end of the line. "/d|a.pdf||b.pdf" gives
      // "/d/a.pdf" and "/d/b.pdf": the empty piece between the bars fails next > at, and the last
      // step moves `at` past the size, ending the loop.
      const std::size_t next = std::min(line.find('|', at), line.size());
      if (next > at) attachments.push_back(folder + "/" + line.substr(at, next - at));
      at = next + 1;
    }
  }
  sendMessageWindow(attachments, "");
}

}  // namespace mods
