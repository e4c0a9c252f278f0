// The job-cost defaults table and the department account.
#include "kesm2/setup/structure/cost_code_defaults.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

// Each row pairs a SYSTEMS field with the JCCODE field it fills: open account with control
// account, burden percent with code burden, unit burden with code unit burden. The setter, the
// field list and the limit check all walk this table, so a new pair needs no change in them. The
// "B" row leaves its last four names empty, and the loops skip its burdens by that.
constexpr std::array<CostTypeDefault, 6> kCostTypeDefaults{{
    {'L', "Labor", "LaborOpen", "LaborControl", "LABORBURDENPERCENT", "LaborBurden", "LABORUNITBURDEN", "LaborBurdenPerUnit"},
    {'M', "Material", "MaterialOpen", "MaterialControl", "MATERIALBURDENPERCENT", "MaterialBurden", "MATERIALUNITBURDEN",
     "MaterialBurdenPerUnit"},
    {'S', "Subcontract", "SubcontractOpen", "SubcontractControl", "SUBCONTRACTBURDENPERCENT", "SubcontractBurden",
     "SUBCONTRACTUNITBURDEN", "SubcontractBurdenPerUnit"},
    {'E', "Equipment", "EquipmentOpen", "EquipmentControl", "EQUIPMENTBURDENPERCENT", "EquipmentBurden",
     "EQUIPMENTUNITBURDEN", "EquipmentBurdenPerUnit"},
    {'G', "General", "GeneralOpen", "GeneralControl", "GENERALBURDENPERCENT", "GeneralBurden", "GENERALUNITBURDEN",
     "GeneralBurdenPerUnit"},
    {'B', "Burden", "BurdenOpen", "BurdenControl", {}, {}, {}, {}},
}};

// The amounts a cost code and a budget line hold: DECIMAL(9,2).
constexpr int kAmountDigits = 9;
constexpr int kAmountPlaces = 2;

// The reference is tied to the buffer that file.buffer() gives at this moment, not looked up again
// on later use.
rt::FieldRef defaultsField(const rt::FileDecl& file, std::string_view name) {
  const rt::FieldInfo* f = file.layout.find(name);
  // The table and the declarations are both this program's data; the table's test finds a mismatch.
  if (!f) throw std::logic_error(std::string(file.label) + " has no field " + std::string(name));
  return rt::FieldRef(*f, file.buffer());
}

}  // namespace

// The match is exact, so 'l' finds nothing. The pointer leads into the constant table and stays
// valid for the whole run.
const CostTypeDefault* costTypeDefault(char costType) {
  for (const CostTypeDefault& d : kCostTypeDefaults)
    if (d.costType == costType) return &d;
  return nullptr;
}

std::string openJobsAccountCaption(const CostTypeDefault& d) { return "Open Jobs " + std::string(d.caption) + " Account"; }

// With everything chosen this collects 16 copies: six accounts, five percents and five unit
// burdens. With nothing chosen the list stays empty and set() does nothing.
CodeDefaultsSetter::CodeDefaultsSetter(const CodeDefaults& chosen) {
  using kesdata::JCCODE_DECL;
  using kesdata::SYSTEMS_DECL;
  for (const CostTypeDefault& d : kCostTypeDefaults) {
    if (chosen.accounts)
      copies_.push_back({defaultsField(JCCODE_DECL, d.controlAccount), defaultsField(SYSTEMS_DECL, d.openAccount), As::Text});
    // Stands after the account copy, so that "B" still gets its control account.
    if (d.burdenPercent.empty()) continue;
    if (chosen.burdenPercents)
      copies_.push_back({defaultsField(JCCODE_DECL, d.codeBurden), defaultsField(SYSTEMS_DECL, d.burdenPercent), As::Real});
    if (chosen.unitBurdens)
      copies_.push_back({defaultsField(JCCODE_DECL, d.codeUnitBurden), defaultsField(SYSTEMS_DECL, d.unitBurden), As::Number});
  }
}

// Reads the SYSTEMS buffer anew on each call and changes only the JCCODE buffer; storing the
// record is left to the caller.
void CodeDefaultsSetter::set() {
  for (Copy& c : copies_) {
    // Percents go over as REAL, the type of the cost code's field; unit burdens go over as decimal
    // numbers.
    if (c.as == As::Text) c.to.copyFrom(c.from);
    else if (c.as == As::Real) c.to.setReal(c.from.real());
    else c.to.setNumber(c.from.number());
  }
}

void setCodeDefaults(const CodeDefaults& chosen) { CodeDefaultsSetter(chosen).set(); }

// Keeps the same conditions as the CodeDefaultsSetter constructor; a change to one must be made in
// the other, or the list no longer names what is copied.
std::vector<std::string_view> codeDefaultFields(const CodeDefaults& chosen) {
  std::vector<std::string_view> fields;
  for (const CostTypeDefault& d : kCostTypeDefaults) {
    if (chosen.accounts) fields.push_back(d.openAccount);
    if (d.burdenPercent.empty()) continue;
    if (chosen.burdenPercents) fields.push_back(d.burdenPercent);
    if (chosen.unitBurdens) fields.push_back(d.unitBurden);
  }
  return fields;
}

// Checks all five unit burdens whatever the caller has chosen, and reports the first that fails in
// table order. 9999999.99 and -9999999.99 pass, 10000000.00 is refused.
std::optional<std::string> unitBurdenTooLarge() {
  const rt::Decimal limit = rt::Decimal::parse("9999999.99").value();
  // Ties the literal limit to the digit constants: a wider amount stops the build until the limit
  // is revised.
  static_assert(kAmountDigits - kAmountPlaces == 7, "the limit above holds 7 digits before the point");
  for (const CostTypeDefault& d : kCostTypeDefaults) {
    if (d.unitBurden.empty()) continue;
    const rt::Decimal amount = defaultsField(kesdata::SYSTEMS_DECL, d.unitBurden).number();
    if (amount > limit || amount < -limit)
      return "The " + std::string(d.caption) + " $/Unit burden of " + amount.toString() +
             " is too large for the $/Unit burden of a cost code (at most 9999999.99).||Nothing has been changed.";
  }
  return std::nullopt;
}

// With segments of 4, 2 and 3 digits, account "400000100" and department "25" give "400025100" for
// segment 2. For segment 3, account "400010000" and department "2500" give "400010250".
std::optional<std::string> departmentAccount(std::string_view account, std::string_view department,
                                             const DepartmentDigits& digits) {
  if (digits.segment != 2 && digits.segment != 3) return std::nullopt;
  const std::string_view dept = rt::clipView(department);
  if (rt::clipView(account).empty() || dept.empty()) return std::string(rt::clipView(account));
  // substr throws when the start lies past the end, and a negative count would turn into a huge
  // one; both give an empty piece here. A text shorter than asked gives what it has.
  auto part = [](std::string_view text, int from, int count) {
    const std::size_t start = static_cast<std::size_t>(std::max(from, 0));
    if (start >= text.size() || count <= 0) return std::string_view{};
    return text.substr(start, static_cast<std::size_t>(count));
  };
  std::string result;
  if (digits.segment == 2) {
    result.append(part(account, 0, digits.segment1));
    result.append(part(dept, 0, digits.segment2));
    result.append(part(account, digits.segment1 + digits.segment2, digits.segment3));
  } else {
    result.append(part(account, 0, digits.segment1 + digits.segment2));
    result.append(part(dept, 0, digits.segment3));
  }
  return std::string(rt::clipView(result));
}

}  // namespace kesm2
