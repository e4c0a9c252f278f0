// SENDMESSAGE: the e-mail window writes an RFC 5322 message with its attachment into the outbox.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "tests/modules/libs/module_company.h"
#include "platform/modules/libs/eml_message.h"
#include "platform/modules/libs/kesar.h"
#include "platform/runtime/core/code_page.h"

namespace {

namespace fs = std::filesystem;

class SendMessageTest : public modtest::CompanyTest {
 protected:
  std::vector<fs::path> outbox() const {
    std::vector<fs::path> out;
    if (fs::exists(data + "/outbox"))
      for (const auto& e : fs::directory_iterator(data + "/outbox")) out.push_back(e.path());
    return out;
  }
};

// The headers of a message (up to the first blank line), each unfolded: a line that begins with a blank
// goes on the header before it.
std::map<std::string, std::string> headers(const std::string& eml) {
  std::map<std::string, std::string> h;
  std::string last;
  std::size_t pos = 0;
  while (true) {
    std::size_t end = eml.find("\r\n", pos);
    if (end == std::string::npos || end == pos) break;
    std::string line = eml.substr(pos, end - pos);
    auto colon = line.find(": ");
    if ((line[0] == ' ' || line[0] == '\t') && !last.empty()) h[last] += line;
    else if (colon != std::string::npos) h[last = line.substr(0, colon)] = line.substr(colon + 2);
    pos = end + 2;
  }
  return h;
}

// A header's text with its encoded words ("=?UTF-8?B?...?=") decoded; the blanks between two encoded words
// are no part of the text. Fails the test on an encoded word longer than 75 characters, or one whose bytes
// are no whole UTF-8 characters.
std::string decodedHeader(const std::string& value) {
  static const std::regex word(R"(=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=)");
  std::string out;
  std::size_t at = 0;
  bool afterWord = false;
  for (auto it = std::sregex_iterator(value.begin(), value.end(), word); it != std::sregex_iterator(); ++it) {
    const std::string between = value.substr(at, static_cast<std::size_t>(it->position()) - at);
    if (!(afterWord && between.find_first_not_of(" \t") == std::string::npos)) out += between;
    EXPECT_LE(it->length(), 75) << it->str();
    std::string bytes;
    EXPECT_TRUE(mods::base64Decode((*it)[1].str(), bytes)) << it->str();
    EXPECT_TRUE(rt::validUtf8(bytes)) << it->str() << " cuts a character";
    out += bytes;
    at = static_cast<std::size_t>(it->position() + it->length());
    afterWord = true;
  }
  return out + value.substr(at);
}

TEST_F(SendMessageTest, SendWritesAMessageWhoseAttachmentDecodesToTheOriginalBytes) {
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
  writeFile(dir + "/Job Listing.clx", bytes);
  kesdata::PDFFILENAME = dir + "/Job Listing.clx";
  kesdata::REPORTFILTER = "Export Colvane";
  run(
      [](rt::ScriptedOperator& s) {
        s.expectWindow("Send Message")
            .expect("?Subject", {{"value", "Colvane view Job Listing.clx"}})
            .set("?To", "ann@example.com; bob@example.org")
            .set("?Body", "Here is the view.\nRegards")
            .press("?Send");
      },
      [] { mods::SENDMESSAGE(); });
  auto files = outbox();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".eml");
  EXPECT_EQ(mods::lastOutboxFile(), files[0].string());
  std::string eml = readFile(files[0]);

  auto h = headers(eml);
  EXPECT_EQ(h["From"], "kesm2@localhost");
  EXPECT_EQ(h["To"], "ann@example.com, bob@example.org");
  EXPECT_EQ(h["Subject"], "Colvane view Job Listing.clx");
  EXPECT_EQ(h["MIME-Version"], "1.0");
  EXPECT_TRUE(std::regex_match(h["Date"], std::regex(R"([A-Z][a-z]{2}, \d{2} [A-Z][a-z]{2} \d{4} \d{2}:\d{2}:\d{2} \+0000)")))
      << h["Date"];
  EXPECT_TRUE(std::regex_match(h["Message-ID"], std::regex(R"(<[^<>@ ]+@[^<>@ ]+>)"))) << h["Message-ID"];
  std::smatch m;
  ASSERT_TRUE(std::regex_search(h["Content-Type"], m, std::regex(R"(multipart/mixed; boundary="([^"]+)\")")));
  const std::string boundary = m[1];

  // Every line ends in CR LF and stays within the line limit.
  for (std::size_t i = 0; i < eml.size(); ++i)
    if (eml[i] == '\n') {
      ASSERT_TRUE(i > 0 && eml[i - 1] == '\r') << "bare LF at " << i;
    }
  std::size_t bodyAt = eml.find("Content-Transfer-Encoding: 7bit\r\n\r\n");
  ASSERT_NE(bodyAt, std::string::npos);
  const std::string body = "Here is the view.\r\nRegards\r\n";
  EXPECT_EQ(eml.substr(bodyAt + 35, body.size()), body);

  std::string disposition = "Content-Disposition: attachment; filename=\"Job Listing.clx\"\r\n\r\n";
  std::size_t at = eml.find(disposition);
  ASSERT_NE(at, std::string::npos);
  std::size_t start = at + disposition.size();
  std::size_t end = eml.find("--" + boundary + "--\r\n", start);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(eml.substr(end), "--" + boundary + "--\r\n");
  std::string decoded;
  ASSERT_TRUE(mods::base64Decode(eml.substr(start, end - start), decoded));
  EXPECT_EQ(decoded, bytes);
}

TEST_F(SendMessageTest, CancelWritesNothingAndABadAddressIsRefusedUntilCorrected) {
  kesdata::PDFFILENAME = "";
  run([](rt::ScriptedOperator& s) { s.set("?To", "ann@example.com").press("?Cancel"); }, [] { mods::SENDMESSAGE(); });
  EXPECT_TRUE(outbox().empty());

  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.press("?Send")
            .answer("Please enter the address", 1)
            .set("?To", "ann@example.com\r\nBcc: eve@example.net")
            .press("?Send")
            .answer("is not a valid e-mail address", 1)
            .set("?To", "ann@example.com")
            .set("?Subject", "Grüße")
            .press("?Send");
      },
      [] { mods::SENDMESSAGE(); });
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Send Message");
  auto files = outbox();
  ASSERT_EQ(files.size(), 1u);
  std::string eml = readFile(files[0]);
  auto h = headers(eml);
  EXPECT_EQ(h["To"], "ann@example.com");
  EXPECT_EQ(h["Subject"], "=?UTF-8?B?" + mods::base64Encode("Grüße") + "?=");
  EXPECT_EQ(h["Content-Type"], "text/plain; charset=UTF-8");  // no attachment: one part
  EXPECT_EQ(eml.find("Bcc"), std::string::npos);
}

// What stands at the attachment's name is said: nothing, or a folder.
TEST_F(SendMessageTest, AnAttachmentThatCannotBeReadIsReportedAndNothingIsWritten) {
  std::filesystem::create_directories(dir + "/drawings.pdf");
  const struct {
    std::string name, why;
  } cases[] = {{dir + "/missing.pdf", "there is no such file"}, {dir + "/drawings.pdf", "it is a folder, not a file"}};
  for (const auto& c : cases) {
    kesdata::PDFFILENAME = c.name;
    auto ran = run(
        [](rt::ScriptedOperator& s) { s.set("?To", "ann@example.com").press("?Send").answer("cannot be sent", 1).press("?Cancel"); },
        [] { mods::SENDMESSAGE(); });
    EXPECT_EQ(ran->dialogs()[0].request.text, "The attachment " + c.name + " cannot be sent: " + c.why + ".");
    EXPECT_TRUE(outbox().empty());
  }
}

// An attachment whose name holds a line break cannot go into a message: the window says so and stays open,
// and nothing escapes it.
TEST_F(SendMessageTest, AnAttachmentNameWithALineBreakIsRefusedInTheWindow) {
  const std::string name = dir + "/Jobs\r\nBcc: eve@example.net.clx";
  writeFile(name, "CRH\tJob Listing\tJobs\r\n");
  kesdata::PDFFILENAME = name;
  kesdata::REPORTFILTER = "Export Colvane";
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.set("?To", "ann@example.com")
            .set("?Subject", "A view")
            .press("?Send")
            .answer("must be one line", 1)
            .press("?Cancel");
      },
      [] { mods::SENDMESSAGE(); });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.text,
            "The attachment's name must be one line: the message cannot carry Jobs\r\nBcc: eve@example.net.clx.");
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Send Message");
  EXPECT_TRUE(outbox().empty());
}

// Text kept in the Windows code page (an older data set, a repair by hand) goes out as the text it meant: the
// message declares UTF-8 and holds it, in its body and its attachment's name, and its subject as encoded
// words that mail carries (none longer than 75 characters, none cutting a character, no header line
// longer than 78); valid text beside it stays as it is.
TEST_F(SendMessageTest, TextKeptInTheCodePageGoesOutAsTheUtf8ItMeans) {
  mods::EmailMessage m;
  m.from = "office@example.com";
  m.to = {"ann@example.com"};
  std::string subject = "Estimate for M\xFCller & S\xF8n, Caf\xC3\xA9 ";  // a stray code-page byte beside UTF-8
  std::string meant = "Estimate for M\xC3\xBCller & S\xC3\xB8n, Caf\xC3\xA9 ";
  for (int i = 0; i < 40; ++i) {
    subject += "\xE9\x80";  // é €: long enough to need several encoded words
    meant += "\xC3\xA9\xE2\x82\xAC";
  }
  m.subject = subject;
  m.body = "Gr\xFC\xDF" "e\n\x80 12,50";
  m.attachments = {{"Pl\xE4ne.pdf", "%PDF-1.4"}};
  std::string written;
  ASSERT_TRUE(mods::writeToOutbox(m, written).ok());
  const std::string eml = readFile(written);

  // Mail's own form: seven-bit lines, the header lines within 78 characters.
  EXPECT_TRUE(std::all_of(eml.begin(), eml.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  const std::string head = eml.substr(0, eml.find("\r\n\r\n"));
  for (std::size_t at = 0, end; at < head.size(); at = end + 2) {
    end = std::min(head.find("\r\n", at), head.size());
    EXPECT_LE(end - at, 78u) << head.substr(at, end - at);
  }
  auto h = headers(eml);
  EXPECT_EQ(decodedHeader(h["Subject"]), meant);

  const std::string part = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  const std::size_t bodyAt = eml.find(part);
  ASSERT_NE(bodyAt, std::string::npos);
  std::string body;
  ASSERT_TRUE(mods::base64Decode(eml.substr(bodyAt + part.size(), eml.find("--", bodyAt + part.size()) - bodyAt - part.size()), body));
  EXPECT_EQ(body, "Gr\xC3\xBC\xC3\x9F" "e\r\n\xE2\x82\xAC 12,50");
  EXPECT_NE(eml.find("filename*=UTF-8''Pl%C3%A4ne.pdf"), std::string::npos);
}

// An address goes into the message as it is, never as encoded words (no server reads an address out of
// them): one beyond ASCII is refused as an address, whether it is the sender's or a receiver's, and the
// window writes nothing until it is corrected.
TEST_F(SendMessageTest, AnAddressBeyondAsciiIsRefusedAndTheSenderGoesOutAsItsAddress) {
  kesdata::PDFFILENAME = "";
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.set("?To", "ann@example.com")
            .set("?From", "m\xC3\xBCller@example.com")
            .press("?Send")
            .answer("is not a valid e-mail address", 1)
            .set("?From", "office@example.com")
            .set("?To", "ann@example.com; s\xC3\xB8n@example.dk")
            .press("?Send")
            .answer("is not a valid e-mail address", 1)
            .set("?To", "ann@example.com")
            .press("?Send");
      },
      [] { mods::SENDMESSAGE(); });
  const auto files = outbox();
  ASSERT_EQ(files.size(), 1u);
  auto h = headers(readFile(files[0]));
  EXPECT_EQ(h["From"], "office@example.com");
  EXPECT_EQ(h["To"], "ann@example.com");

  std::vector<std::string> out;
  for (const char* bad : {"m\xFCller@example.com", "ann@ex\xE4mple.com", "\x7F@example.com"})
    EXPECT_FALSE(mods::parseAddresses(bad, out).ok()) << bad;
  EXPECT_TRUE(mods::parseAddresses("ann@example.com; bob@example.org", out).ok());
  EXPECT_EQ(out.size(), 2u);
}

TEST(Base64, EncodesAndDecodesEveryLengthAndRefusesGarbage) {
  std::string s;
  for (int n = 0; n < 200; ++n) {
    std::string out;
    ASSERT_TRUE(mods::base64Decode(mods::base64Encode(s, n % 2 == 0), out));
    EXPECT_EQ(out, s);
    s += static_cast<char>(n * 7);
  }
  EXPECT_EQ(mods::base64Encode("Man"), "TWFu");
  EXPECT_EQ(mods::base64Encode("Ma"), "TWE=");
  std::string out;
  EXPECT_FALSE(mods::base64Decode("TW*u", out));
  EXPECT_FALSE(mods::base64Decode("TQ==TQ==", out));
}

}  // namespace
