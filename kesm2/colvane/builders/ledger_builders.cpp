// The journal-line builders: limits filter, groups, payroll rights, sides, check register derivations.
#include "kesm2/colvane/builders/ledger_builders.h"

#include <string>
#include <vector>

#include "kesm2/colvane/builders/ledger_description.h"
#include "kesm2/colvane/builders/ledger_limits_filter.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/apinv.h"
#include "platform/kesdata/files/apinvpmt.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/gltgrpp.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/kesdata/files/premp.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {
namespace {

using namespace kesdata;

// What one build of a line view keeps beside the frame.
struct LineBuild {
  bool selectedGroupsOnly = false;  // from the limits row
  // Not owned: lineSourceOf sets it, and it is valid only while the build keeps that source.
  RecordSource* lines = nullptr;    // the journal lines being read
};

// The three key fields set here confine the scan to this limits row's account list. If the file
// cannot be opened the list is empty; after a read error, the message is shown and the accounts
// gathered so far are returned.
std::vector<std::string> accountList(rt::ULong limitId) {
  std::vector<std::string> accounts;
  abc::FilesInUse files{&LIMLIST_DECL};
  if (!files.ok()) return accounts;
  rt::CLEAR(LIMLIST_DECL);
  LL.LimitFile = "GLLimits";
  LL.LimitID = limitId;
  LL.LimitType = "GLAccount";
  rt::Scan scan(LL_Key::KeyLimit, 3);
  while (scan.next()) accounts.push_back(LL.StringValue.clip());
  if (scan.failed()) rt::message(scan.message("Reading"));
  return accounts;
}

bool groupSelected() {
  rt::CLEAR(GLTGRPP_DECL);
  GLTP.GroupID = GLT.GROUPID;
  rt::GET(GLTP_Key::KeyGroupID);
  // A line whose group has no row counts as not selected.
  return rt::ErrorCode() == 0 && GLTP.Selected != 0;
}

// Comes last in both prepare functions, because the check register may first put a vendor and job
// into the line that the description is built from.
void finishLine(const BuildRequest& req) {
  splitDebitCredit();
  if (req.needsExtraData()) BuildGLSourceDescription();
}

// The customers of the cash receipt's journal, read beside the line being built.
void customersOfReceipt(RecordSource& lines) {
  std::string names;
  // Zeroed so that the joined customer's number cannot make the journal's first customer look
  // already read.
  ARC.CustomerID = 0;
  // Copied out because clearing the ledger buffer inside the aside read would lose it.
  const auto journalNo = GLT.JournalNo;
  std::string error;
  const bool back = lines.readAside([&] {
    rt::CLEAR(GLTRANS_DECL);
    GLT.JournalNo = journalNo;
    rt::Scan scan(GLT_Key::KeyJournalNo, 1);
    while (scan.next()) {
      // Passes over lines without a customer and lines repeating the customer just read.
      if (GLT.CustomerID == 0 || GLT.CustomerID == ARC.CustomerID) continue;
      ARC.CustomerID = GLT.CustomerID;
      rt::GET(ARC_Key::KeyCustomerID);
      if (rt::ErrorCode() == 0) {
        names = names.empty() ? ARC.CustomerName.clip() : rt::clip(names) + "," + ARC.CustomerName.clip();
        names = rt::Str<100>(names).clip();
      }
      // Stops once the text is long enough: names of 25 and 18 characters make 44 with the comma,
      // so no third is read.
      if (rt::clip(names).size() >= 40) break;
    }
    if (scan.failed()) error = scan.message("Reading");
  });
  if (!error.empty()) rt::message(error);
  // Without a name, or when readAside reports false, GenName keeps what the caller left there.
  if (back && !rt::clip(names).empty()) rowVariables().GenName = names;
}

// The vendor and job of a line without them, from the payments of its check.
void paymentsOfCheck() {
  if (GLT.CheckNo.blank()) return;
  std::string job;
  rt::CLEAR(APINVPMT_DECL);
  APIP.CheckNo = GLT.CheckNo;
  rt::Scan payments(APIP_Key::KeyCheckNumber, 1);
  while (payments.next()) {
    // Once an invoice has supplied a vendor this is no longer 0, so later payments only contribute
    // their jobs.
    if (GLT.VendorID == 0) {
      rt::CLEAR(APINV_DECL);
      API.InvoiceID = APIP.InvoiceID;
      rt::GET(API_Key::KeyInvoiceID);
      if (rt::ErrorCode() == 0) {
        GLT.VendorID = API.VendorID;
        // The vendor of the invoice is read: the vendor joined to the line is another one (or none).
        rt::CLEAR(APVENDOR_DECL);
        APV.VendorID = API.VendorID;
        rt::GET(APV_Key::KeyVendorID);
        if (rt::ErrorCode() != 0) rt::CLEAR(APVENDOR_DECL);
        rowVariables().GenName = APV.VendorName;
      } else {
        APV.VendorName.clear();
      }
    }
    // A payment without a job neither sets the job nor makes it "Multiple".
    if (APIP.JobID.blank()) continue;
    if (job.empty()) {
      job = APIP.JobID.clip();
    } else if (job != APIP.JobID.clip()) {
      // Payments for jobs A, A and B end here at the third; further payments could not change the
      // result.
      job = "Multiple";
      break;
    }
  }
  if (payments.failed()) rt::message(payments.message("Reading"));
  if (job.empty()) return;
  GLT.JobID = job;
  rt::CLEAR(JCHEADER_DECL);
  JCH.JobID = job;
  rt::GET(JCH_Key::KeyJobID);
  // A text that has no job header, such as "Multiple", stays only in the otherwise cleared header
  // buffer, and the line's own job is blanked.
  if (rt::ErrorCode() != 0) {
    rt::CLEAR(JCHEADER_DECL);
    JCH.JobID = job;
    GLT.JobID.clear();
  }
}

// Returns the concrete type so that checkRegisterSource can open one more file. The pointer kept
// in the state stays good when ownership passes on, as the object itself does not move.
std::unique_ptr<RecordSource> lineSourceOf(BuildRequest& req) {
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&GLTGRPP_DECL});
  req.state<LineBuild>().lines = source.get();
  return source;
}

std::unique_ptr<RowSource> ledgerLineSource(BuildRequest& req) { return lineSourceOf(req); }

std::unique_ptr<RowSource> checkRegisterSource(BuildRequest& req) {
  auto source = lineSourceOf(req);
  source->alsoOpen({&APINVPMT_DECL});
  return source;
}

// Both tests precede finishLine, so a rejected line gets no sides or description.
bool prepareLedgerLine(BuildRequest& req) {
  if (req.state<LineBuild>().selectedGroupsOnly && !groupSelected()) return false;
  if (!req.admitPayrollLine()) return false;
  finishLine(req);
  return true;
}

bool prepareCheckRegisterLine(BuildRequest& req) {
  LineBuild& build = req.state<LineBuild>();
  if (build.selectedGroupsOnly && !groupSelected()) return false;
  if (!req.admitPayrollLine()) return false;
  // The steps from here run from weakest to strongest name: blank, the receipt's customers, the
  // joined vendor, then the vendor found through the check's payments.
  rowVariables().GenName.clear();
  if (GLT.JournalID.clip() == "C/R" && build.lines != nullptr) customersOfReceipt(*build.lines);
  if (!APV.VendorName.blank()) rowVariables().GenName = APV.VendorName;
  if (GLT.VendorID == 0 || GLT.JobID.blank()) paymentsOfCheck();
  finishLine(req);
  return true;
}

}  // namespace

// The others are not read: most views of the ledger show the line's own fields, and a million lines
// read ten joined records each for nothing.
std::vector<std::string> lineJoinsRead(const BuildRequest& req) {
  std::vector<std::string> prefixes;
  for (const JoinDecl& j : req.builder().joins) {
    // The file prefix is the part of the join's key before the colon, in upper case:
    // "JCH:KeyJobID" gives "JCH".
    std::string prefix = rt::upper(j.key.substr(0, j.key.find(':')));
    if (req.refersToFile(prefix)) prefixes.push_back(std::move(prefix));
  }
  // Joined records are also needed where no column names them: these for the source description,
  // and PRE for withholding executives. A prefix may appear twice in the list.
  if (req.needsExtraData()) prefixes.insert(prefixes.end(), {"APV", "API", "ARC", "ARI", "PRE"});
  if (req.withholdsExecutives()) prefixes.emplace_back("PRE");
  return prefixes;
}

// A debit of 250.00 gives 250.00, 0 and sign 1; any mark other than "D" gives 0, 250.00 and sign
// -1. Both sides are written each time, so none is left from the previous line.
void splitDebitCredit() {
  RowVariables& v = rowVariables();
  if (GLT.CreditDebit == "D") {
    v.DebitAmount = GLT.Amount.value();
    v.CreditAmount = 0;
    v.CDsign = 1;
  } else {
    v.DebitAmount = 0;
    v.CreditAmount = GLT.Amount.value();
    v.CDsign = -1;
  }
}

void afterLedgerLinePrepare(BuildRequest& req) {
  // Must come before lineJoinsRead, which adds the description's files only when extra data is
  // already requested.
  if (req.hasColumnHeaded("Detailed Description")) req.setNeedsExtraData(true);
  RecordSource* lines = req.source ? req.source->keyedSource() : nullptr;
  if (lines == nullptr || req.viewCode() == 13) return;  // the check register reads every joined record
  lines->readJoinsOf(lineJoinsRead(req));
}

void buildLedgerLimitsFilter(BuildRequest& req) {
  LineBuild& build = req.state<LineBuild>();
  build.selectedGroupsOnly = false;
  if (CRH.FilterType != 2) return;
  // Clears any earlier limits filter first, so that each early return below leaves the build
  // without one.
  req.useLimitsFilter({}, {});
  abc::FilesInUse files{&GLLIMITS_DECL};
  if (!files.ok()) return;
  rt::CLEAR(GLLIMITS_DECL);
  GLL.LimitID = CRH.LimitID;
  rt::GET(GLL_Key::KeyLimitID);
  // No limits row: the build lists every line.
  if (rt::ErrorCode() != 0) return;
  // The list file is read only when the row selects accounts by list.
  const std::vector<std::string> accounts = GLL.AccountSelection == 2 ? accountList(GLL.LimitID) : std::vector<std::string>();
  LedgerLimitsFilter made = ledgerLimitsFilter(GLL, accounts, req.viewCode());
  req.useLimitsFilter(std::move(made.filter), std::move(made.names));
  // Set only once the row has been read; prepareLedgerLine and prepareCheckRegisterLine then test
  // each line's group.
  build.selectedGroupsOnly = GLL.SelectedGroupsOnly == 1;
}

const BuilderHooks kLedgerLineHooks{.makeSource = ledgerLineSource,
                                    .beforePrepare = buildLedgerLimitsFilter,
                                    .afterPrepare = afterLedgerLinePrepare,
                                    .prepareRecord = prepareLedgerLine};
const BuilderHooks kCheckRegisterHooks{.makeSource = checkRegisterSource,
                                       .beforePrepare = buildLedgerLimitsFilter,
                                       .afterPrepare = afterLedgerLinePrepare,
                                       .prepareRecord = prepareCheckRegisterLine};

}  // namespace kesm2
