// PRPRIOR: an employee's federal totals of one year, by quarter and for the year.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Stores an employee's federal payroll year as eight groups of five amounts, four quarters and
// then the year, followed by six leave totals kept for the year only. Each amount takes 8 bytes,
// so a group spans 40 and group n, counted from 0, starts at 4 + 40n. Federal tax is group 5: it
// starts at 204, its third quarter is at 220 and its year at 236.
#define PRPRIOR_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0)              /* @0 */ \
  X(USHORT, Year, 0, 0, 0)                    /* @2 */ \
  X(DECIMAL, Q1RegHoursUser, 15, 2, 0)        /* @4 */ \
  X(DECIMAL, Q2RegHoursUser, 15, 2, 0)        /* @12 */ \
  X(DECIMAL, Q3RegHoursUser, 15, 2, 0)        /* @20 */ \
  X(DECIMAL, Q4RegHoursUser, 15, 2, 0)        /* @28 */ \
  X(DECIMAL, YTDRegHoursUser, 15, 2, 0)       /* @36 */ \
  X(DECIMAL, Q1OvertimeHoursUser, 15, 2, 0)   /* @44 */ \
  X(DECIMAL, Q2OvertimeHoursUser, 15, 2, 0)   /* @52 */ \
  X(DECIMAL, Q3OvertimeHoursUser, 15, 2, 0)   /* @60 */ \
  X(DECIMAL, Q4OvertimeHoursUser, 15, 2, 0)   /* @68 */ \
  X(DECIMAL, YTDOvertimeHoursUser, 15, 2, 0)  /* @76 */ \
  X(DECIMAL, Q1PremiumHoursUser, 15, 2, 0)    /* @84 */ \
  X(DECIMAL, Q2PremiumHoursUser, 15, 2, 0)    /* @92 */ \
  X(DECIMAL, Q3PremiumHoursUser, 15, 2, 0)    /* @100 */ \
  X(DECIMAL, Q4PremiumHoursUser, 15, 2, 0)    /* @108 */ \
  X(DECIMAL, YTDPremiumHoursUser, 15, 2, 0)   /* @116 */ \
  X(DECIMAL, Q1FedGrossUser, 15, 2, 0)        /* @124 */ \
  X(DECIMAL, Q2FedGrossUser, 15, 2, 0)        /* @132 */ \
  X(DECIMAL, Q3FedGrossUser, 15, 2, 0)        /* @140 */ \
  X(DECIMAL, Q4FedGrossUser, 15, 2, 0)        /* @148 */ \
  X(DECIMAL, YTDFedGrossUser, 15, 2, 0)       /* @156 */ \
  X(DECIMAL, Q1OtherPayUser, 15, 2, 0)        /* @164 */ \
  X(DECIMAL, Q2OtherPayUser, 15, 2, 0)        /* @172 */ \
  X(DECIMAL, Q3OtherPayUser, 15, 2, 0)        /* @180 */ \
  X(DECIMAL, Q4OtherPayUser, 15, 2, 0)        /* @188 */ \
  X(DECIMAL, YTDOtherPayUser, 15, 2, 0)       /* @196 */ \
  X(DECIMAL, Q1FedTaxUser, 15, 2, 0)          /* @204 */ \
  X(DECIMAL, Q2FedTaxUser, 15, 2, 0)          /* @212 */ \
  X(DECIMAL, Q3FedTaxUser, 15, 2, 0)          /* @220 */ \
  X(DECIMAL, Q4FedTaxUser, 15, 2, 0)          /* @228 */ \
  X(DECIMAL, YTDFedTaxUser, 15, 2, 0)         /* @236 */ \
  X(DECIMAL, Q1SocialSecurityUser, 15, 2, 0)  /* @244 */ \
  X(DECIMAL, Q2SocialSecurityUser, 15, 2, 0)  /* @252 */ \
  X(DECIMAL, Q3SocialSecurityUser, 15, 2, 0)  /* @260 */ \
  X(DECIMAL, Q4SocialSecurityUser, 15, 2, 0)  /* @268 */ \
  X(DECIMAL, YTDSocialSecurityUser, 15, 2, 0) /* @276 */ \
  X(DECIMAL, Q1MedicareUser, 15, 2, 0)        /* @284 */ \
  X(DECIMAL, Q2MedicareUser, 15, 2, 0)        /* @292 */ \
  X(DECIMAL, Q3MedicareUser, 15, 2, 0)        /* @300 */ \
  X(DECIMAL, Q4MedicareUser, 15, 2, 0)        /* @308 */ \
  X(DECIMAL, YTDMedicareUser, 15, 2, 0)       /* @316 */ \
  X(DECIMAL, YTDVacHoursUser, 15, 2, 0)       /* @324 */ \
  X(DECIMAL, YTDVacDollarsUser, 15, 2, 0)     /* @332 */ \
  X(DECIMAL, YTDSickHoursUser, 15, 2, 0)      /* @340 */ \
  X(DECIMAL, YTDSickDollarsUser, 15, 2, 0)    /* @348 */ \
  X(DECIMAL, YTDPenHoursUser, 15, 2, 0)       /* @356 */ \
  X(DECIMAL, YTDPenDollarsUser, 15, 2, 0)     /* @364 */

// One row per employee and year; a second row for the same pair breaks the unique key. With Year
// last, an employee's years lie together in order, while one year across all employees is not a
// single run of this key.
#define PRPRIOR_KEYS(K) \
  K(KeyEmployeeYear, "EmployeeID,Year", kUnique | kPrimary)
// The year amounts are fields of their own, and nothing in this declaration ties them to the
// quarters. Code that changes Q2FedTaxUser must also bring YTDFedTaxUser into line, or the two
// disagree.
RT_DATA_FILE_H(PRPRIOR, PRP, PRPRIOR_FIELDS, PRPRIOR_KEYS)

}  // namespace kesdata
