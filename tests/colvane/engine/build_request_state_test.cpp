// The state a builder keeps in its build request: made on first use and kept, of one type only; a second
// type is refused, never put in the first one's place.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/engine/view_build_request.h"
#include "kesm2/colvane/state/report_writer_state.h"

namespace kesm2 {
namespace {

struct LinesRead {
  int count = 0;
};
struct RunningSums {
  double sum = 0;
};

TEST(BuildRequestState, KeepsItsOneTypeAndRefusesASecond) {
  rw().initialise();
  ViewContext ctx;
  const BuilderDecl builder{};
  ViewBuildRequest request(ctx, builder);
  request.state<LinesRead>().count = 3;
  EXPECT_EQ(request.state<LinesRead>().count, 3);
  try {
    request.state<RunningSums>();
    ADD_FAILURE() << "a second type of state was taken";
  } catch (const std::logic_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("kesm2::(anonymous namespace)::LinesRead"), std::string::npos) << what;
    EXPECT_NE(what.find("kesm2::(anonymous namespace)::RunningSums"), std::string::npos) << what;
  }
  EXPECT_EQ(request.state<LinesRead>().count, 3);  // the first state is kept as it was
}

}  // namespace
}  // namespace kesm2
