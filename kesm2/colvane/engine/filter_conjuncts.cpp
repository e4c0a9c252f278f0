// The conjunct parse: a tokenizer of the evaluator's syntax, and the split at top-level ANDs.
#include "kesm2/colvane/engine/filter_conjuncts.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/expr/expression.h"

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

// The comparison operator at t[at] (one token, or NOT and one), as the evaluator reads it: its plain
// form ("=", "<>", "<", "<=", ">", ">=") and its token count; count 0 when there is none.
std::pair<std::string_view, std::size_t> comparisonAt(const std::vector<Token>& t, std::size_t at, std::size_t to) {
  static constexpr std::pair<std::string_view, std::string_view> kOperators[] = {
      {"=", "="},   {"<>", "<>"}, {"~=", "<>"}, {"<", "<"},   {"<=", "<="}, {"=<", "<="},
      {"~>", "<="}, {">", ">"},   {">=", ">="}, {"=>", ">="}, {"~<", ">="}};
  static constexpr std::pair<std::string_view, std::string_view> kAfterNot[] = {{"=", "<>"}, {"<", ">="}, {">", "<="}};
  const bool negated = at + 1 < to && t[at].kind == TokenKind::Keyword && t[at].value == "NOT";
  const std::size_t op = negated ? at + 1 : at;
  if (op >= to || t[op].kind != TokenKind::Operator) return {{}, 0};
  using Operators = std::span<const std::pair<std::string_view, std::string_view>>;
  const Operators operators = negated ? Operators(kAfterNot) : Operators(kOperators);
  for (const auto& [written, plain] : operators)
    if (t[op].value == written) return {plain, negated ? std::size_t{2} : std::size_t{1}};
  return {{}, 0};
}

// The literal that tokens [from, to) are: a text, a number, or a number after a minus sign.
struct Literal {
  std::string value;
  bool text = false;
};
std::optional<Literal> literalOf(const std::vector<Token>& t, std::size_t from, std::size_t to) {
  if (to == from + 1 && (t[from].kind == TokenKind::Text || t[from].kind == TokenKind::Number))
    return Literal{t[from].value, t[from].kind == TokenKind::Text};
  if (to == from + 2 && t[from].kind == TokenKind::Operator && t[from].value == "-" && t[from + 1].kind == TokenKind::Number)
    return Literal{"-" + t[from + 1].value, false};
  return std::nullopt;
}

// A side of a comparison that names no field (DATE(7,1,2020), -(5), 2 * 3 + 1): constant folding. Its
// value is evaluated once, by the evaluator the filter itself runs on, when its kind is certain: numbers,
// arithmetic and the functions that give a number. A text, a concatenation, a name, a keyword or another
// function leaves the side as it is (no literal), and the conjunct is judged row by row as before.
std::optional<Literal> foldedConstant(std::string_view s, const std::vector<Token>& t, std::size_t from, std::size_t to) {
  static constexpr std::string_view kNumberFunctions[] = {"DATE", "TODAY", "YEAR", "MONTH", "DAY", "ABS", "INT", "ROUND"};
  static constexpr std::string_view kArithmetic[] = {"+", "-", "*", "/", "%", "^"};
  if (from >= to) return std::nullopt;
  int depth = 0;
  for (std::size_t i = from; i < to; ++i) {
    const Token& k = t[i];
    switch (k.kind) {
      case TokenKind::Number:
      case TokenKind::Comma: break;
      case TokenKind::Open: ++depth; break;
      case TokenKind::Close:
        if (--depth < 0) return std::nullopt;
        break;
      case TokenKind::Operator:
        if (std::find(std::begin(kArithmetic), std::end(kArithmetic), k.value) == std::end(kArithmetic)) return std::nullopt;
        break;
      case TokenKind::Call:
        if (std::find(std::begin(kNumberFunctions), std::end(kNumberFunctions), rt::upper(k.value)) == std::end(kNumberFunctions))
          return std::nullopt;
        break;
      default: return std::nullopt;  // a name, a keyword or a text
    }
  }
  if (depth != 0) return std::nullopt;
  rt::ExprContext none;
  rt::Expression constant(s.substr(t[from].begin, t[to - 1].end - t[from].begin), none);
  const rt::ExprResult value = constant.evaluate();
  if (!value.ok() || !rt::Decimal::parse(value.text)) return std::nullopt;
  return Literal{value.text, false};
}

// The literal that tokens [from, to) are, or the constant they fold to.
std::optional<Literal> valueOf(std::string_view s, const std::vector<Token>& t, std::size_t from, std::size_t to) {
  if (auto literal = literalOf(t, from, to)) return literal;
  return foldedConstant(s, t, from, to);
}

// The operator that compares the other way round (a < name is name > a).
std::string_view turned(std::string_view op) {
  if (op == "<") return ">";
  if (op == ">") return "<";
  if (op == "<=") return ">=";
  if (op == ">=") return "<=";
  return op;
}

// The conjunct of tokens [from, to): its text, names and equality.
FilterConjunct makeConjunct(std::string_view s, const std::vector<Token>& t, std::size_t from, std::size_t to) {
  FilterConjunct c;
  c.text = std::string(s.substr(t[from].begin, t[to - 1].end - t[from].begin));
  for (std::size_t i = from; i < to; ++i)
    if (t[i].kind == TokenKind::Name) c.names.push_back(t[i].value);
  const std::size_t n = to - from;
  // A name compared with a literal, either side: turned round to read name, operator, literal.
  auto bind = [&c](const Token& name, std::string_view op, Literal literal) {
    c.boundName = name.value;
    c.boundOperator = std::string(op);
    c.boundValue = std::move(literal.value);
    c.boundValueIsText = literal.text;
  };
  if (n >= 3 && t[from].kind == TokenKind::Name) {
    const auto [op, width] = comparisonAt(t, from + 1, to);
    if (width > 0)
      if (auto literal = valueOf(s, t, from + 1 + width, to)) bind(t[from], op, std::move(*literal));
  }
  if (n >= 3 && t[to - 1].kind == TokenKind::Name && !c.boundValue) {
    // The comparison right before the name (NOT and one token, or one token), the constant before it.
    for (std::size_t width : {2, 1}) {
      if (to - 1 < from + 1 + width) continue;
      const std::size_t at = to - 1 - width;
      const auto [op, found] = comparisonAt(t, at, to - 1);
      if (found != width) continue;
      if (auto literal = valueOf(s, t, from, at)) bind(t[to - 1], turned(op), std::move(*literal));
      break;
    }
  }
  // name <> '' (or NOT=, ~=): the field is not blank.
  if (c.boundOperator == "<>" && c.boundValueIsText && rt::clip(*c.boundValue).empty()) {
    c.boundOperator = "nonblank";
    c.boundValue = std::string();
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

thread_local std::size_t splits = 0;

}  // namespace

std::optional<std::vector<FilterConjunct>> splitConjuncts(std::string_view filter) {
  ++splits;
  const auto tokens = tokenize(filter);
  if (!tokens || tokens->empty()) return std::nullopt;
  std::vector<FilterConjunct> out;
  if (!split(filter, *tokens, 0, tokens->size(), out)) return std::nullopt;
  return out;
}


std::size_t conjunctSplits() { return splits; }

std::optional<std::vector<std::string>> namesIn(std::string_view expression) {
  const auto tokens = tokenize(expression);
  if (!tokens) return std::nullopt;
  std::vector<std::string> names;
  for (const Token& t : *tokens)
    if (t.kind == TokenKind::Name) names.push_back(t.value);
  return names;
}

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

}  // namespace kesm2
