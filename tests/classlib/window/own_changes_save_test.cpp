// A record written back with nobody to show the record on file to: the writer's own changes go on the
// record as another station left it, a few rounds; when another station saves it again before every one of
// them, nothing of the writer's is written and the refusal (89) is left posted for the caller to say.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/classlib/window/own_changes_save.h"
#include "platform/runtime/store/errors.h"
#include "tests/classlib/window/jobs_company.h"
#include "tests/support/sql.h"

namespace own_changes_save_test {
namespace {

using fixture::CompanyTest;

// The job J001 read into the buffer, as the writer read it.
rt::RecordAsRead readFirstJob() {
  abc::FileManager& jobs = abc::access("JCHEADER");
  EXPECT_EQ(jobs.Open(), abc::LevelBenign);
  kesdata::JCH.JobID = fixture::jobId(1);
  EXPECT_EQ(jobs.TryFetch(kesdata::JCH_Key::KeyJobID), abc::LevelBenign);
  return rt::recordAsRead(kesdata::JCHEADER_DECL);
}

TEST_F(CompanyTest, OwnChangesGoOnTheRecordAnotherStationSavedMeanwhile) {
  addJobs(1);
  rt::RecordAsRead read = readFirstJob();
  support::sqlValue("UPDATE JCHEADER SET City = 'Elsewhere', _rev = _rev + 1 WHERE JobID = 'J001'");
  kesdata::JCH.JobName = "Mine";
  EXPECT_EQ(abc::SaveOwnChanges(kesdata::JCHEADER_DECL, read), abc::RecordEdit::Outcome::Saved);
  EXPECT_EQ(support::sqlText("SELECT JobName, City FROM JCHEADER WHERE JobID = 'J001'"), "Mine\tElsewhere\n");
  abc::access("JCHEADER").Close();
}

TEST_F(CompanyTest, ARecordAnotherStationSavesBeforeEveryRoundIsLeftAsItSavedItWith89Posted) {
  addJobs(1);
  rt::RecordAsRead read = readFirstJob();
  int rounds = 0;
  const abc::RecordEdit::Outcome outcome =
      abc::SaveOntoRecordOnFile(kesdata::JCHEADER_DECL, read, [&](const rt::RecordAsRead& onFile) {
        ++rounds;
        std::memcpy(kesdata::JCHEADER_DECL.buffer(), onFile.bytes().data(), onFile.bytes().size());
        kesdata::JCH.JobName = "Mine";
        // Another station saves the job again before this round's write.
        support::sqlValue("UPDATE JCHEADER SET City = 'Round " + std::to_string(rounds) +
                          "', _rev = _rev + 1 WHERE JobID = 'J001'");
      });
  EXPECT_EQ(outcome, abc::RecordEdit::Outcome::Failed);
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordChanged) << "the refusal is the caller's to say";
  EXPECT_GT(rounds, 1);
  EXPECT_EQ(support::sqlText("SELECT JobName, City FROM JCHEADER WHERE JobID = 'J001'"),
            fixture::jobName(1) + "\tRound " + std::to_string(rounds) + "\n");
  abc::access("JCHEADER").Close();
}

}  // namespace
}  // namespace own_changes_save_test
