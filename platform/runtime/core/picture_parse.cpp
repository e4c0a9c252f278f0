// Parsing of display pictures.
#include "platform/runtime/core/picture_parsed.h"

#include <cctype>

namespace rt::detail {

namespace {

// Turns picture text such as "@n10.2" into a ParsedPicture. parsePicture trims blanks, picks the
// case by the letter after '@' and gives the remainder to a Reader, a cursor that moves on only
// past what it accepts. Order therefore carries meaning: each part is tried once, in its fixed
// place, and a picture with text left over is malformed. Failure is nullopt throughout, never a
// partly filled result.
constexpr int kMaxWidth = 4096;

// toupper is undefined for a negative char, hence the cast to unsigned char first.
char up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  bool done() const { return i_ >= s_.size(); }
  // Past the end this gives '\0', which is no digit and no mark, so callers can look ahead without
  // a bounds check.
  char peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }
  bool take(char c) {
    if (!done() && up(s_[i_]) == up(c)) {
      ++i_;
      return true;
    }
    return false;
  }
  // A run of digits as a number; nullopt when there is none or it is too large.
  std::optional<int> number() {
    if (!isDigit(peek())) return std::nullopt;
    long v = 0;
    while (isDigit(peek())) {
      v = v * 10 + (s_[i_++] - '0');
      // Checked at each digit, so v is at most 4096 before it is multiplied and a long run of
      // digits cannot overflow.
      if (v > kMaxWidth) return std::nullopt;
    }
    return static_cast<int>(v);
  }
  // '$' or ~text~ ; false with nothing taken when neither is there, nullopt when a ~ is not closed.
  std::optional<bool> currency(std::string& out) {
    if (take('$')) {
      out.clear();
      out.push_back('$');
      return true;
    }
    if (peek() != '~') return false;
    std::size_t close = s_.find('~', i_ + 1);
    if (close == std::string_view::npos) return std::nullopt;
    out = std::string(s_.substr(i_ + 1, close - i_ - 1));
    i_ = close + 1;
    return true;
  }
  std::string_view rest() const { return s_.substr(i_); }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// The Reader is a copy, so the caller does not see how far it got; the check for leftover text has
// to be made here.
std::optional<NumberPicture> parseNumber(Reader r) {
  NumberPicture n;
  auto cur = r.currency(n.leadCurrency);
  if (!cur) return std::nullopt;
  if (r.take('-'))
    n.leadSign = '-';
  else if (r.take('('))
    n.leadSign = '(';
  // The currency may stand on either side of the sign: "$-" is read by the first call, "-$" by
  // this one. Only nullopt, an unclosed '~', is an error; false just means no currency.
  if (!*cur && n.leadSign) {
    n.currencyBeforeSign = false;
    if (!r.currency(n.leadCurrency)) return std::nullopt;
  }
  // A '0' is a fill only with another digit after it: "@n010" is fill '0' and size 10, while "@n0"
  // is left as size 0 and refused.
  if (r.peek() == '_' || r.peek() == '*' || (r.peek() == '0' && isDigit(r.peek(1)))) {
    n.fill = r.peek();
    r.take(n.fill);
    // Zero and blank fills switch off the default comma grouping, though a mark after the size can
    // set one again; '*' keeps it.
    if (n.fill != '*') n.grouping = 0;
  }
  auto size = r.number();
  if (!size || *size == 0) return std::nullopt;
  n.size = *size;
  // grouping: '.' not followed by a digit, or '_'
  if (r.peek() == '.' && !isDigit(r.peek(1))) {
    r.take('.');
    n.grouping = '.';
    n.decimalPoint = ',';
  } else if (r.take('_')) {
    n.grouping = ' ';
  }
  // places
  char point = r.peek();
  // The mark counts only with a digit behind it; otherwise it stays unread and the final done()
  // refuses the picture.
  if ((point == '.' || point == '`' || point == '\'' || up(point) == 'V') && isDigit(r.peek(1))) {
    r.take(point);
    auto places = r.number();
    if (!places) return std::nullopt;
    n.places = *places;
    if (point == '.') {
      // "@n15..2" would group and mark the decimals with the same '.', and no text could be read back.
      if (n.grouping == '.') return std::nullopt;
      n.decimalPoint = '.';
    } else if (up(point) == 'V') {
      // No separator is shown: with "v2", 12.34 is written as 1234, and reading it back divides by
      // 100.
      n.decimalPoint = 0;
    } else {
      n.decimalPoint = ',';
      // A decimal comma cannot share its character with the grouping, so 1234.56 shows as
      // 1.234,56.
      if (n.grouping == ',') n.grouping = '.';
    }
    // At least one position must remain for the integer digits.
    if (n.places >= n.size || n.places > 30) return std::nullopt;
  }
  if (r.take('-'))
    n.trailSign = '-';
  else if (r.take(')'))
    n.trailSign = ')';
  // Parentheses come as a pair or not at all.
  if ((n.leadSign == '(') != (n.trailSign == ')')) return std::nullopt;
  if (n.leadSign == '-' && n.trailSign) return std::nullopt;
  if (!r.currency(n.trailCurrency)) return std::nullopt;
  if (r.take('B')) n.blankZero = true;
  if (!r.done()) return std::nullopt;
  return n;
}

// The separator and blank modifiers shared by @D and @T.
bool parseSeparatorAndBlank(Reader& r, char& separator, bool& blankZero) {
  switch (r.peek()) {
    case '.': separator = '.'; break;
    case '`': separator = ','; break;
    case '-': separator = '-'; break;
    case '_': separator = ' '; break;
    default: break;
  }
  // The separator arrives as 0, so nothing is taken unless the switch recognised a mark.
  if (separator) r.take(r.peek());
  // Intellidate direction and range are for entry only: read and ignored
  if (r.take('<') || r.take('>')) r.number();
  if (r.take('B')) blankZero = true;
  return r.done();
}

}  // namespace

std::optional<ParsedPicture> parsePicture(std::string_view picture) {
  while (!picture.empty() && (picture.front() == ' ' || picture.front() == '\t')) picture.remove_prefix(1);
  while (!picture.empty() && (picture.back() == ' ' || picture.back() == '\t')) picture.remove_suffix(1);
  if (picture.size() < 2 || picture[0] != '@') return std::nullopt;
  ParsedPicture p;
  p.kind = up(picture[1]);
  Reader r(picture.substr(2));
  switch (p.kind) {
    case 'S': {
      auto w = r.number();
      if (!w || *w == 0 || !r.done()) return std::nullopt;
      p.width = *w;
      return p;
    }
    case 'N': {
      auto n = parseNumber(r);
      if (!n) return std::nullopt;
      p.number = *n;
      return p;
    }
    case 'D': {
      // Looked at before number() reads the zero away: "@d06" is format 6 with zero fill.
      p.date.zeroFill = r.peek() == '0' && isDigit(r.peek(1));
      auto f = r.number();
      if (!f || *f < 1 || *f > 18) return std::nullopt;
      p.date.format = *f;
      if (!parseSeparatorAndBlank(r, p.date.separator, p.date.blankZero)) return std::nullopt;
      return p;
    }
    case 'T': {
      p.time.zeroFill = r.peek() == '0' && isDigit(r.peek(1));
      auto f = r.number();
      if (!f || *f < 1 || *f > 8) return std::nullopt;
      p.time.format = *f;
      if (!parseSeparatorAndBlank(r, p.time.separator, p.time.blankZero)) return std::nullopt;
      return p;
    }
    case 'P': {
      std::string_view body = r.rest();
      // A final B is the blank modifier only straight after the closing P, as in "@p##-##pb"; the
      // B is dropped first so that the P is last for the check below.
      if (!body.empty() && up(body.back()) == 'B' && body.size() >= 2 && up(body[body.size() - 2]) == 'P') {
        p.pattern.blankZero = true;
        body.remove_suffix(1);
      }
      if (body.empty() || up(body.back()) != 'P') return std::nullopt;
      body.remove_suffix(1);
      if (body.find_first_of("#<") == std::string_view::npos) return std::nullopt;
      p.pattern.body = std::string(body);
      return p;
    }
    case 'E': {
      auto size = r.number();
      if (!size || *size == 0) return std::nullopt;
      p.scientific.size = *size;
      if (r.take('.')) {
        auto places = r.number();
        if (!places || *places > 30) return std::nullopt;
        p.scientific.places = *places;
      }
      if (r.take('B')) p.scientific.blankZero = true;
      if (!r.done()) return std::nullopt;
      return p;
    }
    default: return std::nullopt;
  }
}

}  // namespace rt::detail
