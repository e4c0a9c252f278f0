// The standard delete confirmation where nobody can be asked: a run in which no window routed the
// question, and a thread with no window open, answer No without asking, and a delete that asks first
// deletes nothing.
#include <gtest/gtest.h>

#include "platform/classlib/window/windowerrors.h"
#include "platform/runtime/window/window.h"
#include "tests/classlib/window/jobs_company.h"
#include "tests/support/sql.h"

namespace delete_confirmation_test {
namespace {

using fixture::CompanyTest;

TEST_F(CompanyTest, NoOneToAskAboutADeleteDeletesNothing) {
  addJobs(1);
  struct Case {
    const char* name;
    void (*route)();
  };
  const Case cases[] = {
      {"no window routed the question", [] { abc::setDeleteConfirmation(nullptr); }},
      {"routed, on a thread with no window open", [] { abc::RouteDeleteConfirmation(); }},
  };
  abc::RelationManager& jobs = abc::relate(kesdata::JCHEADER_DECL);
  ASSERT_EQ(jobs.Open(), abc::LevelBenign);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.route();
    ASSERT_EQ(rt::openWindows().size(), 0u);
    EXPECT_FALSE(abc::ConfirmDelete());
    rt::CLEAR(kesdata::JCHEADER_DECL);
    kesdata::JCH.JobID = fixture::jobId(1);
    ASSERT_EQ(jobs.Me().TryFetch(kesdata::JCH_Key::KeyJobID), abc::LevelBenign);
    EXPECT_EQ(jobs.Delete(true), abc::LevelCancel);
    EXPECT_EQ(support::sqlValue("SELECT group_concat(JobID) FROM JCHEADER"), fixture::jobId(1));
  }
  jobs.Close();
  op->finish();
  EXPECT_TRUE(op->dialogs().empty()) << "a question was asked: " << op->dialogs().front().request.text;
  // As every window's Init leaves it.
  abc::RouteDeleteConfirmation();
}

}  // namespace
}  // namespace delete_confirmation_test
