// The job rewrite catalogue as data: the job and cost-code fields of every file with their rule, the
// entries in run order and the files of the run's transaction. A field without a name is given by its byte
// offset and width in the record; the pass finds the declared field at that place.
#include "platform/kesdata/structure_catalogues.h"

#include "platform/kesdata/files/all_files.h"

namespace kesdata {

namespace {

using R = JobRule;

constexpr RowTest kJobsJobLines{"SubsidiaryID", "J"};
constexpr RowTest kJobsJobDetails{"DetailType", "Job"};

constexpr JobField kJobsJobID[] = {{"JobID"}};
constexpr JobField kJobsJobAndTypedCode[] = {{"JobID"}, {"CostCode", -1, 14, R::TypedCode}};
constexpr JobField kJobsJobAndWholeCode[] = {{"JobID"}, {"CostCode", -1, 14, R::WholeCode}};
constexpr JobField kJobsAPDetB[] = {{{}, 31}, {{}, 41, 14, R::TypedCode}};
constexpr JobField kJobsAPDetBJob[] = {{{}, 31}};
constexpr JobField kJobsAPInvPmB[] = {{{}, 23}};
constexpr JobField kJobsAPInvB[] = {{{}, 102}};
constexpr JobField kJobsAPLimits[] = {{"JobFrom", -1, 10, R::Job, {}, "JobTo"},
                                  {"CostCodeFrom", -1, 10, R::WholeCode, {}, "CostCodeTo"}};
// A report's criteria: the bounds of its ranges name no job or cost code on file.
constexpr JobField kJobsJobBounds[] = {{"JobFrom", -1, 10, R::Job, {}, {}, true}, {"JobTo", -1, 10, R::Job, {}, {}, true}};
constexpr JobField kJobsJobBoundsAndCodeRange[] = {{"JobFrom", -1, 10, R::Job, {}, {}, true},
                                               {"JobTo", -1, 10, R::Job, {}, {}, true},
                                               {"CostCodeFrom", -1, 10, R::WholeCode, {}, "CostCodeTo"}};
constexpr JobField kJobsARRnOld[] = {{{}, 8}};
constexpr JobField kJobsEQLogB[] = {{{}, 39}, {{}, 49, 14, R::TypedCode}};
constexpr JobField kJobsLedger[] = {{"JobID", -1, 10, R::Job, kJobsJobLines}, {"CostCode", -1, 10, R::LedgerCode, kJobsJobLines}};
constexpr JobField kJobsINTicket[] = {{{}, 20}, {{}, 30}, {{}, 40, 14, R::TypedCode}};
constexpr JobField kJobsINTkDet[] = {{{}, 24}, {{}, 34, 14, R::TypedCode}};
constexpr JobField kJobsJCCode[] = {{"CostCode", -1, 10, R::PlainCode}};
constexpr JobField kJobsJCCost[] = {{"JobID"}, {"CostCode", -1, 10, R::PlainCode}};
constexpr JobField kJobsPOMaster[] = {{"JobID"}, {"DefaultJob", -1, 10, R::DefaultJob}};
constexpr JobField kJobsPRDetail[] = {{"JobID", -1, 10, R::Job, kJobsJobDetails}, {"CostCode", -1, 14, R::PayrollCode, kJobsJobDetails}};
constexpr JobField kJobsPRImport[] = {{"JobID"}, {"CostCode", -1, 10, R::TypedCode}};
constexpr JobField kJobsPRTimDet[] = {{"JobID"}, {{}, 265}, {"CostCode", -1, 14, R::TypedCode}, {{}, 275, 14, R::TypedCode}};
constexpr JobField kJobsARInvB[] = {{{}, 23}, {{}, 33}};
constexpr JobField kJobsARRcptB[] = {{{}, 8}};
// A report's list of chosen jobs and cost codes: criteria, naming none on file.
constexpr JobField kJobsLimList[] = {{"StringValue", -1, 30, R::Job, {"LimitType", "JobID"}, {}, true},
                                 {"StringValue", -1, 30, R::MixedCode, {"LimitType", "CostCode"}, {}, true}};
constexpr JobField kJobsPREmp[] = {{{}, 1079}, {{}, 1089, 14, R::MixedCode}};
constexpr JobField kJobsImages[] = {{"StringID", -1, 20, R::Job, {"Type", "JCHeader"}}};
constexpr JobField kJobsINAsHd[] = {{{}, 14}};
// A submittal package's cost code is what the cost browse copies, a cost line's entry mask (the cost code,
// its type and group), of any job's line: the package's job is not the one it is checked against.
constexpr JobField kJobsPDSub[] = {{"JobID"}, {"CostCode", -1, 14, R::TypedCode, {}, {}, false, true}};
// A receivables line's or an inventory item's cost code: a plain code or a typed one.
constexpr JobField kJobsMixedCode[] = {{"CostCode", -1, 14, R::MixedCode}};
// The dictionary's links to outside estimating codes: a plain code of the dictionary's length.
constexpr JobField kJobsLinkCode[] = {{.name = "CostCode", .rule = R::PlainCode, .link = true}};

// The distribution settings of the company options record, in conversion order.
constexpr JobField kJobsSettings[] = {
    {{}, 856, 14, R::SettingCode},  {{}, 870, 14, R::SettingCode},  {{}, 884, 14, R::SettingCode},
    {{}, 898, 14, R::SettingCode},  {{}, 986, 12, R::SettingCode},  {{}, 972, 14, R::SettingCode},
    {{}, 1040, 14, R::SettingCode}, {"LaborBurden", -1, 14, R::SettingCode},
    {"MaterialBurden", -1, 14, R::SettingCode}, {"SubcontractBurden", -1, 14, R::SettingCode},
    {"EquipmentBurden", -1, 14, R::SettingCode}, {"GeneralBurden", -1, 14, R::SettingCode},
    {{}, 1126, 14, R::SettingCode}, {{}, 1140, 14, R::SettingCode}, {{}, 1154, 14, R::SettingCode},
};

const JobEntry kJobsEntries[] = {
    /*  1 */ {"APDetail", {&APDETAIL_DECL, kJobsJobAndTypedCode}, {&APDETB_DECL, kJobsAPDetB}},
    /*  2 */ {"APInv", {&APINV_DECL, kJobsJobAndTypedCode}},
    /*  3 */ {"APInvPmt", {&APINVPMT_DECL, kJobsJobID}, {&APINVPMB_DECL, kJobsAPInvPmB}},
    /*  4 */ {"APLien", {&APLIEN_DECL, kJobsJobID}},
    /*  5 */ {"APLimits", {&APLIMITS_DECL, kJobsAPLimits}},
    /*  6 */ {"ARInv", {&ARINV_DECL, kJobsJobID}},
    /*  7 */ {"ARInvRec", {&ARINVREC_DECL, kJobsJobID}},
    /*  8 */ {"ARLimits", {&ARLIMITS_DECL, kJobsJobBounds}},
    /*  9 */ {"ARRcpt", {&ARRCPT_DECL, kJobsJobID}},
    /* 10 */ {"ARRNOld", {&ARRNOLD_DECL, kJobsARRnOld}},
    /* 11 */ {"EQLog", {&EQLOG_DECL, kJobsJobAndTypedCode}, {&EQLOGB_DECL, kJobsEQLogB}},
    /* 12 */ {"GLLimits", {&GLLIMITS_DECL, kJobsJobBoundsAndCodeRange}},
    /* 13 */ {"GLTrans", {&GLTRANS_DECL, kJobsLedger}, {&GLTRANSB_DECL, kJobsLedger}, false, "SubsidiaryCode", true},
    /* 14 */ {"GLTArc", {&GLTARC_DECL, kJobsLedger}, {}, false, "SubsidiaryCode", true},
    /* 15 */ {"INTicket", {&INTICKET_DECL, kJobsINTicket}},
    /* 16 */ {"INTkDet", {&INTKDET_DECL, kJobsINTkDet}},
    /* 17 */ {"JCBillCode", {&JCBILLCODE_DECL, kJobsJobAndWholeCode}},
    /* 18 */ {"JCCOD", {&JCCOD_DECL, kJobsJobAndTypedCode}},
    /* 19 */ {"JCCOH", {&JCCOH_DECL, kJobsJobID}},
    /* 20 */ {"JCCode", {&JCCODE_DECL, kJobsJCCode}, {}, false, {}, false, true},
    /* 21 */ {"JCCost", {&JCCOST_DECL, kJobsJCCost}, {}, true, "RecordID"},
    /* 22 */ {"JCExcept", {&JCEXCEPT_DECL, kJobsJobID}, {}, true},
    /* 23 */ {"JCHeader", {&JCHEADER_DECL, kJobsJobID}},
    /* 24 */ {"JCLimits", {&JCLIMITS_DECL, kJobsJobBoundsAndCodeRange}},
    /* 25 */ {"JCPhase", {&JCPHASE_DECL, kJobsJobID}},
    /* 26 */ {"JCWage", {&JCWAGE_DECL, kJobsJobID}},
    /* 27 */ {"Notes", {&NOTES_DECL, kJobsJobID}},
    /* 28 */ {"PODetail", {&PODETAIL_DECL, kJobsJobAndTypedCode}},
    /* 29 */ {"POLimits", {&POLIMITS_DECL, kJobsJobBoundsAndCodeRange}},
    /* 30 */ {"POMaster", {&POMASTER_DECL, kJobsPOMaster}},
    /* 31 */ {"PRDetail", {&PRDETAIL_DECL, kJobsPRDetail}, {}, false, {}, true},
    /* 32 */ {"PRImport", {&PRIMPORT_DECL, kJobsPRImport}},
    /* 33 */ {"PRLimits", {&PRLIMITS_DECL, kJobsJobBoundsAndCodeRange}},
    /* 34 */ {"PRTimDet", {&PRTIMDET_DECL, kJobsPRTimDet}},
    /* 35 */ {"PRTimHdJ", {&PRTIMHDJ_DECL, kJobsJobID}},
    /* 36 */ {"Systems", {}, {}, false, {}, false, false, true},
    /* 37 */ {"ARInvB", {&ARINVB_DECL, kJobsARInvB}},
    /* 38 */ {"ARInvC", {&ARINVC_DECL, kJobsJobID}},
    /* 39 */ {"ARInvReB", {&ARINVREB_DECL, kJobsJobID}},
    /* 40 */ {"ARRcptB", {&ARRCPTB_DECL, kJobsARRcptB}},
    /* 41 */ {"INTickB", {&INTICKB_DECL, kJobsINTicket}},
    /* 42 */ {"INTkDetB", {&INTKDETB_DECL, kJobsINTkDet}},
    /* 43 */ {"JCAct", {&JCACT_DECL, kJobsJobID}},
    /* 44 */ {"JCActLnk", {&JCACTLNK_DECL, kJobsJobAndWholeCode}},
    /* 45 */ {"JCPiece", {&JCPIECE_DECL, kJobsJobID}},
    /* 46 */ {"LimList", {&LIMLIST_DECL, kJobsLimList}},
    /* 47 */ {"PREmp", {&PREMP_DECL, kJobsPREmp}},
    /* 48 */ {"Images", {&IMAGES_DECL, kJobsImages}},
    /* 49 */ {"APDetB", {&APDETB_DECL, kJobsAPDetBJob}},
    /* 50 */ {"APInvPmB", {&APINVPMB_DECL, kJobsAPInvPmB}},
    /* 51 */ {"APInvB", {&APINVB_DECL, kJobsAPInvB}},
    /* 52 */ {"ARShipTo", {&ARSHIPTO_DECL, kJobsJobID}},
    /* 53 */ {"INAsHd", {&INASHD_DECL, kJobsINAsHd}},
    /* 54 */ {"JCBillHd", {&JCBILLHD_DECL, kJobsJobID}},
    /* 55 */ {"JCBillDet", {&JCBILLDET_DECL, kJobsJobID}},
    /* 56 */ {"PRUnTabl", {&PRUNTABL_DECL, kJobsJobID}},
    /* 57 */ {"JCManager", {&JCMANAGER_DECL, kJobsJobID}},
    // The project documents of a job: its phone calls, submittal packages, RFIs and punch-list items.
    /* 58 */ {"PDCalls", {&PDCALLS_DECL, kJobsJobID}},
    /* 59 */ {"PDSub", {&PDSUB_DECL, kJobsPDSub}},
    /* 60 */ {"PDRFI", {&PDRFI_DECL, kJobsJobID}},
    /* 61 */ {"PDPunch", {&PDPUNCH_DECL, kJobsJobID}},
    // The suite's files that hold a cost code beyond the 57 entries.
    /* 62 */ {"ARDetail", {&ARDETAIL_DECL, kJobsMixedCode}},
    /* 63 */ {"INMaster", {&INMASTER_DECL, kJobsMixedCode}},
    /* 64 */ {"JCCodeLink", {&JCCODELINK_DECL, kJobsLinkCode}},
    /* 65 */ {"JCDLink", {&JCDLINK_DECL, kJobsLinkCode}},
    // The report writer's views, once the list values of their filter elements (entry 46) are lengthened.
    /* 66 */ {.label = "CRLimits", .first = {&CRLIMITS_DECL}, .second = {&CRHEADER_DECL}, .views = true},
};

const rt::FileDecl* const kJobsTransactionFiles[] = {
    &APDETAIL_DECL, &APINV_DECL,    &APINVPMT_DECL, &APLIEN_DECL,    &APLIMITS_DECL,  &ARINV_DECL,     &ARINVREC_DECL,
    &ARLIMITS_DECL, &ARRCPT_DECL,   &ARRNOLD_DECL,  &EQLOG_DECL,     &GLLIMITS_DECL,  &GLTRANS_DECL,   &GLTARC_DECL,
    &INTICKET_DECL, &INTKDET_DECL,  &JCBILLCODE_DECL, &JCCOD_DECL,   &JCCODE_DECL,    &JCCOH_DECL,     &JCCOST_DECL,
    &JCEXCEPT_DECL, &JCHEADER_DECL, &JCLIMITS_DECL, &JCPHASE_DECL,   &JCWAGE_DECL,    &NOTES_DECL,     &PODETAIL_DECL,
    &POLIMITS_DECL, &POMASTER_DECL, &PRDETAIL_DECL, &PRIMPORT_DECL,  &PRLIMITS_DECL,  &PRTIMDET_DECL,  &PRTIMHDJ_DECL,
    &ARINVB_DECL,   &ARINVC_DECL,   &ARINVREB_DECL, &ARRCPTB_DECL,   &INTICKB_DECL,   &INTKDETB_DECL,  &JCACT_DECL,
    &JCACTLNK_DECL, &JCPIECE_DECL,  &LIMLIST_DECL,  &PREMP_DECL,     &IMAGES_DECL,    &APDETB_DECL,    &APINVPMB_DECL,
    &APINVB_DECL,   &ARSHIPTO_DECL, &INASHD_DECL,   &JCBILLHD_DECL,  &JCBILLDET_DECL, &PRUNTABL_DECL,  &JCMANAGER_DECL,
    &GLTRANSB_DECL, &EQLOGB_DECL,
    &PDCALLS_DECL,  &PDSUB_DECL,    &PDRFI_DECL,    &PDPUNCH_DECL,
    &ARDETAIL_DECL, &INMASTER_DECL, &JCCODELINK_DECL, &JCDLINK_DECL, &CRLIMITS_DECL, &CRHEADER_DECL,
};

}  // namespace

std::span<const JobEntry> jobCatalogue() { return kJobsEntries; }
std::span<const JobField> settingFields() { return kJobsSettings; }
std::span<const rt::FileDecl* const> jobTransactionFiles() { return kJobsTransactionFiles; }

}  // namespace kesdata
