// The delete of a record a window read: it is measured against the record as the window read it, not
// against the record on file when the delete is made, so a change another station saved in between is
// never deleted unseen.
#include <gtest/gtest.h>

#include "platform/classlib/window/record_edit.h"
#include "tests/classlib/window/jobs_company.h"
#include "tests/support/sql.h"

namespace record_edit_test {
namespace {

using fixture::CompanyTest;

// Another station renames the job after the window read it and before its delete: the delete writes
// nothing (the job stays, as another station saved it), the refusal says the changes will now be
// displayed, and the buffer shows the job as it is on file. A delete that read the record again just
// before deleting would have found nothing changed and deleted it. Asked again, now over the record
// shown, the delete acts.
TEST_F(CompanyTest, ADeleteOfAJobAnotherStationChangedSinceTheWindowReadItIsRefused) {
  addJobs(2);
  abc::FileManager& jobs = abc::access("JCHEADER");
  ASSERT_EQ(jobs.Open(), abc::LevelBenign);
  kesdata::JCH.JobID = fixture::jobId(1);
  ASSERT_EQ(jobs.TryFetch(kesdata::JCH_Key::KeyJobID), abc::LevelBenign);
  abc::RecordEdit edit(kesdata::JCHEADER_DECL);
  ASSERT_TRUE(edit.Read());
  support::sqlValue("UPDATE JCHEADER SET JobName = 'Renamed Elsewhere', _rev = _rev + 1 WHERE JobID = 'J001'");

  op->answer("This record was changed by another station.", 1);
  EXPECT_EQ(edit.Delete(false), abc::RecordEdit::Outcome::Refused);
  op->finish();
  EXPECT_EQ(support::sqlText("SELECT JobID, JobName FROM JCHEADER ORDER BY JobID"),
            "J001\tRenamed Elsewhere\nJ002\t" + fixture::jobName(2) + "\n");
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.text,
            "This record was changed by another station. Those changes will now be displayed.");
  EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
  EXPECT_EQ(kesdata::JCH.JobName.clip(), "Renamed Elsewhere") << "the job on file is shown";

  EXPECT_EQ(edit.Delete(false), abc::RecordEdit::Outcome::Saved);
  EXPECT_EQ(support::sqlText("SELECT JobID FROM JCHEADER ORDER BY JobID"), "J002\n");
  jobs.Close();
}

}  // namespace
}  // namespace record_edit_test
