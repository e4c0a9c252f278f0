// Binding contexts: the names bound to variables and functions, per thread, and the runtime-style
// BIND/UNBIND/EVALUATE on the calling thread's context.
#include "platform/runtime/expr/context.h"

#include "platform/runtime/core/str.h"
#include "platform/runtime/expr/expression.h"

namespace rt {

namespace {

// Reaching this count empties the whole cache; no single entry is picked for eviction.
constexpr std::size_t kCacheSize = 64;

// Accepts 1 to 255 ASCII characters, a letter or underscore first; digits and colons may follow,
// so "CUS:NAME" passes and "1A" or ":A" does not.
bool validName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  char c0 = name[0];
  if (!((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z') || c0 == '_')) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':'))
      return false;
  return true;
}

// Stores and lookups both go through this folding, which makes names case-insensitive; only ASCII
// letters change.
std::string key(std::string_view name) {
  std::string k(name);
  for (char& c : k)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return k;
}

}  // namespace

ExprContext::ExprContext() = default;
ExprContext::~ExprContext() = default;

// The last binding wins: a function of the same name is dropped, so a name is in at most one of
// the two maps. A refused call changes nothing.
bool ExprContext::bind(std::string_view name, const FieldRef& ref) {
  if (!validName(name) || !ref.valid()) return false;
  std::string k = key(name);
  fns_.erase(k);
  vars_.insert_or_assign(std::move(k), ref);
  ++version_;
  return true;
}

bool ExprContext::bind(std::string_view name, void* address, int typeCode, int size, int places) {
  if (!address) return false;
  switch (typeCode) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
      if (places != 0) return false;
      return bind(name, FieldRef(static_cast<TypeCode>(typeCode), address));
    case 10: {
      // Packed decimal holds two digits a byte less one half-byte for the sign: a size of 5 gives
      // 9 digits, of which `places` are decimals.
      int digits = 2 * size - 1;
      if (size < 1 || digits > Decimal::kMaxDigits || places < 0 || places > digits) return false;
      return bind(name, FieldRef(TypeCode::DECIMAL, address, digits, places));
    }
    case 18:
    case 19:
      if (size < 1 || size > 65535 || places != 0) return false;
      return bind(name, FieldRef(static_cast<TypeCode>(typeCode), address, size));
    default:
      return false;
  }
}

// The references point into `record`, which must therefore outlive the bindings. Array fields are
// skipped, and the count covers only the names that bind accepted.
int ExprContext::bindRecord(std::string_view prefix, const RecordLayout& layout, void* record) {
  int count = 0;
  for (const FieldInfo& f : layout.fields()) {
    if (f.dims != 0) continue;
    std::string name(prefix);
    name += ':';
    name += f.name;
    if (bind(name, FieldRef(f, record))) ++count;
  }
  return count;
}

bool ExprContext::bindFunction(std::string_view name, int minArgs, int maxArgs, ExprFunction fn) {
  if (!validName(name) || !fn || minArgs < 0 || maxArgs < minArgs) return false;
  std::string k = key(name);
  vars_.erase(k);
  // Shared ownership lets a caller of findFunction keep the function alive even if the name is
  // unbound or rebound meanwhile.
  auto bf = std::make_shared<BoundFunction>(BoundFunction{std::string(name), minArgs, maxArgs, std::move(fn)});
  fns_.insert_or_assign(std::move(k), std::move(bf));
  ++version_;
  return true;
}

bool ExprContext::unbind(std::string_view name) {
  std::string k = key(name);
  bool any = vars_.erase(k) + fns_.erase(k) > 0;
  if (any) ++version_;
  return any;
}

void ExprContext::unbindAll() {
  vars_.clear();
  fns_.clear();
  // During an evaluation the cache stays, since clearing it would destroy the expression that is
  // running.
  if (evaluating_ == 0) cache_.clear();
  ++version_;
}

const FieldRef* ExprContext::findVariable(std::string_view name) const {
  auto it = vars_.find(key(name));
  return it == vars_.end() ? nullptr : &it->second;
}

std::shared_ptr<const BoundFunction> ExprContext::findFunction(std::string_view name) const {
  auto it = fns_.find(key(name));
  return it == fns_.end() ? nullptr : it->second;
}

// Entries are keyed by the exact text, so "a+1" and "A+1" are compiled separately. With 64 entries
// held, a new text clears them all, or, inside a running evaluation, is evaluated uncached.
ExprResult ExprContext::evaluate(std::string_view text) {
  auto it = cache_.find(text);
  if (it == cache_.end()) {
    if (cache_.size() >= kCacheSize) {
      // A bound function that evaluates while an evaluation runs must not free the running expression.
      if (evaluating_ > 0) return Expression(text, *this).evaluate();
      cache_.clear();
    }
    it = cache_.emplace(std::string(text), std::make_unique<Expression>(text, *this)).first;
  }
  // A depth count, not a flag, because a bound function may call evaluate again and the outer
  // expression must stay protected after the inner one returns.
  ++evaluating_;
  ExprResult r = it->second->evaluate();
  --evaluating_;
  return r;
}

// Each thread has its own context, so a name bound on one thread is unknown on another.
ExprContext& currentExprContext() {
  thread_local ExprContext context;
  return context;
}

// Judged as text, not as a number: "", blanks and "0" fail, while "0.0" passes.
bool passes(std::string_view result) {
  std::string_view s = clipView(result);
  return !s.empty() && s != "0";
}

bool BIND(std::string_view name, const FieldRef& ref) { return currentExprContext().bind(name, ref); }
bool BIND(std::string_view name, void* address, int typeCode, int size, int places) {
  return currentExprContext().bind(name, address, typeCode, size, places);
}
bool BIND(std::string_view name, int minArgs, int maxArgs, ExprFunction fn) {
  return currentExprContext().bindFunction(name, minArgs, maxArgs, std::move(fn));
}
bool UNBIND(std::string_view name) { return currentExprContext().unbind(name); }
void UNBIND() { currentExprContext().unbindAll(); }
ExprResult EVALUATE(std::string_view text) { return currentExprContext().evaluate(text); }

}  // namespace rt
