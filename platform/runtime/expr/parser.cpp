// Compiles expression text into a Program: a tokenizer and a precedence-climbing parser with limits on
// text length and nesting, so that no input can exhaust the stack.
#include <algorithm>

#include "platform/runtime/core/text.h"
#include "platform/runtime/expr/program.h"

namespace rt::expr_detail {

namespace {

// Turns the text into tokens first, then into nodes appended to the Program, children before their
// parents. Each precedence level has its own method that calls the next tighter one and loops over
// its own operators, which makes operators group from the left; parentheses and arguments start
// again at parseOr(). Names are looked up in the context during parsing, so an unknown name fails
// here and not at evaluation. Errors are thrown as Failure and caught in parse(), which leaves an
// empty Program behind.
enum class Tok : std::uint8_t { End, Number, String, Name, Picture, LParen, RParen, Comma, Op };

// Tokens view the source text, which must stay alive while they are used.
struct Token {
  Tok kind = Tok::End;
  std::string_view text;  // source text (for String: the inside, doubled quotes not yet undone)
  std::size_t pos = 0;    // 0-based position in the source
  char quote = 0;         // String: the quote character
};

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == ':'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// word must be given in upper case. Only a Name token matches, so the quoted text 'and' is never
// taken for an operator.
bool keyword(const Token& t, std::string_view word) {
  if (t.kind != Tok::Name || t.text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = t.text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != word[i]) return false;
  }
  return true;
}

// Thrown by the lexer and the parser alike, and turned into a return value by parse().
struct Failure {
  ExprError code;
  std::string detail;
};

[[noreturn]] void fail(ExprError code, std::string detail) { throw Failure{code, std::move(detail)}; }
[[noreturn]] void syntax(std::size_t pos, std::string_view what) {
  // Positions are counted from 0 inside and shown from 1.
  fail(ExprError::Syntax, std::string(what) + " at position " + std::to_string(pos + 1));
}

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  // The list always ends with an End token, so the parser can look at the current token without a
  // bounds check.
  std::vector<Token> all() {
    std::vector<Token> out;
    for (;;) {
      out.push_back(next());
      if (out.back().kind == Tok::End) return out;
    }
  }

 private:
  Token next() {
    while (i_ < s_.size() && isSpace(s_[i_])) ++i_;
    Token t;
    t.pos = i_;
    if (i_ >= s_.size()) return t;
    char c = s_[i_];
    std::size_t start = i_;
    // Accepts 12, 12.5, 5. and .5; a sign is never part of the number but a separate operator.
    if (isDigit(c) || (c == '.' && i_ + 1 < s_.size() && isDigit(s_[i_ + 1]))) {
      while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
      if (i_ < s_.size() && s_[i_] == '.') {
        ++i_;
        while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
      }
      // Refuses 12abc and 1e5 instead of splitting them into a number and a name.
      if (i_ < s_.size() && isNameChar(s_[i_])) syntax(i_, "unexpected character after a number");
      t.kind = Tok::Number;
    } else if (isNameStart(c)) {
      while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
      t.kind = Tok::Name;
    } else if (c == '\'' || c == '"') {
      ++i_;
      for (;;) {
        if (i_ >= s_.size()) syntax(start, "unterminated text");
        if (s_[i_] == c) {
          // A doubled quote belongs to the text and does not end it; the other kind of quote needs
          // no doubling.
          if (i_ + 1 < s_.size() && s_[i_ + 1] == c) {
            i_ += 2;
            continue;
          }
          break;
        }
        ++i_;
      }
      t.kind = Tok::String;
      t.quote = c;
      // Leaves out the enclosing quotes, and returns early because the common ending below would
      // include them.
      t.text = s_.substr(start + 1, i_ - start - 1);
      ++i_;
      return t;
    } else if (c == '@') {
      // A picture runs to the next blank, comma or ')', so in FORMAT(x,@n10.2) the parenthesis
      // still closes the call. The '@' stays in the text.
      ++i_;
      while (i_ < s_.size() && !isSpace(s_[i_]) && s_[i_] != ',' && s_[i_] != ')') ++i_;
      t.kind = Tok::Picture;
    } else if (c == '(') {
      ++i_;
      t.kind = Tok::LParen;
    } else if (c == ')') {
      ++i_;
      t.kind = Tok::RParen;
    } else if (c == ',') {
      ++i_;
      t.kind = Tok::Comma;
    } else {
      static constexpr std::string_view twoChar[] = {"<>", "<=", ">=", "=<", "=>", "~=", "~<", "~>"};
      t.kind = Tok::Op;
      // Pairs are tried before single characters, otherwise <= would become < followed by =.
      for (auto op : twoChar)
        if (s_.substr(i_, 2) == op) {
          i_ += 2;
          t.text = s_.substr(start, 2);
          return t;
        }
      if (std::string_view("+-*/%^&=<>~").find(c) == std::string_view::npos)
        syntax(i_, std::string("unexpected character '") + c + "'");
      ++i_;
    }
    t.text = s_.substr(start, i_ - start);
    return t;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

class Parser {
 public:
  Parser(std::string_view text, const ExprContext& ctx, Program& p) : ctx_(ctx), p_(p) {
    // The whole text is split before parsing starts, so a stray character is reported ahead of an
    // unknown name that precedes it.
    toks_ = Lexer(text).all();
  }

  void run() {
    int root = parseOr();
    // Catches what is left after a complete expression, as the second number in 1 2.
    if (cur().kind != Tok::End) syntax(cur().pos, "unexpected '" + std::string(cur().text) + "'");
    p_.root = root;
  }

 private:
  const Token& cur() const { return toks_[k_]; }
  // At the last token this gives the End token again instead of reading past the list.
  const Token& peek() const { return toks_[std::min(k_ + 1, toks_.size() - 1)]; }
  bool isOp(const Token& t, std::string_view op) const { return t.kind == Tok::Op && t.text == op; }

  // Bounds the parser's own recursion. A pair of parentheses costs two levels, one in parseOr()
  // and one in parseUnary(), so 99 nested pairs around a number use 200 levels and one more is
  // refused.
  struct DepthGuard {
    explicit DepthGuard(int& d) : d_(d) {
      if (++d_ > kExprMaxDepth) fail(ExprError::TooDeep, "more than " + std::to_string(kExprMaxDepth) + " levels");
    }
    ~DepthGuard() { --d_; }
    int& d_;
  };

  // Bounds the height of the tree, which eval() descends recursively. DepthGuard cannot do this:
  // 1+1+1... is parsed in a loop, yet each + adds a level. 200 such numbers reach height 200, and
  // one more is refused.
  int add(Node n, std::initializer_list<int> children) {
    int depth = 1;
    for (int c : children)
      if (c >= 0) depth = std::max(depth, depths_[static_cast<std::size_t>(c)] + 1);
    if (depth > kExprMaxDepth)
      fail(ExprError::TooDeep, "more than " + std::to_string(kExprMaxDepth) + " levels");
    p_.nodes.push_back(std::move(n));
    // depths_ must grow in step with p_.nodes, since both are indexed by node number.
    depths_.push_back(depth);
    return static_cast<int>(p_.nodes.size()) - 1;
  }

  int binary(Op op, int a, int b) {
    Node n;
    n.op = op;
    n.a = a;
    n.b = b;
    return add(std::move(n), {a, b});
  }

  int parseOr() {
    DepthGuard g(depth_);
    int left = parseAnd();
    for (;;) {
      Op op;
      if (keyword(cur(), "OR")) op = Op::Or;
      else if (keyword(cur(), "XOR")) op = Op::Xor;
      else return left;
      ++k_;
      // OR and XOR share one level: 1 OR 1 XOR 1 is (1 OR 1) XOR 1, which gives 0.
      left = binary(op, left, parseAnd());
    }
  }

  int parseAnd() {
    int left = parseCompare();
    while (keyword(cur(), "AND")) {
      ++k_;
      left = binary(Op::And, left, parseCompare());
    }
    return left;
  }

  // A comparison operator at the current token, consuming it; false when there is none.
  bool compareOp(Op& op) {
    const Token& t = cur();
    // The lexer delivers NOT= as the name NOT and the operator =, so two tokens are examined and
    // consumed together. When no comparison follows, nothing is consumed.
    if (keyword(t, "NOT") && peek().kind == Tok::Op) {
      std::string_view o = peek().text;
      if (o == "=") op = Op::Ne;
      else if (o == "<") op = Op::Ge;
      else if (o == ">") op = Op::Le;
      else return false;
      k_ += 2;
      return true;
    }
    if (t.kind != Tok::Op) return false;
    std::string_view o = t.text;
    if (o == "=") op = Op::Eq;
    else if (o == "<>" || o == "~=") op = Op::Ne;
    else if (o == "<") op = Op::Lt;
    else if (o == ">") op = Op::Gt;
    else if (o == "<=" || o == "=<" || o == "~>") op = Op::Le;
    else if (o == ">=" || o == "=>" || o == "~<") op = Op::Ge;
    else return false;
    ++k_;
    return true;
  }

  // Comparisons chain from the left on their 1 or 0: 3 > 2 > 1 becomes 1 > 1 and gives 0.
  int parseCompare() {
    int left = parseConcat();
    Op op;
    while (compareOp(op)) left = binary(op, left, parseConcat());
    return left;
  }

  // Looser than addition: 1 & 2 + 3 joins 1 and 5 into the text 15.
  int parseConcat() {
    int left = parseAdd();
    while (isOp(cur(), "&")) {
      ++k_;
      left = binary(Op::Concat, left, parseAdd());
    }
    return left;
  }

  // The right side is a whole product, and the loop subtracts from the left: 10 - 4 - 3 gives 3.
  int parseAdd() {
    int left = parseMul();
    for (;;) {
      Op op;
      if (isOp(cur(), "+")) op = Op::Add;
      else if (isOp(cur(), "-")) op = Op::Sub;
      else return left;
      ++k_;
      left = binary(op, left, parseMul());
    }
  }

  int parseMul() {
    int left = parsePow();
    for (;;) {
      Op op;
      if (isOp(cur(), "*")) op = Op::Mul;
      else if (isOp(cur(), "/")) op = Op::Div;
      else if (isOp(cur(), "%")) op = Op::Mod;
      else return left;
      ++k_;
      left = binary(op, left, parsePow());
    }
  }

  // Groups from the left and below the signs: 2^3^2 is 8^2 = 64 and -2^2 is 4. Taking a unary on
  // the right allows 2^-1.
  int parsePow() {
    int left = parseUnary();
    while (isOp(cur(), "^")) {
      ++k_;
      left = binary(Op::Pow, left, parseUnary());
    }
    return left;
  }

  // Repeated signs recurse here, hence the guard. NOT binds tighter than a comparison: NOT 0 = 2
  // is (NOT 0) = 2, which gives 0.
  int parseUnary() {
    DepthGuard g(depth_);
    const Token& t = cur();
    if (isOp(t, "-") || isOp(t, "+") || isOp(t, "~") || keyword(t, "NOT")) {
      bool minus = isOp(t, "-"), plus = isOp(t, "+");
      ++k_;
      int operand = parseUnary();
      // A plus adds no node, so it does not turn a text into a number as a minus does.
      if (plus) return operand;
      Node n;
      n.op = minus ? Op::Neg : Op::Not;
      n.a = operand;
      return add(std::move(n), {operand});
    }
    return parsePrimary();
  }

  // Only buf is filled; eval() points the text view at it on each evaluation.
  int literalText(std::string text) {
    Node n;
    n.op = Op::Literal;
    n.v.buf = std::move(text);
    n.v.isText = true;
    return add(std::move(n), {});
  }

  int parsePrimary() {
    const Token t = cur();
    switch (t.kind) {
      case Tok::Number: {
        ++k_;
        auto d = Decimal::parse(t.text);
        // The lexer has already checked the form, so a number that cannot be parsed is reported as
        // an overflow.
        if (!d) fail(ExprError::Overflow, "number " + std::string(t.text));
        Node n;
        n.op = Op::Literal;
        n.v.setNumber(*d);
        return add(std::move(n), {});
      }
      case Tok::String: {
        ++k_;
        std::string s;
        s.reserve(t.text.size());
        for (std::size_t i = 0; i < t.text.size(); ++i) {
          s += t.text[i];
          // The lexer let this quote through only as one of a pair, so the next character is its
          // twin and is skipped.
          if (t.text[i] == t.quote) ++i;  // a doubled quote is one quote
        }
        return literalText(std::move(s));
      }
      case Tok::Picture:
        ++k_;
        // A picture becomes an ordinary text value, which lets it be passed as an argument like a
        // quoted one.
        return literalText(std::string(t.text));
      case Tok::LParen: {
        ++k_;
        // Parentheses shape the tree but add no node of their own.
        int inner = parseOr();
        if (cur().kind != Tok::RParen) syntax(cur().pos, "missing ')'");
        ++k_;
        return inner;
      }
      case Tok::Name:
        if (keyword(t, "AND") || keyword(t, "OR") || keyword(t, "XOR") || keyword(t, "NOT"))
          syntax(t.pos, "unexpected " + upper(t.text));
        ++k_;
        // The parenthesis alone decides between a function and a variable, even with blanks before
        // it; a variable of the same name does not interfere.
        if (cur().kind == Tok::LParen) return parseCall(t);
        return variable(t);
      case Tok::End:
        syntax(t.pos, "unexpected end of expression");
      default:
        syntax(t.pos, "unexpected '" + std::string(t.text) + "'");
    }
  }

  int variable(const Token& t) {
    std::string name = upper(t.text);
    const FieldRef* ref = ctx_.findVariable(name);
    // The detail keeps the user's spelling, while the lookup uses upper case.
    if (!ref) fail(ExprError::UnknownName, std::string(t.text));
    Node n;
    n.op = Op::Variable;
    // A variable used several times shares one entry in p_.vars, though each use has its own node
    // and slot. varNames and vars run in parallel.
    auto it = std::find(p_.varNames.begin(), p_.varNames.end(), name);
    if (it == p_.varNames.end()) {
      p_.varNames.push_back(name);
      p_.vars.push_back(*ref);
      n.ref = static_cast<int>(p_.vars.size()) - 1;
    } else {
      n.ref = static_cast<int>(it - p_.varNames.begin());
    }
    return add(std::move(n), {});
  }

  int parseCall(const Token& nameTok) {
    DepthGuard g(depth_);
    ++k_;  // '('
    std::vector<int> args;
    if (cur().kind != Tok::RParen) {
      for (;;) {
        // After a comma an argument is required, so F(1,) fails at the ')', while F() is accepted
        // with no arguments.
        args.push_back(parseOr());
        if (cur().kind == Tok::Comma) {
          ++k_;
          continue;
        }
        break;
      }
    }
    if (cur().kind != Tok::RParen) syntax(cur().pos, "missing ')' after the arguments of " + upper(nameTok.text));
    ++k_;

    std::string name = upper(nameTok.text);
    int argc = static_cast<int>(args.size());
    Node n;
    // Taken only after the arguments are parsed, because nested calls append their own lists
    // first. In F(1,G(2,3)) the list of G takes entries 0 and 1, and F starts at 2, which keeps
    // each list contiguous.
    n.firstArg = static_cast<int>(p_.argList.size());
    n.argc = argc;
    if (auto fn = ctx_.findFunction(name)) {
      // A bound function with the wrong argument count fails here; a built-in one of that name is
      // not tried.
      if (argc < fn->minArgs || argc > fn->maxArgs) fail(ExprError::ArgumentCount, std::string(nameTok.text));
      n.op = Op::UserCall;
      n.ref = static_cast<int>(p_.fns.size());
      // Shares ownership, so releasing the name from the context does not destroy a function this
      // Program still refers to. fns and userCalls must grow together, as one ref indexes both.
      p_.fns.push_back(fn);
      UserCallState st;
      st.args.resize(static_cast<std::size_t>(argc));
      st.texts.resize(static_cast<std::size_t>(argc));
      p_.userCalls.push_back(std::move(st));
    } else if (const BuiltinInfo* b = findBuiltin(name)) {
      if (argc < b->minArgs || argc > b->maxArgs) fail(ExprError::ArgumentCount, std::string(nameTok.text));
      n.op = Op::Builtin;
      n.fn = b->fn;
    } else {
      fail(ExprError::UnknownFunction, std::string(nameTok.text));
    }
    p_.argList.insert(p_.argList.end(), args.begin(), args.end());
    int depth = 1;
    // Same height rule as in add(): one level above the deepest argument.
    for (int c : args) depth = std::max(depth, depths_[static_cast<std::size_t>(c)] + 1);
    if (depth > kExprMaxDepth) fail(ExprError::TooDeep, "more than " + std::to_string(kExprMaxDepth) + " levels");
    p_.nodes.push_back(std::move(n));
    depths_.push_back(depth);
    return static_cast<int>(p_.nodes.size()) - 1;
  }

  const ExprContext& ctx_;
  Program& p_;
  std::vector<Token> toks_;
  std::size_t k_ = 0;
  int depth_ = 0;
  std::vector<int> depths_;
};

}  // namespace

ExprError parse(std::string_view text, const ExprContext& ctx, Program& out, std::string& detail) {
  // Clears the nodes and lists of an earlier compilation, since the parser only appends and counts
  // its indexes from 0.
  out = Program();
  if (text.size() > kExprMaxText) {
    detail = std::to_string(text.size()) + " characters";
    return ExprError::TooLong;
  }
  try {
    Parser(text, ctx, out).run();
    return ExprError::None;
  } catch (const Failure& f) {
    detail = f.detail;
    // Drops the nodes built before the failure, so no partial tree is left.
    out = Program();
    return f.code;
  }
}

}  // namespace rt::expr_detail
