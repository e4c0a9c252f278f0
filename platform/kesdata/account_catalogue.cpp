// The account rewrite catalogue as data: the account fields of every file, the steps in their order and
// the files of the exclusive-access test. A field without a name is given by its byte offset and width in
// the record; the pass routine finds the declared field at that place.
#include "platform/kesdata/structure_catalogues.h"

#include <vector>

#include "platform/kesdata/files/all_files.h"

namespace kesdata {

namespace {


// Entries read as name, offset, width, with the name left empty here. The first two fields adjoin,
// since 74 + 12 = 86; the third begins at 112, 14 bytes past the end of the second at 98, so
// offsets cannot be worked out by adding up widths.
constexpr AccountField kAPBatch[] = {{{}, 74, 12}, {{}, 86, 12}, {{}, 112, 12}};
constexpr AccountField kARBatch[] = {{{}, 60, 12}};
// Ten wide at 69, against twelve at 60 in kARBatch: the two batch files need tables of their own,
// and a width is not to be evened out with its neighbours.
constexpr AccountField kARBatchR[] = {{{}, 69, 10}};
// An entry with just a name leaves place and width to the file's declaration, so the name has to
// be spelled as it is declared there.
constexpr AccountField kAPDetail[] = {{"ControlAccount"}};
constexpr AccountField kAPDetB[] = {{{}, 8, 12}};
// The list order is not the record order: 439 comes before 212. The field at 180 is 24 wide and
// ends at 204, ahead of the one at 212.
constexpr AccountField kAPInv[] = {{"CheckingAccount"}, {{}, 180, 24}, {{}, 439, 12}, {{}, 212, 12}, {{}, 594, 12},
    {{}, 606, 12}};
// Shares 180, 439 and 212 with kAPInv, but the last two fields lie at 560 and 572 instead of 594
// and 606, 34 bytes earlier. A change of layout in one file has to be checked against the other,
// not copied.
constexpr AccountField kAPInvB[] = {{{}, 90, 12}, {{}, 180, 24}, {{}, 439, 12}, {{}, 212, 12}, {{}, 560, 12},
    {{}, 572, 12}};
constexpr AccountField kAPInvPmt[] = {{"CheckingAccount"}, {{}, 107, 12}, {{}, 119, 12}};
// The places 107 and 119 are those of kAPInvPmt; the checking account is named there, while the
// first field here is given by its offset 43. Step 6 passes both files.
constexpr AccountField kAPInvPmB[] = {{{}, 43, 12}, {{}, 107, 12}, {{}, 119, 12}};
constexpr AccountField kAPVendor[] = {{"DefaultAccount"}, {{}, 1934, 12}, {{}, 1946, 12}};
constexpr AccountField kAPVoid[] = {{{}, 46, 10}};
// Two bytes lie between the first two fields: 1561 + 12 = 1573, and the second starts at 1575.
// Read as one run of 24, the second account would be cut in the wrong place.
constexpr AccountField kARCust[] = {{{}, 1561, 12}, {{}, 1575, 12}, {{}, 2147, 12}};
constexpr AccountField kARDetail[] = {{"GLAccount"}, {"IncomeAccount"}};
constexpr AccountField kARDetB[] = {{{}, 226, 12}, {{}, 336, 12}};
// The middle pair adjoins, 1386 + 12 = 1398, as it does in kARInvB, 1235 + 12 = 1247; the outer
// fields stand apart in both.
constexpr AccountField kARInv[] = {{{}, 610, 12}, {{}, 1386, 12}, {{}, 1398, 12}, {{}, 1508, 12}};
constexpr AccountField kARInvB[] = {{{}, 518, 12}, {{}, 1235, 12}, {{}, 1247, 12}, {{}, 1315, 12}};
constexpr AccountField kARRcpt[] = {{{}, 96, 12}, {"GLAccount"}, {{}, 224, 12}};
// The first field lies at 96 as in kARRcpt, but the last is at 173 here and at 224 there.
constexpr AccountField kARRcptB[] = {{{}, 96, 12}, {{}, 139, 12}, {{}, 173, 12}};
constexpr AccountField kARRnOld[] = {{{}, 82, 12}};
constexpr AccountField kARTCode[] = {{{}, 97, 12}};
constexpr AccountField kCSHeader[] = {{{}, 393, 12}};
constexpr AccountField kCSHeadB[] = {{{}, 384, 12}};
constexpr AccountField kEQCode[] = {{"DefaultExpenseControl"}, {"DefaultContraExpenseControl"}};
constexpr AccountField kEQCost[] = {{{}, 97, 12}, {{}, 109, 12}};
// Four fields of ten, listed out of record order. The third ends at 445 and the fourth starts at
// 455, so the ten bytes between them belong to neither.
constexpr AccountField kEQHeader[] = {{{}, 539, 10}, {{}, 605, 10}, {{}, 435, 10}, {{}, 455, 10}};
// A report's criteria: the bounds of its account ranges name no account on file.
constexpr AccountField kEQLimits[] = {{{}, 253, 12, FieldTest::None, {}, true}};
constexpr AccountField kEQLog[] = {{"GLAccount"}};
// For the second file of step 24, which is displayed as EQLog like the first and is kept out of
// the exclusive-access test.
constexpr AccountField kEQLogB[] = {{{}, 63, 12}};
constexpr AccountField kGLBal[] = {{{}, 4, 12}};
constexpr AccountField kGLBank[] = {{{}, 5, 12}};
// The same place as in kGLGrpMem, but step 27 limits this file with RowRule::CurrentCompany, as
// steps 29 and 32 do for kGLCMaster and kGLIntCo. Step 31 gives the group members no such rule.
constexpr AccountField kGLCGMem[] = {{{}, 7, 12}};
constexpr AccountField kGLCGroup[] = {{{}, 90, 12}};
constexpr AccountField kGLCMaster[] = {{{}, 4, 12}};
constexpr AccountField kGLGroup[] = {{{}, 90, 12}};
constexpr AccountField kGLGrpMem[] = {{{}, 7, 12}};
constexpr AccountField kGLIntCo[] = {{{}, 9, 12}};
// The closing true marks criteria, as in kEQLimits. The two fields adjoin, 277 + 12 = 289, and
// kJCLimits has its own pair at the same places.
constexpr AccountField kGLLimits[] = {{{}, 277, 12, FieldTest::None, {}, true}, {{}, 289, 12, FieldTest::None, {}, true}};
// Two adjoining fields of twelve, 445 + 12 = 457, and a third of ten at 488, which is 19 bytes
// past the end of the second at 469.
constexpr AccountField kGLLoan[] = {{{}, 445, 12}, {{}, 457, 12}, {{}, 488, 10}};
constexpr AccountField kGLMaster[] = {{"AccountNumber"}};
constexpr AccountField kGLMBudget[] = {{{}, 4, 12}};
constexpr AccountField kGLPDisc[] = {{{}, 102, 10}, {{}, 126, 10}};
constexpr AccountField kGLPExp[] = {{{}, 8, 10}};
constexpr AccountField kGLPSales[] = {{{}, 381, 10}};
constexpr AccountField kGLRec[] = {{{}, 4, 12}, {{}, 373, 12}};
constexpr AccountField kGLRecDet[] = {{{}, 4, 12}};
// Two accounts side by side in one record, 4 + 12 = 16. Each needs its own entry, because an entry
// stands for one account field.
constexpr AccountField kGLSubAct[] = {{{}, 4, 12}, {{}, 16, 12}};
constexpr AccountField kGLTGrpP[] = {{{}, 77, 12}};
// Step 44 passes this file in chunks and names KeyRecordID for it, as step 63 names KeyDetailID
// for PRDETAIL.
constexpr AccountField kGLTrans[] = {{"AccountNumber"}};
constexpr AccountField kGLTransB[] = {{{}, 6, 12}};
// Equal to kGLTGrpP, 77 and twelve wide, yet the two serve different files at steps 46 and 43 and
// may change independently.
constexpr AccountField kGLTransGroup[] = {{{}, 77, 12}};
// The ledger's archive of transactions, of the layout of GLTRANS.
constexpr AccountField kGLTArc[] = {{"AccountNumber"}};
// The accounts of a list of values a report's criteria or a view's filter element chose: criteria, naming
// no account on file.
constexpr AccountField kLimList[] = {{"StringValue", -1, 30, FieldTest::None, {"LimitType", "GLAccount"}, true}};
// The file cabinet's documents and notes of an account: the owner's file named "GLMaster", its account
// in the owner ID.
constexpr RowTest kAccountDocument{"Type", "GLMaster"};
// Notes carry the owner's file name in FileName where documents carry it in Type, so the two tests
// differ in the field and agree on the value.
constexpr RowTest kAccountNote{"FileName", "GLMaster"};
// The owner ID is an account just in rows that pass the test; without it, an owner of another kind
// whose ID has the same characters would be rewritten too. The -1 fills the offset's place, since
// the field is found by name and the later members are reached by position.
constexpr AccountField kImages[] = {{"StringID", -1, 20, FieldTest::None, kAccountDocument}};
constexpr AccountField kINAsHd[] = {{{}, 91, 12}};
constexpr AccountField kINLoc[] = {{{}, 75, 12}};
// Offsets and names may be mixed in one list: two adjoining fields, 241 + 12 = 253, and then a
// declared one.
constexpr AccountField kINMaster[] = {{{}, 241, 12}, {{}, 253, 12}, {"GLAccount"}};
// Used twice, by INTICKET at step 51 and INTICKB at step 53. An entry changed here changes both
// passes, so both declarations must keep these fields at the same places.
constexpr AccountField kINTicket[] = {{{}, 75, 12}, {{}, 144, 12}};
// Shared in the same way by INTKDET at step 52 and INTKDETB at step 54.
constexpr AccountField kINTkDet[] = {{{}, 171, 12}};
constexpr AccountField kJCCode[] = {{"LaborControl"}, {"MaterialControl"}, {"SubcontractControl"},
    {"EquipmentControl"}, {"GeneralControl"}, {"BurdenControl"}};
constexpr AccountField kJCCost[] = {{"ControlAccount"}};
constexpr AccountField kJCHeader[] = {{"IncomeControl"}, {{}, 3554, 12}};
constexpr AccountField kJCLimits[] = {{{}, 277, 12, FieldTest::None, {}, true}, {{}, 289, 12, FieldTest::None, {}, true}};
constexpr AccountField kJCPhase[] = {{{}, 339, 12}};
// EntityID counts as an account in the rows kAccountNote admits, those whose FileName is GLMaster;
// the same test on Type would not fit this file.
constexpr AccountField kNotes[] = {{"EntityID", -1, 20, FieldTest::None, kAccountNote}};
constexpr AccountField kPODetail[] = {{"Account"}};
constexpr AccountField kPRDed[] = {{"GLAccount"}, {"MatchGLAccount"}};
constexpr AccountField kPRDetail[] = {{"GLAccount"}, {{}, 622, 10}};
constexpr AccountField kPREmp[] = {{{}, 1552, 12}};
constexpr AccountField kPRFringe[] = {{"Account"}};
// A pair of criteria fields, 100 + 12 = 112, both marked by the closing true.
constexpr AccountField kPRLimits[] = {{{}, 100, 12, FieldTest::None, {}, true}, {{}, 112, 12, FieldTest::None, {}, true}};
constexpr AccountField kPRLocal[] = {{{}, 46, 12}};
constexpr AccountField kPROther[] = {{{}, 44, 12}};
// Step 69 keeps this file out of the exclusive-access test, and step 72 does the same for the file
// of kPRTimHd.
constexpr AccountField kPRPayItm[] = {{{}, 90, 12}};
// Ten of the eleven accounts are named and one is given by its offset, 133. The names follow the
// declaration, so the differing beginnings Unemp and Unem are not to be evened out.
constexpr AccountField kPRState[] = {{"WithholdingAccount"}, {"AddWCEmployerAcct"}, {"AddWCEmployeeAcct"},
    {"SDIAccount"}, {{}, 133, 12}, {"UnempEmployerAcct"}, {"UnemEmployeeAcct"}, {"WCEmployerAcct"},
    {"WCEmployeeAcct"}, {"LBEmployerAcct"}, {"LBEmployeeAcct"}};
constexpr AccountField kPRTimDet[] = {{"GLAccount"}, {{}, 432, 10}};
constexpr AccountField kPRTimHd[] = {{{}, 39, 12}};
constexpr AccountField kPRTrans[] = {{"CheckingAccount"}};
constexpr AccountField kPREmpF[] = {{{}, 33, 12}};
constexpr AccountField kPRTimx[] = {{{}, 113, 12}};
// The default accounts of the company options record, in conversion order. CostCode marks an option that
// may hold a cost code with its cost-type letter, Distribute one that may hold "Distribute".
constexpr AccountField kSystems[] = {
    {{}, 574, 12}, {{}, 639, 12}, {{}, 651, 12}, {{}, 695, 12}, {{}, 707, 12}, {{}, 737, 12}, {{}, 760, 12},
    {{}, 772, 12}, {{}, 784, 12}, {{}, 796, 12}, {{}, 808, 12}, {{}, 820, 12}, {{}, 832, 12}, {{}, 844, 12},
    {{}, 856, 14, FieldTest::CostCode}, {{}, 870, 14, FieldTest::CostCode}, {{}, 884, 14, FieldTest::CostCode},
    {{}, 898, 14, FieldTest::CostCode},
    {{}, 912, 12, FieldTest::Distribute}, {{}, 924, 12, FieldTest::Distribute},
    {{}, 936, 12, FieldTest::Distribute}, {{}, 948, 12, FieldTest::Distribute},
    {{}, 960, 12, FieldTest::Distribute},
    {{}, 972, 14, FieldTest::CostCode},
    {{}, 986, 12, FieldTest::CostCode},
    {{}, 998, 14, FieldTest::CostCode}, {{}, 1012, 14, FieldTest::CostCode}, {{}, 1026, 14, FieldTest::CostCode},
    {{}, 1040, 14, FieldTest::CostCode},
    {{}, 1054, 12, FieldTest::CostCode}, {{}, 1066, 12, FieldTest::CostCode}, {{}, 1078, 12, FieldTest::CostCode},
    {{}, 1090, 12, FieldTest::CostCode}, {{}, 1102, 12, FieldTest::CostCode}, {{}, 1114, 12, FieldTest::CostCode},
    {"APChecking"}, {"AccountsPayable"}, {"SubcontractsPayable"}, {"RetentionPayable"}, {"BackchargeIncome"},
    {"DiscountsEarned"}, {"AccountsReceivableTrade"}, {"RetentionReceivable"}, {"ARCash"}, {"SalesIncome"},
    {"JobIncome"}, {"ClosedJobIncome"}, {"JobIncomePrior"}, {"FreightIncome"}, {"MiscIncome"}, {"DiscountsAllowed"},
    {"SalesTaxPayable"},
    {{}, 1430, 12}, {{}, 1442, 12},
    {"FinanceChargeIncome"}, {"EquipmentExpense"},
    {{}, 1569, 12},
    {"EquipmentInternalIncome"}, {"EquipmentExternalIncome"}, {"RetainedEarnings"}, {"CurrentEarnings"},
    {"MissingAccounts"}, {"LaborOpen"}, {"MaterialOpen"}, {"SubcontractOpen"}, {"EquipmentOpen"}, {"GeneralOpen"},
    {"BurdenOpen"}, {"LaborClosed"}, {"MaterialClosed"}, {"SubcontractClosed"}, {"EquipmentClosed"},
    {"GeneralClosed"}, {"BurdenClosed"}, {"LaborPrior"}, {"MaterialPrior"}, {"SubcontractPrior"},
    {"EquipmentPrior"}, {"GeneralPrior"}, {"BurdenPrior"},
    {"LaborBurden", -1, 14, FieldTest::CostCode}, {"MaterialBurden", -1, 14, FieldTest::CostCode},
    {"SubcontractBurden", -1, 14, FieldTest::CostCode}, {"EquipmentBurden", -1, 14, FieldTest::CostCode},
    {"GeneralBurden", -1, 14, FieldTest::CostCode},
    {"LaborBurdenContra"}, {"MaterialBurdenContra"}, {"SubcontractBurdenContra"}, {"EquipmentBurdenContra"},
    {"GeneralBurdenContra"}, {"CostOfGoodsSold"}, {"InventoryControl"}, {"PRFundSource"},
    {{}, 5410, 12}, {{}, 5422, 12}, {{}, 5521, 12},
    {"RefundsPayable"}, {"CashDrawerAccount"}, {"CashTransitAccount"}, {"MerchantServicesAccount"},
    {"CashVaultAccount"}, {"GiftCardAccount"}, {"VATaxAccount"}, {"VATaxPaidAccount"}, {"BadDebt"},
    {{}, 6053, 12}, {{}, 6041, 12}, {{}, 6065, 12},
};

// A step holds one or two files, then how they are passed and, for a chunked pass, the key. A
// file's entry gives its declaration, display name, account fields, row rule, a separate name for
// the access test and whether it takes part in that test. The members go by position, so leaving a
// file out of the test means writing the row rule and an empty name first. Step 78 lists files
// without account fields, for the Views pass; step 79 has no file at all, as it works on a buffer.
// The numbers in the margin are plain comments and must be kept in step by hand.
const CatalogueStep kSteps[] = {
    /*  1 */ {{&APBATCH_DECL, "APBatch", kAPBatch}},
    /*  2 */ {{&ARBATCH_DECL, "ARBatch", kARBatch}},
    /*  3 */ {{&ARBATCHR_DECL, "ARBatchR", kARBatchR}},
    /*  4 */ {{&APDETAIL_DECL, "APDetail", kAPDetail, RowRule::LedgerLineAccount},
        {&APDETB_DECL, "APDetB", kAPDetB, RowRule::LedgerLineCaption, "APDetb"}, StepPass::Plain, {}, true},
    /*  5 */ {{&APINV_DECL, "APInv", kAPInv}, {&APINVB_DECL, "APInvB", kAPInvB}},
    /*  6 */ {{&APINVPMT_DECL, "APInvPmt", kAPInvPmt}, {&APINVPMB_DECL, "APInvPmB", kAPInvPmB}},
    /*  7 */ {{&APVENDOR_DECL, "APVendor", kAPVendor}},
    /*  8 */ {{&APVOID_DECL, "APVoid", kAPVoid}},
    /*  9 */ {{&ARCUST_DECL, "ARCust", kARCust}},
    /* 10 */ {{&ARDETAIL_DECL, "ARDetail", kARDetail}},
    /* 11 */ {{&ARDETB_DECL, "ARDetB", kARDetB}},
    /* 12 */ {{&ARINV_DECL, "ARInv", kARInv}},
    /* 13 */ {{&ARINVB_DECL, "ARInvB", kARInvB}},
    /* 14 */ {{&ARRCPT_DECL, "ARRcpt", kARRcpt}},
    /* 15 */ {{&ARRCPTB_DECL, "ARRcptB", kARRcptB}},
    /* 16 */ {{&ARRNOLD_DECL, "ARRnOld", kARRnOld}},
    /* 17 */ {{&ARTCODE_DECL, "ARTCode", kARTCode}},
    /* 18 */ {{&CSHEADER_DECL, "CSHeader", kCSHeader}},
    /* 19 */ {{&CSHEADB_DECL, "CSHeadB", kCSHeadB}},
    /* 20 */ {{&EQCODE_DECL, "EQCode", kEQCode}},
    /* 21 */ {{&EQCOST_DECL, "EQCost", kEQCost}},
    /* 22 */ {{&EQHEADER_DECL, "EQHeader", kEQHeader}},
    /* 23 */ {{&EQLIMITS_DECL, "EQLimits", kEQLimits}},
    /* 24 */ {{&EQLOG_DECL, "EQLog", kEQLog}, {&EQLOGB_DECL, "EQLog", kEQLogB, RowRule::Every, {}, false}},
    /* 25 */ {{&GLBAL_DECL, "GLBal", kGLBal}},
    /* 26 */ {{&GLBANK_DECL, "GLBank", kGLBank}},
    /* 27 */ {{&GLCGMEM_DECL, "GLCGMem", kGLCGMem, RowRule::CurrentCompany}},
    /* 28 */ {{&GLCGROUP_DECL, "GLCGroup", kGLCGroup}},
    /* 29 */ {{&GLCMASTER_DECL, "GLCMaster", kGLCMaster, RowRule::CurrentCompany}},
    /* 30 */ {{&GLGROUP_DECL, "GLGroup", kGLGroup}},
    /* 31 */ {{&GLGRPMEM_DECL, "GLGrpMem", kGLGrpMem}},
    /* 32 */ {{&GLINTCO_DECL, "GLIntCo", kGLIntCo, RowRule::CurrentCompany}},
    /* 33 */ {{&GLLIMITS_DECL, "GLLimits", kGLLimits}},
    /* 34 */ {{&GLLOAN_DECL, "GLLoan", kGLLoan}},
    /* 35 */ {{&GLMASTER_DECL, "GLMaster", kGLMaster}},
    /* 36 */ {{&GLMBUDGET_DECL, "GLMBudget", kGLMBudget}},
    /* 37 */ {{&GLPDISC_DECL, "GLPDisc", kGLPDisc}},
    /* 38 */ {{&GLPEXP_DECL, "GLPExp", kGLPExp}},
    /* 39 */ {{&GLPSALES_DECL, "GLPSales", kGLPSales}},
    /* 40 */ {{&GLREC_DECL, "GLRec", kGLRec}},
    /* 41 */ {{&GLRECDET_DECL, "GLRecDet", kGLRecDet}},
    /* 42 */ {{&GLSUBACT_DECL, "GLSubAct", kGLSubAct}},
    /* 43 */ {{&GLTGRPP_DECL, "GLTGrpP", kGLTGrpP}, {}, StepPass::Plain, {}, false, false},
    /* 44 */ {{&GLTRANS_DECL, "GLTrans", kGLTrans}, {}, StepPass::Chunked, GLT_Key::KeyRecordID},
    /* 45 */ {{&GLTRANSB_DECL, "GLTransB", kGLTransB}},
    /* 46 */ {{&GLTRANSGROUP_DECL, "GLTransGroup", kGLTransGroup}},
    /* 47 */ {{&IMAGES_DECL, "Images", kImages}},
    /* 48 */ {{&INASHD_DECL, "INAsHd", kINAsHd}},
    /* 49 */ {{&INLOC_DECL, "INLoc", kINLoc}},
    /* 50 */ {{&INMASTER_DECL, "INMaster", kINMaster}},
    /* 51 */ {{&INTICKET_DECL, "INTicket", kINTicket}},
    /* 52 */ {{&INTKDET_DECL, "INTkDet", kINTkDet}},
    // The tickets and ticket lines of unposted batches, declared with the fields of INTICKET and INTKDET:
    // their accounts are at the same places, and a batch posted after the run must name accounts the chart
    // holds. The suite's job run passes them (INTickB, INTkDetB); its account run left them behind. Outside
    // the exclusive-access test, whose message names the suite's files: the run's one transaction locks
    // them as it locks every file.
    /* 53 */ {{&INTICKB_DECL, "INTickB", kINTicket, RowRule::Every, {}, false}},
    /* 54 */ {{&INTKDETB_DECL, "INTkDetB", kINTkDet, RowRule::Every, {}, false}},
    /* 55 */ {{&JCCODE_DECL, "JCCode", kJCCode}},
    /* 56 */ {{&JCCOST_DECL, "JCCost", kJCCost}},
    /* 57 */ {{&JCHEADER_DECL, "JCHeader", kJCHeader}},
    /* 58 */ {{&JCLIMITS_DECL, "JCLimits", kJCLimits}},
    /* 59 */ {{&JCPHASE_DECL, "JCPhase", kJCPhase}},
    /* 60 */ {{&NOTES_DECL, "Notes", kNotes}},
    /* 61 */ {{&PODETAIL_DECL, "PODetail", kPODetail}},
    /* 62 */ {{&PRDED_DECL, "PRDed", kPRDed}},
    /* 63 */ {{&PRDETAIL_DECL, "PRDetail", kPRDetail}, {}, StepPass::Chunked, PRDET_Key::KeyDetailID},
    /* 64 */ {{&PREMP_DECL, "PREmp", kPREmp}},
    /* 65 */ {{&PRFRINGE_DECL, "PRFringe", kPRFringe}},
    /* 66 */ {{&PRLIMITS_DECL, "PRLimits", kPRLimits}},
    /* 67 */ {{&PRLOCAL_DECL, "PRLocal", kPRLocal}},
    /* 68 */ {{&PROTHER_DECL, "PROther", kPROther}},
    /* 69 */ {{&PRPAYITM_DECL, "PRPayItm", kPRPayItm, RowRule::Every, {}, false}},
    /* 70 */ {{&PRSTATE_DECL, "PRState", kPRState}},
    /* 71 */ {{&PRTIMDET_DECL, "PRTimDet", kPRTimDet}},
    /* 72 */ {{&PRTIMHD_DECL, "PRTimHd", kPRTimHd, RowRule::Every, {}, false}},
    /* 73 */ {{&PRTRANS_DECL, "PRTrans", kPRTrans}},
    /* 74 */ {{&PREMPF_DECL, "PREmpF", kPREmpF}},
    /* 75 */ {{&PRTIMX_DECL, "PRTimx", kPRTimx}},
    // Beyond the suite's steps, each locked by the run's one transaction over the data set, as every file is.
    /* 76 */ {{&GLTARC_DECL, "GLTArc", kGLTArc, RowRule::Every, {}, false}},
    /* 77 */ {{&LIMLIST_DECL, "LimList", kLimList, RowRule::Every, {}, false}},
    /* 78 */ {{&CRLIMITS_DECL, "CRLimits", {}, RowRule::Every, {}, false}, {&CRHEADER_DECL, "CRHeader", {}, RowRule::Every, {}, false},
              StepPass::Views},
    /* 79 */ {{nullptr, "Systems", kSystems}, {}, StepPass::Buffer},
};

}  // namespace

// The span looks into the static array, so it stays valid for the whole run and its order is the
// order of the steps.
std::span<const CatalogueStep> accountCatalogue() { return kSteps; }

// Lists the files to be tested, built on the first call and kept, so later calls return the same
// list. An access name wins over the display name: step 4 yields APDetail and then APDetb, not
// APDetB. Step 24 yields EQLog once, because its second file is marked as not tested.
std::span<const AccessFile> accessTestFiles() {
  static const std::vector<AccessFile> files = [] {
    std::vector<AccessFile> list;
    // Within a step the first file comes before the second. A step with one file leaves the
    // second's declaration null, and the test of the pointer skips it, as it skips the Systems
    // buffer of step 79.
    for (const CatalogueStep& step : kSteps)
      for (const StepFile* f : {&step.first, &step.second})
        if (f->file && f->accessTested) list.push_back({f->file, f->accessName.empty() ? f->display : f->accessName});
    return list;
  }();
  return files;
}

// Unlike accessTestFiles this ignores the access flag, so INTICKB, INTKDETB and GLTARC are
// included, as are CRLIMITS and CRHEADER, which have no account fields of their own. Systems is
// absent because its step names no declaration, so a caller that needs the options record has to
// reach it another way.
std::span<const rt::FileDecl* const> catalogueFiles() {
  // Holds pointers to the declarations, not copies. The list is static because the returned span
  // does not own its elements; a local vector would be gone once the function returned.
  static const std::vector<const rt::FileDecl*> files = [] {
    std::vector<const rt::FileDecl*> list;
    for (const CatalogueStep& step : kSteps)
      for (const StepFile* f : {&step.first, &step.second})
        if (f->file) list.push_back(f->file);
    return list;
  }();
  return files;
}

}  // namespace kesdata
