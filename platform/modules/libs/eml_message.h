// Internet mail messages (RFC 5322 with MIME): the text of one message with an optional attachment,
// base64 encoding, and the checks that keep user-typed addresses and subjects from adding header lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/status.h"

namespace mods {

struct EmailMessage {
  std::string from;
  std::vector<std::string> to;
  std::string subject;
  std::string body;              // lines separated by "\n" or "\r\n"
  struct Attachment {
    std::string name;  // the file name shown to the receiver
    std::string data;  // its bytes
  };
  std::vector<Attachment> attachments;
};

// Base64 of the bytes; with `wrap` in lines of 76 characters ending in CR LF.
std::string base64Encode(std::string_view data, bool wrap = false);
// The bytes of base64 text (line breaks ignored); false for text that is not base64.
bool base64Decode(std::string_view text, std::string& out);

// Splits "a@b.com; c@d.org, e@f.net" into addresses. Success when every address is valid, else refused
// with a message naming the first one that is not (one '@' with a name before it and a domain after it, ASCII
// only: no blanks, quotes, angle brackets, control characters or characters beyond ASCII).
rt::Status parseAddresses(std::string_view text, std::vector<std::string>& out);

// The message's text with CR LF line ends. `date` is the Date header ("Thu, 13 Feb 2025 10:00:00 +0000"),
// `messageId` the Message-ID without brackets. Header texts must hold no line breaks (refused with
// std::invalid_argument); the sender and the receivers are addresses parseAddresses took, and go as they
// are. Every other text goes out as UTF-8, the charset the message declares: one stored in
// the Windows code page as the text it meant (rt::outgoingText); a header text beyond ASCII as RFC 2047
// encoded words.
std::string buildEml(const EmailMessage& message, std::string_view date, std::string_view messageId);

// The MIME type of an attachment by its extension ("application/pdf"; "application/octet-stream" else).
std::string mimeType(std::string_view fileName);

}  // namespace mods
