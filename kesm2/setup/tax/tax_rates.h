// The total rate of a sales-tax code and how rates are shown.
#pragma once
#include <string>

namespace kesm2::tax {

struct TaxCodeRates {
  bool includeVAT = false;  // the company's additional-tax percent is part of the total
  double vatPercent = 0;
  double stateRate = 0;
  double localRate[4] = {0, 0, 0, 0};
};

// The additional tax (when included), plus the state rate, then the four locals added from the left to
// that: on doubles, in this order, so that a total matches the one stored when the form saved it.
double computeTotalTaxRate(const TaxCodeRates& r);

// A rate with four decimals followed by "%" ("12.5000%"); blank when zero (the forms' picture).
std::string rateWithPercent(double rate);
// A rate with four decimals, 0 shown as "0.0000" (the lists' picture), without the sign.
std::string rateFourDecimals(double rate);

}  // namespace kesm2::tax
