// SYSTEMS: the company options record (one record, the first in file order; no key of its own). Every
// field lies at its byte position in the record, given after each field as @offset.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Naming of positions without a name of their own:
//   UnnamedNNNN   a field with a known role but no name, at byte offset NNNN (the role is in the comment);
//   ReservedNNNN  the bytes from offset NNNN up to the next declared field, kept by other modules of the
//                 suite and carried unchanged.
// Packed decimals of b bytes are DECIMAL(2b-1, places). OverviewGroup is an array of 25 USHORT.
// The file has no key in the record; RecordNo, after the last byte of the record, is the stand-in's
// row identity (auto-numbered) so that "the first record in file order" is the lowest RecordNo.
#define SYSTEMS_FIELDS(X) \
  X(STRING, Reserved0000, 268, 0, 0) /* @0 */ \
  X(STRING, CompanyName, 40, 0, 0) /* @268 */ \
  X(STRING, Address1, 40, 0, 0) /* @308 */ \
  X(STRING, Address2, 40, 0, 0) /* @348 */ \
  X(STRING, City, 20, 0, 0) /* @388 */ \
  X(STRING, State, 2, 0, 0) /* @408 */ \
  X(STRING, Zip, 10, 0, 0) /* @410 */ \
  X(STRING, Reserved0420, 60, 0, 0) /* @420 */ \
  X(STRING, Phone, 20, 0, 0) /* @480 */ \
  X(STRING, Fax, 20, 0, 0) /* @500 */ \
  X(STRING, Data, 30, 0, 0) /* @520 */ \
  X(STRING, Reserved0550, 12, 0, 0) /* @550 */ \
  X(STRING, FedTaxID, 12, 0, 0) /* @562 */ \
  X(STRING, Unnamed0574, 12, 0, 0) /* @574 ledger account */ \
  X(BYTE, CREATEAPINVOICE, 0, 0, 0) /* @586 */ \
  X(STRING, Reserved0587, 52, 0, 0) /* @587 */ \
  X(STRING, Unnamed0639, 12, 0, 0) /* @639 ledger account */ \
  X(STRING, Unnamed0651, 12, 0, 0) /* @651 ledger account */ \
  X(STRING, Reserved0663, 32, 0, 0) /* @663 */ \
  X(STRING, Unnamed0695, 12, 0, 0) /* @695 ledger account */ \
  X(STRING, Unnamed0707, 12, 0, 0) /* @707 ledger account */ \
  X(STRING, Reserved0719, 18, 0, 0) /* @719 */ \
  X(STRING, Unnamed0737, 12, 0, 0) /* @737 ledger account */ \
  X(STRING, Reserved0749, 11, 0, 0) /* @749 */ \
  X(STRING, Unnamed0760, 12, 0, 0) /* @760 ledger account */ \
  X(STRING, Unnamed0772, 12, 0, 0) /* @772 ledger account */ \
  X(STRING, Unnamed0784, 12, 0, 0) /* @784 ledger account */ \
  X(STRING, Unnamed0796, 12, 0, 0) /* @796 ledger account */ \
  X(STRING, Unnamed0808, 12, 0, 0) /* @808 ledger account */ \
  X(STRING, Unnamed0820, 12, 0, 0) /* @820 ledger account */ \
  X(STRING, Unnamed0832, 12, 0, 0) /* @832 ledger account */ \
  X(STRING, Unnamed0844, 12, 0, 0) /* @844 ledger account */ \
  X(STRING, Unnamed0856, 14, 0, 0) /* @856 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed0870, 14, 0, 0) /* @870 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed0884, 14, 0, 0) /* @884 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed0898, 14, 0, 0) /* @898 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed0912, 12, 0, 0) /* @912 ledger account or "Distribute" */ \
  X(STRING, Unnamed0924, 12, 0, 0) /* @924 ledger account or "Distribute" */ \
  X(STRING, Unnamed0936, 12, 0, 0) /* @936 ledger account or "Distribute" */ \
  X(STRING, Unnamed0948, 12, 0, 0) /* @948 ledger account or "Distribute" */ \
  X(STRING, Unnamed0960, 12, 0, 0) /* @960 ledger account or "Distribute" */ \
  X(STRING, Unnamed0972, 14, 0, 0) /* @972 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed0986, 12, 0, 0) /* @986 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed0998, 14, 0, 0) /* @998 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1012, 14, 0, 0) /* @1012 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1026, 14, 0, 0) /* @1026 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1040, 14, 0, 0) /* @1040 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1054, 12, 0, 0) /* @1054 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1066, 12, 0, 0) /* @1066 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1078, 12, 0, 0) /* @1078 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1090, 12, 0, 0) /* @1090 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1102, 12, 0, 0) /* @1102 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1114, 12, 0, 0) /* @1114 ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1126, 14, 0, 0) /* @1126 distribution setting: "Distribute", ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1140, 14, 0, 0) /* @1140 distribution setting: "Distribute", ledger account or cost code with cost-type letter */ \
  X(STRING, Unnamed1154, 14, 0, 0) /* @1154 distribution setting: "Distribute", ledger account or cost code with cost-type letter */ \
  X(BYTE, OVERTIMESPREAD, 0, 0, 0) /* @1168 */ \
  X(DECIMAL, REGULARHOURLIMIT, 3, 0, 0) /* @1169 */ \
  X(STRING, Reserved1171, 4, 0, 0) /* @1171 */ \
  X(BYTE, PRPRINTJCSUMMARY, 0, 0, 0) /* @1175 */ \
  X(STRING, Reserved1176, 1, 0, 0) /* @1176 */ \
  X(STRING, PRCheckFormat, 10, 0, 0) /* @1177 */ \
  X(STRING, DEFAULTSTATE, 2, 0, 0) /* @1187 */ \
  X(STRING, Reserved1189, 4, 0, 0) /* @1189 */ \
  X(BYTE, SSONCHECK, 0, 0, 0) /* @1193 */ \
  X(BYTE, PRPRINTCHECKNUMBER, 0, 0, 0) /* @1194 */ \
  X(STRING, Reserved1195, 4, 0, 0) /* @1195 */ \
  X(STRING, APChecking, 12, 0, 0) /* @1199 */ \
  X(STRING, AccountsPayable, 12, 0, 0) /* @1211 */ \
  X(STRING, SubcontractsPayable, 12, 0, 0) /* @1223 */ \
  X(STRING, RetentionPayable, 12, 0, 0) /* @1235 */ \
  X(STRING, BackchargeIncome, 12, 0, 0) /* @1247 */ \
  X(STRING, DiscountsEarned, 12, 0, 0) /* @1259 */ \
  X(STRING, APCheckFormat, 10, 0, 0) /* @1271 */ \
  X(BYTE, SEPARATECHECKSBYSUB, 0, 0, 0) /* @1281 */ \
  X(BYTE, APJOBCOSTSUMMARIES, 0, 0, 0) /* @1282 */ \
  X(BYTE, READYTOPAY, 0, 0, 0) /* @1283 */ \
  X(STRING, APPOSTINGORDER, 1, 0, 0) /* @1284 */ \
  X(BYTE, CHECKFORDUPLICATES, 0, 0, 0) /* @1285 */ \
  X(DECIMAL, MINIMUM1099AMOUNT, 15, 2, 0) /* @1286 */ \
  X(BYTE, APINVOICENUMBERWARNING, 0, 0, 0) /* @1294 */ \
  X(BYTE, APPREPAIDWARNING, 0, 0, 0) /* @1295 */ \
  X(BYTE, APPRINTCHECKNUMBER, 0, 0, 0) /* @1296 */ \
  X(STRING, Reserved1297, 1, 0, 0) /* @1297 */ \
  X(STRING, AccountsReceivableTrade, 12, 0, 0) /* @1298 */ \
  X(STRING, RetentionReceivable, 12, 0, 0) /* @1310 */ \
  X(STRING, ARCash, 12, 0, 0) /* @1322 */ \
  X(STRING, SalesIncome, 12, 0, 0) /* @1334 */ \
  X(STRING, JobIncome, 12, 0, 0) /* @1346 */ \
  X(STRING, ClosedJobIncome, 12, 0, 0) /* @1358 */ \
  X(STRING, JobIncomePrior, 12, 0, 0) /* @1370 */ \
  X(STRING, FreightIncome, 12, 0, 0) /* @1382 */ \
  X(STRING, MiscIncome, 12, 0, 0) /* @1394 */ \
  X(STRING, DiscountsAllowed, 12, 0, 0) /* @1406 */ \
  X(STRING, SalesTaxPayable, 12, 0, 0) /* @1418 */ \
  X(STRING, Unnamed1430, 12, 0, 0) /* @1430 ledger account */ \
  X(STRING, Unnamed1442, 12, 0, 0) /* @1442 ledger account */ \
  X(STRING, FinanceChargeIncome, 12, 0, 0) /* @1454 */ \
  X(BYTE, ASKSALESLEVEL, 0, 0, 0) /* @1466 */ \
  X(STRING, InvoiceFormat, 10, 0, 0) /* @1467 */ \
  X(STRING, ARDueTerms, 20, 0, 0) /* @1477 */ \
  X(STRING, ARDUETYPE, 1, 0, 0) /* @1497 */ \
  X(DECIMAL, ARDUEDAYS, 3, 0, 0) /* @1498 */ \
  X(STRING, ARDiscTerms, 20, 0, 0) /* @1500 */ \
  X(STRING, ARDISCTYPE, 1, 0, 0) /* @1520 */ \
  X(DECIMAL, ARDISCDAYS, 3, 0, 0) /* @1521 */ \
  X(DECIMAL, ARDISCPERCENT, 5, 2, 0) /* @1523 */ \
  X(REAL, SALESTAXRATE, 0, 0, 0) /* @1526 */ \
  X(DECIMAL, FINANCECHARGERATE, 5, 2, 0) /* @1534 */ \
  X(BYTE, AGINGPERIOD1, 0, 0, 0) /* @1537 */ \
  X(BYTE, AGINGPERIOD2, 0, 0, 0) /* @1538 */ \
  X(BYTE, AGINGPERIOD3, 0, 0, 0) /* @1539 */ \
  X(BYTE, AGINGPERIOD4, 0, 0, 0) /* @1540 */ \
  X(BYTE, AGINGPERIOD5, 0, 0, 0) /* @1541 */ \
  X(STRING, Reserved1542, 10, 0, 0) /* @1542 */ \
  X(BYTE, AUTOASSIGNAR, 0, 0, 0) /* @1552 */ \
  X(BYTE, ARPREPAIDWARNING, 0, 0, 0) /* @1553 */ \
  X(BYTE, ARCHECKFORDUPLICATES, 0, 0, 0) /* @1554 */ \
  X(BYTE, ARWARNOFMISSINGJOBID, 0, 0, 0) /* @1555 */ \
  X(STRING, Reserved1556, 1, 0, 0) /* @1556 */ \
  X(STRING, EquipmentExpense, 12, 0, 0) /* @1557 */ \
  X(STRING, Unnamed1569, 12, 0, 0) /* @1569 equipment contra-expense account */ \
  X(STRING, EquipmentInternalIncome, 12, 0, 0) /* @1581 */ \
  X(STRING, EquipmentExternalIncome, 12, 0, 0) /* @1593 */ \
  X(BYTE, POSTEQPR, 0, 0, 0) /* @1605 */ \
  X(BYTE, Segment1Digits, 0, 0, 0) /* @1606 */ \
  X(BYTE, Segment2Digits, 0, 0, 0) /* @1607 */ \
  X(BYTE, Segment3Digits, 0, 0, 0) /* @1608 */ \
  X(STRING, RetainedEarnings, 12, 0, 0) /* @1609 */ \
  X(STRING, CurrentEarnings, 12, 0, 0) /* @1621 */ \
  X(STRING, MissingAccounts, 12, 0, 0) /* @1633 */ \
  X(BYTE, DepartmentSegment, 0, 0, 0) /* @1645 */ \
  X(STRING, Reserved1646, 1, 0, 0) /* @1646 */ \
  X(BYTE, IncomeStatementDepartments, 0, 0, 0) /* @1647 */ \
  X(DECIMAL, CurrentFiscalPeriod, 5, 0, 0) /* @1648 */ \
  X(STRING, CurrentFPLabel, 5, 0, 0) /* @1651 */ \
  X(STRING, Reserved1656, 10, 0, 0) /* @1656 */ \
  X(ULONG, JournalNumber, 0, 0, 0) /* @1666 */ \
  X(BYTE, JobNumberDigits, 0, 0, 0) /* @1670 */ \
  X(BYTE, CostCodeDigits, 0, 0, 0) /* @1671 */ \
  X(DECIMAL, FIRSTLEVELSUBTOTALS, 1, 0, 0) /* @1672 */ \
  X(DECIMAL, SECONDLEVELSUBTOTALS, 3, 0, 0) /* @1673 */ \
  X(STRING, Reserved1675, 1, 0, 0) /* @1675 */ \
  X(DECIMAL, MATERIALPERCENTVARIANCE, 3, 0, 0) /* @1676 */ \
  X(DECIMAL, TRACKINSTALLEDUNITS, 1, 0, 0) /* @1678 */ \
  X(DECIMAL, EstimatedCompletionMethod, 1, 0, 0) /* @1679 */ \
  X(STRING, LaborOpen, 12, 0, 0) /* @1680 */ \
  X(STRING, MaterialOpen, 12, 0, 0) /* @1692 */ \
  X(STRING, SubcontractOpen, 12, 0, 0) /* @1704 */ \
  X(STRING, EquipmentOpen, 12, 0, 0) /* @1716 */ \
  X(STRING, GeneralOpen, 12, 0, 0) /* @1728 */ \
  X(STRING, BurdenOpen, 12, 0, 0) /* @1740 */ \
  X(STRING, LaborClosed, 12, 0, 0) /* @1752 */ \
  X(STRING, MaterialClosed, 12, 0, 0) /* @1764 */ \
  X(STRING, SubcontractClosed, 12, 0, 0) /* @1776 */ \
  X(STRING, EquipmentClosed, 12, 0, 0) /* @1788 */ \
  X(STRING, GeneralClosed, 12, 0, 0) /* @1800 */ \
  X(STRING, BurdenClosed, 12, 0, 0) /* @1812 */ \
  X(STRING, LaborPrior, 12, 0, 0) /* @1824 */ \
  X(STRING, MaterialPrior, 12, 0, 0) /* @1836 */ \
  X(STRING, SubcontractPrior, 12, 0, 0) /* @1848 */ \
  X(STRING, EquipmentPrior, 12, 0, 0) /* @1860 */ \
  X(STRING, GeneralPrior, 12, 0, 0) /* @1872 */ \
  X(STRING, BurdenPrior, 12, 0, 0) /* @1884 */ \
  X(DECIMAL, LABORBURDENPERCENT, 5, 2, 0) /* @1896 */ \
  X(DECIMAL, MATERIALBURDENPERCENT, 5, 2, 0) /* @1899 */ \
  X(DECIMAL, SUBCONTRACTBURDENPERCENT, 5, 2, 0) /* @1902 */ \
  X(DECIMAL, EQUIPMENTBURDENPERCENT, 5, 2, 0) /* @1905 */ \
  X(DECIMAL, GENERALBURDENPERCENT, 5, 2, 0) /* @1908 */ \
  X(STRING, LaborBurden, 14, 0, 0) /* @1911 */ \
  X(STRING, MaterialBurden, 14, 0, 0) /* @1925 */ \
  X(STRING, SubcontractBurden, 14, 0, 0) /* @1939 */ \
  X(STRING, EquipmentBurden, 14, 0, 0) /* @1953 */ \
  X(STRING, GeneralBurden, 14, 0, 0) /* @1967 */ \
  X(STRING, LaborBurdenContra, 12, 0, 0) /* @1981 */ \
  X(STRING, MaterialBurdenContra, 12, 0, 0) /* @1993 */ \
  X(STRING, SubcontractBurdenContra, 12, 0, 0) /* @2005 */ \
  X(STRING, EquipmentBurdenContra, 12, 0, 0) /* @2017 */ \
  X(STRING, GeneralBurdenContra, 12, 0, 0) /* @2029 */ \
  X(DECIMAL, LABORUNITBURDEN, 15, 2, 0) /* @2041 */ \
  X(DECIMAL, MATERIALUNITBURDEN, 15, 2, 0) /* @2049 */ \
  X(DECIMAL, SUBCONTRACTUNITBURDEN, 15, 2, 0) /* @2057 */ \
  X(DECIMAL, EQUIPMENTUNITBURDEN, 15, 2, 0) /* @2065 */ \
  X(DECIMAL, GENERALUNITBURDEN, 15, 2, 0) /* @2073 */ \
  X(DECIMAL, ACCEPTANCEDATE, 1, 0, 0) /* @2081 */ \
  X(DECIMAL, DELIVERYDATE, 1, 0, 0) /* @2082 */ \
  X(DECIMAL, DEADLINEDATE, 1, 0, 0) /* @2083 */ \
  X(REAL, DEFAULTPOTAXRATE, 0, 0, 0) /* @2084 */ \
  X(BYTE, PreviewPostingReports, 0, 0, 0) /* @2092 */ \
  X(BYTE, PreviewConfirmation, 0, 0, 0) /* @2093 */ \
  X(STRING, Reserved2094, 14, 0, 0) /* @2094 */ \
  X(BYTE, INCLUDESUBCONTRACTSINCOMMITTED, 0, 0, 0) /* @2108 */ \
  X(STRING, POINVOICEDEFAULT, 1, 0, 0) /* @2109 */ \
  X(BYTE, POVENDORPRIORITY, 0, 0, 0) /* @2110 */ \
  X(STRING, POSHIPTOTYPE, 8, 0, 0) /* @2111 */ \
  X(STRING, PODETAILTYPE, 11, 0, 0) /* @2119 */ \
  X(BYTE, MAXBACKUPS, 0, 0, 0) /* @2130 */ \
  X(STRING, Reserved2131, 1, 0, 0) /* @2131 */ \
  X(BYTE, BACKUPTYPE, 0, 0, 0) /* @2132 */ \
  X(STRING, Reserved2133, 3, 0, 0) /* @2133 */ \
  X(ULONG, NEXTARINVOICE, 0, 0, 0) /* @2136 */ \
  X(STRING, Reserved2140, 3, 0, 0) /* @2140 */ \
  X(STRING, CostOfGoodsSold, 12, 0, 0) /* @2143 */ \
  X(BYTE, MultipleStatements, 0, 0, 0) /* @2155 */ \
  X(BYTE, InvoicePrintFlags, 0, 0, 0) /* @2156 */ \
  X(BYTE, BREAKOUTBURDEN, 0, 0, 0) /* @2157 */ \
  X(BYTE, PAYRATEDEFAULT, 0, 0, 0) /* @2158 */ \
  X(BYTE, TRACKPREMIUM, 0, 0, 0) /* @2159 */ \
  X(STRING, Reserved2160, 5, 0, 0) /* @2160 */ \
  X(STRING, InventoryControl, 12, 0, 0) /* @2165 */ \
  X(STRING, INVENTORYTYPE, 1, 0, 0) /* @2177 */ \
  X(BYTE, AUTONUMBERINTICKET, 0, 0, 0) /* @2178 */ \
  X(ULONG, NEXTINTICKET, 0, 0, 0) /* @2179 */ \
  X(BYTE, ARLINEITEMPREF, 0, 0, 0) /* @2183 */ \
  X(BYTE, COGSONTHEFLY, 0, 0, 0) /* @2184 */ \
  X(BYTE, POSTINSUMMARY, 0, 0, 0) /* @2185 */ \
  X(BYTE, PRCheckCopies, 0, 0, 0) /* @2186 */ \
  X(BYTE, PRCheckCollate, 0, 0, 0) /* @2187 */ \
  X(BYTE, APCHECKCOPIES, 0, 0, 0) /* @2188 */ \
  X(BYTE, APCHECKCOLLATE, 0, 0, 0) /* @2189 */ \
  X(STRING, Reserved2190, 42, 0, 0) /* @2190 */ \
  X(BYTE, AUTOASSIGNPO, 0, 0, 0) /* @2232 */ \
  X(STRING, Reserved2233, 1, 0, 0) /* @2233 */ \
  X(BYTE, CHECKFORDUPLICATEPOS, 0, 0, 0) /* @2234 */ \
  X(ULONG, NEXTPONUMBER, 0, 0, 0) /* @2235 */ \
  X(STRING, Reserved2239, 4, 0, 0) /* @2239 */ \
  X(BYTE, APPOSTINSUMMARY, 0, 0, 0) /* @2243 */ \
  X(BYTE, ARPOSTINSUMMARY, 0, 0, 0) /* @2244 */ \
  X(BYTE, PRPostingDetail, 0, 0, 0) /* @2245 */ \
  X(STRING, Reserved2246, 1, 0, 0) /* @2246 */ \
  X(STRING, POFORMAT, 10, 0, 0) /* @2247 */ \
  X(STRING, STATEMENTFORMAT, 10, 0, 0) /* @2257 */ \
  X(STRING, APCheckFilename, 250, 0, 0) /* @2267 */ \
  X(BYTE, APCHECKLINEITEMS, 0, 0, 0) /* @2517 */ \
  X(STRING, Reserved2518, 250, 0, 0) /* @2518 */ \
  X(STRING, PRCheckFilename, 250, 0, 0) /* @2768 */ \
  X(STRING, ARInvFilename, 250, 0, 0) /* @3018 */ \
  X(STRING, ARBillFilename, 250, 0, 0) /* @3268 */ \
  X(STRING, ARStatementFilename, 250, 0, 0) /* @3518 */ \
  X(STRING, POFilename, 250, 0, 0) /* @3768 */ \
  X(STRING, Reserved4018, 1, 0, 0) /* @4018 */ \
  X(BYTE, USECOLOR, 0, 0, 0) /* @4019 */ \
  X(LONG, BoxColor, 0, 0, 0) /* @4020 */ \
  X(LONG, TextColor, 0, 0, 0) /* @4024 */ \
  X(STRING, Typeface, 30, 0, 0) /* @4028 */ \
  X(LONG, FontSize, 0, 0, 0) /* @4058 */ \
  X(LONG, FontStyle, 0, 0, 0) /* @4062 */ \
  X(BYTE, APVDISPLAY, 0, 0, 0) /* @4066 */ \
  X(STRING, Reserved4067, 4, 0, 0) /* @4067 */ \
  X(USHORT, OverviewGroup, 0, 0, 25) /* @4071 */ \
  X(BYTE, ORAUTOASSIGNORDER, 0, 0, 0) /* @4121 */ \
  X(ULONG, ORNEXTORDER, 0, 0, 0) /* @4122 */ \
  X(BYTE, ORAUTOASSIGNQUOTE, 0, 0, 0) /* @4126 */ \
  X(ULONG, ORNEXTQUOTE, 0, 0, 0) /* @4127 */ \
  X(BYTE, ORTAXABLE, 0, 0, 0) /* @4131 */ \
  X(STRING, ORPrintName, 20, 0, 0) /* @4132 */ \
  X(STRING, SALESORDERFORMAT, 10, 0, 0) /* @4152 */ \
  X(STRING, SalesOrderFilename, 250, 0, 0) /* @4162 */ \
  X(STRING, PRICEQUOTEFORMAT, 10, 0, 0) /* @4412 */ \
  X(STRING, PriceQuoteFilename, 250, 0, 0) /* @4422 */ \
  X(STRING, SOPICKTICKETFORMAT, 10, 0, 0) /* @4672 */ \
  X(STRING, SOPickTicketFilename, 250, 0, 0) /* @4682 */ \
  X(STRING, PACKSLIPFORMAT, 10, 0, 0) /* @4932 */ \
  X(STRING, PackSlipFilename, 250, 0, 0) /* @4942 */ \
  X(STRING, Reserved5192, 204, 0, 0) /* @5192 */ \
  X(BYTE, TRANSFERPRFUNDS, 0, 0, 0) /* @5396 */ \
  X(STRING, PRFundSource, 12, 0, 0) /* @5397 */ \
  X(STRING, Reserved5409, 1, 0, 0) /* @5409 */ \
  X(STRING, Unnamed5410, 12, 0, 0) /* @5410 ledger account */ \
  X(STRING, Unnamed5422, 12, 0, 0) /* @5422 ledger account */ \
  X(STRING, Reserved5434, 15, 0, 0) /* @5434 */ \
  X(STRING, UDCostType, 12, 0, 0) /* @5449 */ \
  X(STRING, UDCostTypeL, 12, 0, 0) /* @5461 */ \
  X(STRING, UDCostTypeM, 12, 0, 0) /* @5473 */ \
  X(STRING, UDCostTypeS, 12, 0, 0) /* @5485 */ \
  X(STRING, UDCostTypeE, 12, 0, 0) /* @5497 */ \
  X(STRING, UDCostTypeG, 12, 0, 0) /* @5509 */ \
  X(STRING, Unnamed5521, 12, 0, 0) /* @5521 ledger account */ \
  X(BYTE, PRVACATIONONSTUB, 0, 0, 0) /* @5533 */ \
  X(BYTE, PRSICKPAYONSTUB, 0, 0, 0) /* @5534 */ \
  X(STRING, Reserved5535, 4, 0, 0) /* @5535 */ \
  X(BYTE, PreviewChecks, 0, 0, 0) /* @5539 */ \
  X(STRING, RefundsPayable, 12, 0, 0) /* @5540 */ \
  X(STRING, Reserved5552, 9, 0, 0) /* @5552 */ \
  X(BYTE, ARMULTIPLEINCOMEACCOUNTS, 0, 0, 0) /* @5561 */ \
  X(STRING, CashDrawerAccount, 12, 0, 0) /* @5562 */ \
  X(STRING, CashTransitAccount, 12, 0, 0) /* @5574 */ \
  X(STRING, MerchantServicesAccount, 12, 0, 0) /* @5586 */ \
  X(USHORT, SALESTAXBATCH, 0, 0, 0) /* @5598 */ \
  X(ULONG, SALESTAXVENDORID, 0, 0, 0) /* @5600 */ \
  X(STRING, CashVaultAccount, 12, 0, 0) /* @5604 */ \
  X(BYTE, PRFORCECERTIFIEDDEFAULTS, 0, 0, 0) /* @5616 */ \
  X(BYTE, CREDITCARDSYSTEM, 0, 0, 0) /* @5617 */ \
  X(BYTE, CURRENCY, 0, 0, 0) /* @5618 */ \
  X(STRING, MerchantNo, 20, 0, 0) /* @5619 */ \
  X(LONG, ReceiptNoteID, 0, 0, 0) /* @5639 */ \
  X(STRING, MerchantUserName, 100, 0, 0) /* @5643 */ \
  X(STRING, MerchantPassword, 16, 0, 0) /* @5743 */ \
  X(STRING, GiftCardAccount, 12, 0, 0) /* @5759 */ \
  X(STRING, Reserved5771, 1, 0, 0) /* @5771 */ \
  X(STRING, VATaxAccount, 12, 0, 0) /* @5772 */ \
  X(REAL, VATaxPercent, 0, 0, 0) /* @5784 */ \
  X(STRING, VATDescription, 30, 0, 0) /* @5792 */ \
  X(STRING, VATAbbreviation, 3, 0, 0) /* @5822 */ \
  X(STRING, VATaxPaidAccount, 12, 0, 0) /* @5825 */ \
  X(BYTE, COUNTRY, 0, 0, 0) /* @5837 */ \
  X(BYTE, ADJUSTSS, 0, 0, 0) /* @5838 */ \
  X(STRING, Reserved5839, 3, 0, 0) /* @5839 */ \
  X(BYTE, LOGUSERACTIVITY, 0, 0, 0) /* @5842 */ \
  X(STRING, ProjectManagerTitle, 20, 0, 0) /* @5843 */ \
  X(STRING, SuperintendentTitle, 20, 0, 0) /* @5863 */ \
  X(STRING, BadDebt, 12, 0, 0) /* @5883 */ \
  X(STRING, APDueTerms, 20, 0, 0) /* @5895 */ \
  X(STRING, APDUETYPE, 1, 0, 0) /* @5915 */ \
  X(DECIMAL, APDUEDAYS, 3, 0, 0) /* @5916 */ \
  X(STRING, Reserved5918, 1, 0, 0) /* @5918 */ \
  X(DECIMAL, MAXIMUMAPINVOICEAMOUNT, 15, 2, 0) /* @5919 */ \
  X(BYTE, ForcePostingDateMatch, 0, 0, 0) /* @5927 */ \
  X(STRING, SickTitle, 20, 0, 0) /* @5928 */ \
  X(STRING, VacationTitle, 20, 0, 0) /* @5948 */ \
  X(STRING, PensionTitle, 20, 0, 0) /* @5968 */ \
  X(BYTE, ADVISEPOSTING, 0, 0, 0) /* @5988 */ \
  X(BYTE, Unnamed5989, 0, 0, 0) /* @5989 backup notification; copied to the global ADVISEBACKUP */ \
  X(BYTE, ADVISERESTORE, 0, 0, 0) /* @5990 */ \
  X(STRING, APDiscTerms, 20, 0, 0) /* @5991 */ \
  X(STRING, APDISCTYPE, 1, 0, 0) /* @6011 */ \
  X(DECIMAL, APDISCDAYS, 3, 0, 0) /* @6012 */ \
  X(STRING, Reserved6014, 1, 0, 0) /* @6014 */ \
  X(DECIMAL, APDISCPERCENT, 5, 2, 0) /* @6015 */ \
  X(STRING, Reserved6018, 23, 0, 0) /* @6018 */ \
  X(STRING, Unnamed6041, 12, 0, 0) /* @6041 ledger account */ \
  X(STRING, Unnamed6053, 12, 0, 0) /* @6053 ledger account */ \
  X(STRING, PRDDCash, 12, 0, 0) /* @6065 */ \
  X(STRING, Reserved6077, 2, 0, 0) /* @6077 */ \
  X(BYTE, NOPOAUTORECONCILE, 0, 0, 0) /* @6079 */ \
  X(STRING, CabinetDefaultLetters, 20, 0, 0) /* @6080 */ \
  X(BYTE, StatementPrintFlags, 0, 0, 0) /* @6100 */ \
  X(STRING, Reserved6101, 5, 0, 0) /* @6101 */ \
  X(ULONG, AUTOINCREMENTJOBS, 0, 0, 0) /* @6106 */ \
  X(STRING, NextJobID, 10, 0, 0) /* @6110 */ \
  X(STRING, Reserved6120, 1, 0, 0) /* @6120 */ \
  X(STRING, DEFAULTARMEMO, 250, 0, 0) /* @6121 */ \
  X(STRING, OwnerChangeOrderFilename, 250, 0, 0) /* @6371 */ \
  X(STRING, SubChangeOrderFilename, 250, 0, 0) /* @6621 */ \
  X(STRING, SubcontractFormFilename, 250, 0, 0) /* @6871 */ \
  X(BYTE, UNIVERSALFORMLOGO, 0, 0, 0) /* @7121 */ \
  X(STRING, OWNERCHANGEORDERFORMAT, 10, 0, 0) /* @7122 */ \
  X(STRING, SUBCHANGEORDERFORMAT, 10, 0, 0) /* @7132 */ \
  X(STRING, SUBCONTRACTFORMFORMAT, 10, 0, 0) /* @7142 */ \
  X(STRING, Reserved7152, 1, 0, 0) /* @7152 */ \
  X(STRING, IndustryDescription, 30, 0, 0) /* @7153 */ \
  X(STRING, SIC, 4, 0, 0) /* @7183 */ \
  X(STRING, NAICS, 6, 0, 0) /* @7187 */ \
  X(BYTE, SIGNEDCONTRACTWARNING, 0, 0, 0) /* @7193 */ \
  X(BYTE, JOBDEFAULTCERTIFIED, 0, 0, 0) /* @7194 */ \
  X(REAL, DEFAULTAPTAX, 0, 0, 0) /* @7195 */ \
  X(BYTE, WARNUNPAIDCOMMISSION, 0, 0, 0) /* @7203 */ \
  X(BYTE, ARINVOICECOPIES, 0, 0, 0) /* @7204 */ \
  X(STRING, ARInvoiceCopy1Label, 20, 0, 0) /* @7205 */ \
  X(STRING, ARInvoiceCopy2Label, 20, 0, 0) /* @7225 */ \
  X(STRING, ARInvoiceCopy3Label, 20, 0, 0) /* @7245 */ \
  X(BYTE, CHECKFORDUPLICATEVENDORS, 0, 0, 0) /* @7265 */ \
  X(STRING, ARInvEmailSubject, 60, 0, 0) /* @7266 */ \
  X(STRING, ARINVEMAILMESSAGE, 200, 0, 0) /* @7326 */ \
  X(STRING, ARStatementEmailSubject, 60, 0, 0) /* @7526 */ \
  X(STRING, ARSTATEMENTEMAILMESSAGE, 200, 0, 0) /* @7586 */ \
  X(BYTE, APDETAILDESCRIPTIONDEFAULT, 0, 0, 0) /* @7786 */ \
  X(STRING, LogoFile, 250, 0, 0) /* @7787 */ \
  X(BYTE, LOGVENDORCHANGES, 0, 0, 0) /* @8037 */ \
  X(BYTE, LOGCUSTOMERCHANGES, 0, 0, 0) /* @8038 */ \
  X(BYTE, LOGEMPLOYEECHANGES, 0, 0, 0) /* @8039 */ \
  X(BYTE, APCHECKDBA, 0, 0, 0) /* @8040 */ \
  X(STRING, AttachmentFolder, 250, 0, 0) /* @8041 */ \
  X(BYTE, POWARNOVERBUDGET, 0, 0, 0) /* @8291 */ \
  X(STRING, Reserved8292, 1, 0, 0) /* @8292 */ \
  X(BYTE, CHARGECOSTSTOCHANGEORDERS, 0, 0, 0) /* @8293 */ \
  X(BYTE, SUMMARIZETMPOSTING, 0, 0, 0) /* @8294 */ \
  X(BYTE, DISALLOWJOBSAVEONMISSINGMANAGER, 0, 0, 0) /* @8295 */ \
  X(STRING, Reserved8296, 1, 0, 0) /* @8296 */ \
  X(STRING, PWCRNumber, 10, 0, 0) /* @8297 */ \
  X(STRING, WCPolicyNumber, 40, 0, 0) /* @8307 */ \
  X(STRING, LICENSETYPE, 5, 0, 0) /* @8347 */ \
  X(STRING, LicenseNumber, 56, 0, 0) /* @8352 */ \
  X(BYTE, ARDISPLAYTAXABLEFLAG, 0, 0, 0) /* @8408 */ \
  X(STRING, Reserved8409, 26, 0, 0) /* @8409 */ \
  X(BYTE, VENDORIDAUTOINC, 0, 0, 0) /* @8435 */ \
  X(BYTE, CUSTOMERIDAUTOINC, 0, 0, 0) /* @8436 */ \
  X(STRING, Reserved8437, 261, 0, 0) /* @8437 */ \
  X(BYTE, SeparatePostingReports, 0, 0, 0) /* @8698 */ \
  X(ULONG, RecordNo, 0, 0, 0)

// Being unique, RecordNo leaves no tie for the lowest value: with rows 3 and 7, reading this key
// upward reaches 3 first, and that is the options record. The field belongs at the end of the
// list, because SeparatePostingReports takes the single byte at 8698 and a ULONG placed any
// earlier would push the fields after it 4 bytes off their positions.
#define SYSTEMS_KEYS(K) \
  K(KeyRecordNo, "RecordNo", kUnique | kPrimary)
// To name a field inside a Reserved stretch, split the filler so that the lengths still add up. A
// 12-byte field at 5200 would turn Reserved5192 (204 bytes) into 8 bytes of filler, the field, and
// 184 bytes from 5212, which keeps TRANSFERPRFUNDS at 5396. An array counts with all its elements:
// OverviewGroup at 4071 takes 25 times 2 bytes, so ORAUTOASSIGNORDER is at 4121. Widths differ
// between neighbours of the same role, such as 14 for Unnamed0972 and 12 for Unnamed0986, so code
// that fills them should take the length from the field itself.
RT_DATA_FILE_H(SYSTEMS, SYS, SYSTEMS_FIELDS, SYSTEMS_KEYS)

}  // namespace kesdata
