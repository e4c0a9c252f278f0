// The total of a tax code and the rate pictures.
#include "kesm2/setup/tax/tax_rates.h"

#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"

namespace kesm2::tax {

// Adds up a tax code's rates and turns a rate into left-aligned text through rt pictures.
double computeTotalTaxRate(const TaxCodeRates& r) {
  double total = r.includeVAT ? r.vatPercent : 0.0;
  total = total + r.stateRate;
  total = r.localRate[0] + r.localRate[1] + r.localRate[2] + r.localRate[3] + total;
  return total;
}

std::string rateWithPercent(double rate) {
  const std::string shown = rt::clip(rt::left(rt::formatReal(rate, "@n9.4b")));
  // A zero rate is blank in the "b" picture, so it gets no percent sign standing alone.
  return shown.empty() ? std::string() : shown + "%";
}

std::string rateFourDecimals(double rate) { return rt::clip(rt::left(rt::formatReal(rate, "@n9.4"))); }

}  // namespace kesm2::tax
