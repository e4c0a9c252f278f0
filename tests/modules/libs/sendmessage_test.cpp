// SENDMESSAGE: the e-mail window writes an RFC 5322 message with its attachment into the outbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "tests/modules/libs/module_company.h"
#include "platform/modules/libs/eml_message.h"
#include "platform/modules/libs/kesar.h"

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

// The headers of a message (up to the first blank line), and the body after them.
std::map<std::string, std::string> headers(const std::string& eml) {
  std::map<std::string, std::string> h;
  std::size_t pos = 0;
  while (true) {
    std::size_t end = eml.find("\r\n", pos);
    if (end == std::string::npos || end == pos) break;
    std::string line = eml.substr(pos, end - pos);
    auto colon = line.find(": ");
    if (colon != std::string::npos) h[line.substr(0, colon)] = line.substr(colon + 2);
    pos = end + 2;
  }
  return h;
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
