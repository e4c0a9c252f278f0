// The plain statements of a test's own records (fixture_writes.h).
#include "tests/support/fixture_writes.h"

#include "platform/runtime/store/guarded_writes.h"
#include "platform/runtime/store/statements.h"

namespace support {

// Holds raw_ for as long as an object of it lives. The constructor is private and the four
// statements are its friends, so no other code can make one and keep it past a single statement.
class FixtureWrites {
  FixtureWrites() = default;
  friend void ADD(const rt::FileDecl& file);
  friend void PUT(const rt::FileDecl& file);
  friend void DELETE(const rt::FileDecl& file);
  friend void REMOVE(const rt::FileDecl& file);
  rt::RawWrites raw_;
};

void ADD(const rt::FileDecl& file) {
  // Named, not a temporary: it must live until the rt call has returned.
  const FixtureWrites fixture;
  rt::ADD(file);
}

void PUT(const rt::FileDecl& file) {
  const FixtureWrites fixture;
  rt::PUT(file);
}

void DELETE(const rt::FileDecl& file) {
  const FixtureWrites fixture;
  rt::DELETE(file);
}

void REMOVE(const rt::FileDecl& file) {
  const FixtureWrites fixture;
  rt::REMOVE(file);
}

}  // namespace support
