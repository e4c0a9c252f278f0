// The conjunct parse, the key clause and the rename.
#include "kesm2/colvane/engine/key_filter.h"

#include <algorithm>

#include <cctype>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {
namespace {

enum class TokenKind { Name, Call, Keyword, Text, Number, Open, Close, Comma, Operator };

struct Token {
  TokenKind kind;
  std::size_t begin, end;  // in the filter
  std::string value;       // a name or keyword upper-cased as written; a quoted text's value
};

bool nameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool namePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

std::optional<std::vector<Token>> tokenize(std::string_view s) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  int depth = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    const std::size_t begin = i;
    if (c == '\'' || c == '"') {
      std::string value;
      ++i;
      for (;;) {
        if (i >= s.size()) return std::nullopt;  // an unterminated text
        if (s[i] == c) {
          if (i + 1 < s.size() && s[i + 1] == c) {
            value += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += s[i++];
      }
      tokens.push_back({TokenKind::Text, begin, i, std::move(value)});
    } else if (nameStart(c)) {
      while (i < s.size() && namePart(s[i])) ++i;
      std::string word(s.substr(begin, i - begin));
      const std::string upperWord = rt::upper(word);
      std::size_t j = i;
      while (j < s.size() && s[j] == ' ') ++j;
      TokenKind kind = TokenKind::Name;
      if (upperWord == "AND" || upperWord == "OR" || upperWord == "XOR" || upperWord == "NOT") kind = TokenKind::Keyword;
      else if (j < s.size() && s[j] == '(') kind = TokenKind::Call;
      tokens.push_back({kind, begin, i, kind == TokenKind::Keyword ? upperWord : word});
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
      tokens.push_back({TokenKind::Number, begin, i, std::string(s.substr(begin, i - begin))});
    } else if (c == '(') {
      ++depth;
      tokens.push_back({TokenKind::Open, begin, ++i, {}});
    } else if (c == ')') {
      if (--depth < 0) return std::nullopt;
      tokens.push_back({TokenKind::Close, begin, ++i, {}});
    } else if (c == ',') {
      tokens.push_back({TokenKind::Comma, begin, ++i, {}});
    } else if (std::string_view("+-*/%^&=<>~").find(c) != std::string_view::npos) {
      while (i < s.size() && std::string_view("=<>~").find(s[i]) != std::string_view::npos && i - begin < 2) ++i;
      if (i == begin) ++i;
      tokens.push_back({TokenKind::Operator, begin, i, std::string(s.substr(begin, i - begin))});
    } else {
      return std::nullopt;  // a picture literal or a character the parse does not know: no clause
    }
  }
  if (depth != 0) return std::nullopt;
  return tokens;
}

// The conjunct of tokens [from, to): its text, names and equality.
FilterConjunct makeConjunct(std::string_view s, const std::vector<Token>& t, std::size_t from, std::size_t to) {
  FilterConjunct c;
  c.text = std::string(s.substr(t[from].begin, t[to - 1].end - t[from].begin));
  for (std::size_t i = from; i < to; ++i)
    if (t[i].kind == TokenKind::Name) c.names.push_back(t[i].value);
  const std::size_t n = to - from;
  auto isLiteral = [&](std::size_t i) { return t[i].kind == TokenKind::Text || t[i].kind == TokenKind::Number; };
  if (n == 3 && t[from + 1].kind == TokenKind::Operator) {
    static constexpr std::pair<std::string_view, std::string_view> kTurned[] = {
        {"=", "="}, {"<", ">"}, {"<=", ">="}, {">", "<"}, {">=", "<="}};
    const std::string& op = t[from + 1].value;
    for (const auto& [written, turned] : kTurned) {
      if (op != written) continue;
      const bool nameFirst = t[from].kind == TokenKind::Name && isLiteral(from + 2);
      const bool nameLast = isLiteral(from) && t[from + 2].kind == TokenKind::Name;
      if (!nameFirst && !nameLast) break;
      const Token& name = t[nameFirst ? from : from + 2];
      const Token& value = t[nameFirst ? from + 2 : from];
      c.boundName = name.value;
      c.boundOperator = std::string(nameFirst ? written : turned);
      c.boundValue = value.value;
      c.boundValueIsText = value.kind == TokenKind::Text;
    }
  }
  // name <> '' (or NOT=, ~=; either side): the field is not blank.
  const bool notEqual = (n == 3 && t[from + 1].kind == TokenKind::Operator && (t[from + 1].value == "<>" || t[from + 1].value == "~=")) ||
                        (n == 4 && t[from + 1].kind == TokenKind::Keyword && t[from + 1].value == "NOT" &&
                         t[from + 2].kind == TokenKind::Operator && t[from + 2].value == "=");
  if (notEqual) {
    const Token& left = t[from];
    const Token& right = t[to - 1];
    const bool nameFirst = left.kind == TokenKind::Name && right.kind == TokenKind::Text;
    const bool nameLast = left.kind == TokenKind::Text && right.kind == TokenKind::Name;
    const Token& literal = nameFirst ? right : left;
    if ((nameFirst || nameLast) && rt::clip(literal.value).empty()) {
      c.boundName = (nameFirst ? left : right).value;
      c.boundOperator = "nonblank";
      c.boundValue = std::string();
      c.boundValueIsText = true;
    }
  }
  // LEFT(name, n) = 'text': the field begins with the text.
  if (n == 8 && t[from].kind == TokenKind::Call && rt::upper(t[from].value) == "LEFT" && t[from + 1].kind == TokenKind::Open &&
      t[from + 2].kind == TokenKind::Name && t[from + 3].kind == TokenKind::Comma && t[from + 4].kind == TokenKind::Number &&
      t[from + 5].kind == TokenKind::Close && t[from + 6].kind == TokenKind::Operator && t[from + 6].value == "=" &&
      t[from + 7].kind == TokenKind::Text) {
    const std::string text = rt::clip(t[from + 7].value);
    const std::string& count = t[from + 4].value;
    // Only where the text fits in the length LEFT takes (else no row can pass, and nothing is narrowed).
    if (count.find('.') == std::string::npos && count.size() < 6 && std::stoul(count) >= text.size()) {
      c.boundName = t[from + 2].value;
      c.boundOperator = "begins";
      c.boundValue = text;
      c.boundValueIsText = true;
    }
  }
  if (n == 3 && t[from + 1].kind == TokenKind::Operator && t[from + 1].value == "=") {
    const Token* name = nullptr;
    const Token* literal = nullptr;
    for (std::size_t i : {from, from + 2}) {
      if (t[i].kind == TokenKind::Name) name = &t[i];
      if (t[i].kind == TokenKind::Text || t[i].kind == TokenKind::Number) literal = &t[i];
    }
    if (name != nullptr && literal != nullptr) {
      c.equalName = name->value;
      c.equalValue = literal->value;
      c.equalValueIsText = literal->kind == TokenKind::Text;
    }
  }
  return c;
}

bool split(std::string_view s, const std::vector<Token>& t, std::size_t from, std::size_t to, std::vector<FilterConjunct>& out) {
  if (from >= to) return false;
  // A conjunct wholly in parentheses is split inside them.
  if (t[from].kind == TokenKind::Open && t[to - 1].kind == TokenKind::Close) {
    int depth = 0;
    std::size_t match = from;
    for (std::size_t i = from; i < to; ++i) {
      if (t[i].kind == TokenKind::Open) ++depth;
      if (t[i].kind == TokenKind::Close && --depth == 0) {
        match = i;
        break;
      }
    }
    if (match == to - 1) return split(s, t, from + 1, to - 1, out);
  }
  int depth = 0;
  bool disjunction = false;
  std::vector<std::size_t> ands;
  for (std::size_t i = from; i < to; ++i) {
    if (t[i].kind == TokenKind::Open) ++depth;
    if (t[i].kind == TokenKind::Close) --depth;
    if (depth == 0 && t[i].kind == TokenKind::Keyword) {
      if (t[i].value == "AND") ands.push_back(i);
      if (t[i].value == "OR" || t[i].value == "XOR") disjunction = true;
    }
  }
  // AND binds tighter than OR and XOR: with either at the top, the whole is one conjunct.
  if (disjunction || ands.empty()) {
    out.push_back(makeConjunct(s, t, from, to));
    out.back().disjunction = disjunction;
    return true;
  }
  std::size_t start = from;
  ands.push_back(to);
  for (std::size_t at : ands) {
    if (!split(s, t, start, at, out)) return false;
    start = at + 1;
  }
  return true;
}

}  // namespace

std::optional<std::vector<FilterConjunct>> splitConjuncts(std::string_view filter) {
  const auto tokens = tokenize(filter);
  if (!tokens || tokens->empty()) return std::nullopt;
  std::vector<FilterConjunct> out;
  if (!split(filter, *tokens, 0, tokens->size(), out)) return std::nullopt;
  return out;
}

void ExtractKeyFieldFilter(ViewContext& ctx) {
  ctx.KeyFilter.clear();
  const std::string key = rt::clip(ctx.KeyFieldName);
  const auto conjuncts = splitConjuncts(ctx.WorkingFilter);
  if (!conjuncts || key.empty()) return;
  for (const FilterConjunct& c : *conjuncts) {
    bool onlyKey = !c.names.empty();
    for (const std::string& n : c.names) onlyKey = onlyKey && rt::equalNoCase(n, key);
    if (!onlyKey) continue;
    if (!ctx.KeyFilter.empty()) ctx.KeyFilter += " AND ";
    ctx.KeyFilter += c.disjunction ? "(" + c.text + ")" : c.text;
  }
}

namespace {

// The text with every name `from` (a whole name, outside quoted texts, in any case) written as `to`.
std::string renamedIn(const std::string& text, std::string_view from, std::string_view to) {
  const auto tokens = tokenize(text);
  if (!tokens || from.empty()) return text;
  std::string out;
  std::size_t copied = 0;
  for (const Token& t : *tokens) {
    if (t.kind != TokenKind::Name || !rt::equalNoCase(t.value, from)) continue;
    out += text.substr(copied, t.begin - copied);
    out += to;
    copied = t.end;
  }
  out += text.substr(copied);
  return out;
}

}  // namespace

std::string clauseReadingOnlyFile(std::string_view filter, std::string_view prefix, std::span<const NameOfField> sameValues) {
  std::string clause;
  const auto conjuncts = splitConjuncts(filter);
  if (!conjuncts || prefix.empty()) return clause;
  auto sameValue = [&](const std::string& name) {
    return std::any_of(sameValues.begin(), sameValues.end(), [&](const NameOfField& s) { return rt::equalNoCase(s.name, name); });
  };
  for (const FilterConjunct& c : *conjuncts) {
    bool onlyFile = !c.names.empty();
    for (const std::string& n : c.names) {
      const std::size_t colon = n.find(':');
      onlyFile = onlyFile && ((colon != std::string::npos && rt::equalNoCase(std::string_view(n).substr(0, colon), prefix)) || sameValue(n));
    }
    if (!onlyFile) continue;
    std::string text = c.disjunction ? "(" + c.text + ")" : c.text;
    for (const NameOfField& s : sameValues) text = renamedIn(text, s.name, s.field);
    if (!clause.empty()) clause += " AND ";
    clause += text;
  }
  return clause;
}

void RenameFieldInKeyFilter(ViewContext& ctx) {
  ctx.KeyFilter = renamedIn(ctx.KeyFilter, rt::clip(ctx.KeyRenameFrom), rt::clip(ctx.KeyRenameTo));
}

}  // namespace kesm2
