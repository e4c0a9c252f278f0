// The phone-call log: what a new call starts with, the order of the job tab, the pick lists on OK and
// the job check.
#include "tests/projectdocs/fixture.h"

#include "kesm2/projectdocs/project_documents.h"

namespace {

using namespace projectdocstest;
using kesdata::PDC;

using CallLog = ProjectDocuments;

std::vector<std::string> calls() {
  return ProjectDocuments::rows(kesdata::PDCALLS_DECL, [] {
    return PDC.JobID.clip() + "|" + PDC.Name.clip() + "|" + std::to_string(PDC.Date) + "|" + std::to_string(PDC.Time) +
           "|" + PDC.UserID.clip() + "|" + PDC.LoggedBy.clip();
  });
}

TEST_F(CallLog, ANewCallStartsWithTodayTheTimeAndTheUser) {
  op->expectWindow("Adding a Call Record").set("?PDC:Name", "Caller").press("?OK");
  EXPECT_EQ(run(kesm2::UpdatePDCalls, abc::InsertRecord), abc::RequestCompleted);
  EXPECT_EQ(calls(), (std::vector<std::string>{"|Caller|" + std::to_string(kToday) + "|" + std::to_string(kNow) +
                                               "|ADM|Ann Lee"}));
  EXPECT_EQ(kesm2::ContactQueue().names(), (std::vector<std::string>{"Caller"}));
  EXPECT_EQ(kesm2::UserNameQueue().names(), (std::vector<std::string>{"Ann Lee"}));
}

TEST_F(CallLog, ACallWithoutAJobListsFirstByJob) {
  rt::ULong id = 0;
  for (const char* job : {"200", "", "100"})
    add(kesdata::PDCALLS_DECL, [job, number = ++id] {
      PDC.CallID = number;
      PDC.JobID = job;
      PDC.Name = std::string("About ") + (*job ? job : "nothing");
    });
  // Tab 1 orders by job (the call without one first), tab 2 by call number.
  const std::pair<int, const char*> firsts[] = {{1, "About nothing"}, {2, "About 200"}};
  for (const auto& [tab, first] : firsts) {
    op->expectWindow("Phone Calls").select("?Sheet", tab).select("?Browse", 1).press("?Select");
    EXPECT_EQ(run(kesm2::BrowseCallLog, abc::SelectRecord), abc::RequestCompleted);
    EXPECT_EQ(PDC.Name.clip(), first) << "tab " << tab;
  }
}

TEST_F(CallLog, AJobNotFoundOpensTheJobBrowse) {
  struct Case {
    bool choose;
    const char* saved;  // nullptr: the accept is refused and the form cancelled
  };
  for (const Case& c : {Case{true, "100"}, Case{false, nullptr}}) {
    op->set("?PDC:JobID", "999").expectWindow("Browse the JCHeader File");
    if (c.choose) op->select("?Browse:1", 1).press("?Select").expect("?PDC:JobID", {{"value", "100"}}).press("?OK");
    else op->press("?Close").expect("?PDC:JobID", {{"value", "999"}}).press("?Cancel");
    run(kesm2::UpdatePDCalls, abc::InsertRecord);
    std::vector<std::string> saved = rows(kesdata::PDCALLS_DECL, [] { return PDC.JobID.clip(); });
    if (c.saved) EXPECT_EQ(saved, (std::vector<std::string>{c.saved}));
    else EXPECT_EQ(saved.size(), 1u);  // only the call of the first case
  }
}

}  // namespace
