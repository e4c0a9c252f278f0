// Building RFC 5322 messages.
#include "platform/modules/libs/eml_message.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <random>
#include <stdexcept>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/text.h"

namespace mods {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct MimeType {
  std::string_view extension;
  std::string_view type;
};
constexpr std::array kMimeTypes{
    MimeType{"PDF", "application/pdf"}, MimeType{"TXT", "text/plain"},  MimeType{"CSV", "text/csv"},
    MimeType{"CLX", "text/plain"},      MimeType{"PNG", "image/png"},   MimeType{"JPG", "image/jpeg"},
    MimeType{"JPEG", "image/jpeg"},     MimeType{"GIF", "image/gif"},   MimeType{"BMP", "image/bmp"},
    MimeType{"XLSX", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
};

bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void refuseBreaks(std::string_view what, std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos)
    throw std::invalid_argument(std::string(what) + " must be one line");
}

// The most bytes of text one encoded word carries: 39 bytes are 52 characters of base64, a word of 64, so
// that a header line holding one ("Subject: " and the word) stays within the 76 characters mail allows
// such a line.
constexpr std::size_t kEncodedWordBytes = 39;

// A header text: as it is when plain ASCII, else RFC 2047 encoded words of UTF-8, each of whole characters,
// on lines of their own folded under the first.
std::string headerText(std::string_view text) {
  if (isAscii(text)) return std::string(text);
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size()) {
      const std::size_t length = std::max<std::size_t>(rt::utf8SequenceLength(text, end), 1);
      if (end + length - start > kEncodedWordBytes && end > start) break;
      end += length;
    }
    out += (out.empty() ? "" : "\r\n ") + std::string("=?UTF-8?B?") + base64Encode(text.substr(start, end - start)) + "?=";
    start = end;
  }
  return out;
}

// The filename parameter: quoted when plain, else RFC 2231 percent-encoded UTF-8.
std::string filenameParameter(std::string_view name) {
  bool plain = isAscii(name) && name.find_first_of("\"\\") == std::string_view::npos &&
               std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (plain) return "filename=\"" + std::string(name) + "\"";
  std::string out = "filename*=UTF-8''";
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      static constexpr char hex[] = "0123456789ABCDEF";
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::vector<std::string> lines(std::string_view body) {
  std::vector<std::string> out;
  std::string cur;
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      out.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(std::move(cur));
  return out;
}

// The body part's headers and text: 7bit when it can be, else base64.
std::string bodyPart(std::string_view body) {
  std::vector<std::string> ls = lines(body);
  bool plain = isAscii(body) && std::all_of(ls.begin(), ls.end(), [](const std::string& l) { return l.size() <= 998; });
  std::string out = "Content-Type: text/plain; charset=UTF-8\r\n";
  if (plain) {
    out += "Content-Transfer-Encoding: 7bit\r\n\r\n";
    for (const auto& l : ls) out += l + "\r\n";
  } else {
    std::string crlf;
    for (std::size_t i = 0; i < ls.size(); ++i) crlf += ls[i] + (i + 1 < ls.size() ? "\r\n" : "");
    out += "Content-Transfer-Encoding: base64\r\n\r\n" + base64Encode(crlf, true);
  }
  return out;
}

std::string newBoundary() {
  static thread_local std::mt19937_64 gen{std::random_device{}()};
  static constexpr char hex[] = "0123456789abcdef";
  std::string b = "=_kesm2_";
  for (int i = 0; i < 24; ++i) b += hex[gen() & 15];
  return b;
}

}  // namespace

std::string base64Encode(std::string_view data, bool wrap) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4 + data.size() / 57 * 2 + 2);
  std::size_t lineLen = 0;
  for (std::size_t i = 0; i < data.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(data[i]) << 16;
    if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
    if (i + 2 < data.size()) v |= static_cast<unsigned char>(data[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < data.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += i + 2 < data.size() ? kAlphabet[v & 63] : '=';
    lineLen += 4;
    if (wrap && lineLen == 76) {
      out += "\r\n";
      lineLen = 0;
    }
  }
  if (wrap && lineLen) out += "\r\n";
  return out;
}

bool base64Decode(std::string_view text, std::string& out) {
  out.clear();
  unsigned buffer = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (char c : text) {
    if (c == '\r' || c == '\n') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding) return false;  // data after padding
    auto pos = kAlphabet.find(c);
    if (pos == std::string_view::npos) return false;
    buffer = (buffer << 6) | static_cast<unsigned>(pos);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return padding <= 2;
}

rt::Status parseAddresses(std::string_view text, std::vector<std::string>& out) {
  out.clear();
  std::string cur;
  auto finish = [&]() -> rt::Status {
    std::string a = rt::clip(rt::left(cur));
    cur.clear();
    if (a.empty()) return rt::Status::success();
    auto at = a.find('@');
    bool good = at != std::string::npos && at > 0 && a.find('@', at + 1) == std::string::npos &&
                at + 1 < a.size() && a.back() != '.';
    // Plain ASCII only: an address is no header text that encoded words could carry (a sender's name
    // beyond ASCII would go out as an encoded word no server reads as an address), and a server that is
    // not told otherwise takes only ASCII addresses.
    for (unsigned char c : a)
      good = good && c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '(' && c != ')';
    if (!good) return rt::Status::refused("The address \"" + a + "\" is not a valid e-mail address.");
    out.push_back(a);
    return rt::Status::success();
  };
  for (char c : text) {
    if (c == ',' || c == ';') {
      if (rt::Status bad = finish(); !bad.ok()) return bad;
    } else {
      cur += c;
    }
  }
  return finish();
}

std::string mimeType(std::string_view fileName) {
  auto dot = fileName.rfind('.');
  std::string ext = dot == std::string_view::npos ? std::string() : rt::upper(fileName.substr(dot + 1));
  for (const auto& m : kMimeTypes)
    if (m.extension == ext) return std::string(m.type);
  return "application/octet-stream";
}

namespace {

// The message's texts as they go out: the message declares UTF-8, so that a text stored in the Windows code
// page (an older data set, a repair by hand) goes as the text it meant (rt::outgoingText), valid text as it
// is. An attachment's bytes are its own and go as they are.
EmailMessage outgoingMessage(const EmailMessage& m) {
  EmailMessage out = m;
  out.from = rt::outgoingText(m.from);
  for (auto& a : out.to) a = rt::outgoingText(a);
  out.subject = rt::outgoingText(m.subject);
  out.body = rt::outgoingText(m.body);
  for (auto& a : out.attachments) a.name = rt::outgoingText(a.name);
  return out;
}

}  // namespace

std::string buildEml(const EmailMessage& message, std::string_view date, std::string_view messageId) {
  refuseBreaks("The sender", message.from);
  refuseBreaks("The subject", message.subject);
  for (const auto& a : message.attachments) refuseBreaks("The attachment's name", a.name);
  for (const auto& a : message.to) refuseBreaks("An address", a);
  const EmailMessage m = outgoingMessage(message);
  std::string to;
  for (const auto& a : m.to) to += (to.empty() ? "" : ", ") + a;
  std::string out;
  out += "From: " + m.from + "\r\n";
  out += "To: " + to + "\r\n";
  out += "Subject: " + headerText(m.subject) + "\r\n";
  out += "Date: " + std::string(date) + "\r\n";
  out += "Message-ID: <" + std::string(messageId) + ">\r\n";
  out += "MIME-Version: 1.0\r\n";
  if (m.attachments.empty()) return out + bodyPart(m.body);

  std::string boundary = newBoundary();
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  out += "This is a message in MIME format.\r\n";
  out += "--" + boundary + "\r\n" + bodyPart(m.body);
  for (const auto& a : m.attachments) {
    out += "--" + boundary + "\r\n";
    out += "Content-Type: " + mimeType(a.name) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; " + filenameParameter(a.name) + "\r\n\r\n";
    out += base64Encode(a.data, true);
  }
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace mods
