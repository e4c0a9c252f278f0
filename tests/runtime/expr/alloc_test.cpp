// Evaluating a compiled expression again does not allocate: the report writer evaluates its filter once
// per record. Counts every operator new of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/runtime/expr/ledger_context.h"

namespace {
std::atomic<long> allocations{0};
}

// clang's race checker links its own operator new and delete, which a program cannot replace: there the
// allocations are not counted and the test is skipped.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KESM2_OWN_NEW 1
#endif
#endif

#ifndef KESM2_OWN_NEW
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Not inlined: g++ would otherwise see free() of a pointer that came from operator new at every delete
// expression and warn of a mismatch, though this operator new is malloc().
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

class Alloc : public exprtest::ExprFixture {};

TEST_F(Alloc, RepeatedEvaluationDoesNotAllocate) {
#ifdef KESM2_OWN_NEW
  GTEST_SKIP() << "operator new belongs to the race checker's runtime";
#endif
  v.n = "Margaret Anne Smithson-Whitfield";  // longer than any short-string buffer
  for (const char* text : {
           "GLT:Amount > 50 AND GLT:JournalID = 'AR' AND GLT:FiscalPeriod >= 3",
           "INSTRING('SMITH',UPPER(N),1,1) OR INLIST(X,'100','200',0)",
           "CDsign*GLT:Amount + R * 2",
           "LEN(CLIP(N)) > 5 AND SUB(N,1,4) = 'Marg' AND CLIP(S) & '!' = 'Hello!'",
       }) {
    rt::Expression e(text, ctx);
    bool pass = false;
    std::string_view out;
    ASSERT_EQ(e.test(pass), rt::ExprError::None) << text;
    ASSERT_EQ(e.evaluate(out), rt::ExprError::None) << text;
    long before = allocations.load();
    for (int i = 0; i < 100; ++i) {
      v.cdSign = static_cast<rt::Short>(i % 2 ? 1 : -1);
      e.test(pass);
      e.evaluate(out);
    }
    EXPECT_EQ(allocations.load() - before, 0) << text;
  }
}

}  // namespace
