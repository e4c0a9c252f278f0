// PRPRIORS: an employee's totals of one state and year.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Stores an employee's year in one state as nine groups of four quarters and a year. REAL and
// DECIMAL(15,2) both take 8 bytes, so each group spans 40: gross starts at 6, disability at 166,
// unemployment wages at 326. The equal size hides a trap: switching a field between the two types
// moves no offset, yet existing rows would be read wrongly, because the bytes are encoded
// differently.
#define PRPRIORS_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0)                  /* @0 */ \
  X(STRING, StateID, 2, 0, 0)                     /* @2 */ \
  X(USHORT, Year, 0, 0, 0)                        /* @4 */ \
  X(DECIMAL, Q1StateGrossUser, 15, 2, 0)          /* @6 */ \
  X(DECIMAL, Q2StateGrossUser, 15, 2, 0)          /* @14 */ \
  X(DECIMAL, Q3StateGrossUser, 15, 2, 0)          /* @22 */ \
  X(DECIMAL, Q4StateGrossUser, 15, 2, 0)          /* @30 */ \
  X(DECIMAL, YTDStateGrossUser, 15, 2, 0)         /* @38 */ \
  X(DECIMAL, Q1StateTaxUser, 15, 2, 0)            /* @46 */ \
  X(DECIMAL, Q2StateTaxUser, 15, 2, 0)            /* @54 */ \
  X(DECIMAL, Q3StateTaxUser, 15, 2, 0)            /* @62 */ \
  X(DECIMAL, Q4StateTaxUser, 15, 2, 0)            /* @70 */ \
  X(DECIMAL, YTDStateTaxUser, 15, 2, 0)           /* @78 */ \
  X(DECIMAL, Q1StateOtherPayUser, 15, 2, 0)       /* @86 */ \
  X(DECIMAL, Q2StateOtherPayUser, 15, 2, 0)       /* @94 */ \
  X(DECIMAL, Q3StateOtherPayUser, 15, 2, 0)       /* @102 */ \
  X(DECIMAL, Q4StateOtherPayUser, 15, 2, 0)       /* @110 */ \
  X(DECIMAL, YTDStateOtherPayUser, 15, 2, 0)      /* @118 */ \
  X(DECIMAL, Q1StateNonTaxableDedUser, 15, 2, 0)  /* @126 */ \
  X(DECIMAL, Q2StateNonTaxableDedUser, 15, 2, 0)  /* @134 */ \
  X(DECIMAL, Q3StateNonTaxableDedUser, 15, 2, 0)  /* @142 */ \
  X(DECIMAL, Q4StateNonTaxableDedUser, 15, 2, 0)  /* @150 */ \
  X(DECIMAL, YTDStateNonTaxableDedUser, 15, 2, 0) /* @158 */ \
  X(DECIMAL, Q1DisabilityUser, 15, 2, 0)          /* @166 */ \
  X(DECIMAL, Q2DisabilityUser, 15, 2, 0)          /* @174 */ \
  X(DECIMAL, Q3DisabilityUser, 15, 2, 0)          /* @182 */ \
  X(DECIMAL, Q4DisabilityUser, 15, 2, 0)          /* @190 */ \
  X(DECIMAL, YTDDisabilityUser, 15, 2, 0)         /* @198 */ \
  X(REAL, Q1UnempEmployeeUser, 0, 0, 0)           /* @206 */ \
  X(REAL, Q2UnempEmployeeUser, 0, 0, 0)           /* @214 */ \
  X(REAL, Q3UnempEmployeeUser, 0, 0, 0)           /* @222 */ \
  X(REAL, Q4UnempEmployeeUser, 0, 0, 0)           /* @230 */ \
  X(REAL, YTDUnempEmployeeUser, 0, 0, 0)          /* @238 */ \
  X(REAL, Q1LiabEmployeeUser, 0, 0, 0)            /* @246 */ \
  X(REAL, Q2LiabEmployeeUser, 0, 0, 0)            /* @254 */ \
  X(REAL, Q3LiabEmployeeUser, 0, 0, 0)            /* @262 */ \
  X(REAL, Q4LiabEmployeeUser, 0, 0, 0)            /* @270 */ \
  X(REAL, YTDLiabEmployeeUser, 0, 0, 0)           /* @278 */ \
  X(REAL, Q1WCEmployeeUser, 0, 0, 0)              /* @286 */ \
  X(REAL, Q2WCEmployeeUser, 0, 0, 0)              /* @294 */ \
  X(REAL, Q3WCEmployeeUser, 0, 0, 0)              /* @302 */ \
  X(REAL, Q4WCEmployeeUser, 0, 0, 0)              /* @310 */ \
  X(REAL, YTDWCEmployeeUser, 0, 0, 0)             /* @318 */ \
  X(DECIMAL, Q1UnemploymentWagesUser, 15, 2, 0)   /* @326 */ \
  X(DECIMAL, Q2UnemploymentWagesUser, 15, 2, 0)   /* @334 */ \
  X(DECIMAL, Q3UnemploymentWagesUser, 15, 2, 0)   /* @342 */ \
  X(DECIMAL, Q4UnemploymentWagesUser, 15, 2, 0)   /* @350 */ \
  X(DECIMAL, YTDUnemploymentWagesUser, 15, 2, 0)  /* @358 */

// Rows sort by employee, then state, then year. An employee taxed in two states for three years
// has up to six rows; the years of one state lie together, but the states of one year do not.
// StateID is compared with case here, unlike KeyStateID in PRSTATE.
#define PRPRIORS_KEYS(K) \
  K(KeyEmployeeStateYear, "EmployeeID,StateID,Year", kUnique | kPrimary)
// The unemployment, liability and WC employee groups are binary floating point, so sums of cents
// are inexact: 0.10 + 0.20 is not exactly 0.30. Round before comparing them with the DECIMAL
// groups.
RT_DATA_FILE_H(PRPRIORS, PRPS, PRPRIORS_FIELDS, PRPRIORS_KEYS)

}  // namespace kesdata
