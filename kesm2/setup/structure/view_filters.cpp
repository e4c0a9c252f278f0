// The views' filter elements in the lengthenings.
#include "kesm2/setup/structure/view_filters.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/label_check.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/library/filter_elements.h"
#include "platform/classlib/files/form_values.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

using kesdata::CRH;
using kesdata::CRL;
using kesdata::JobRule;
using Holds = HeldField::Holds;

// Every field the rewrite catalogues lengthen, by its place in its file's declaration (a field both
// catalogues name, or one named in several entries, as first named), and the entry masks the job rewrite
// makes again from the cost code it lengthens.
const std::map<const rt::FieldInfo*, HeldField>& catalogueFields() {
  static const std::map<const rt::FieldInfo*, HeldField> fields = [] {
    std::map<const rt::FieldInfo*, HeldField> all;
    for (const kesdata::JobEntry& e : kesdata::jobCatalogue())
      for (const kesdata::JobEntryFile* f : {&e.first, &e.second}) {
        // The entry mask an entry rebuilds with the combined key: the cost code with its type and group.
        if (!e.keyField.empty() && f->file)
          all.emplace(&kesdata::catalogueTextField(f->file->layout, "EntryMask", -1, 14, e.label),
                      HeldField{Holds::CostCode, JobRule::TypedCode, kesdata::FieldTest::None, 14});
        for (const kesdata::JobField& field : f->fields) {
          const bool job = field.rule == JobRule::Job || field.rule == JobRule::DefaultJob;
          const HeldField held{job ? Holds::Job : Holds::CostCode, field.rule, kesdata::FieldTest::None, field.width};
          all.emplace(&kesdata::catalogueTextField(f->file->layout, field.name, field.offset, field.width, e.label), held);
          if (!field.to.empty())
            all.emplace(&kesdata::catalogueTextField(f->file->layout, field.to, -1, field.width, e.label), held);
        }
      }
    for (const kesdata::CatalogueStep& s : kesdata::accountCatalogue())
      for (const kesdata::StepFile* f : {&s.first, &s.second}) {
        if (!f->file) continue;  // the company options buffer: no view reads it
        for (const kesdata::AccountField& field : f->fields)
          all.emplace(&kesdata::catalogueTextField(f->file->layout, field.name, field.offset, field.width, f->display),
                      HeldField{Holds::Account, JobRule::Job, field.test, field.width});
      }
    return all;
  }();
  return fields;
}

// What a run adds to every value of a field it lengthens: the characters in front (blank when they go
// behind) and the length of the values it lengthens.
struct Added {
  std::string front;
  int oldLength = 0;
};

// How a run lengthens the values of its fields; nothing for a value it leaves as it is.
struct ValueRule {
  std::function<std::optional<std::string>(const HeldField&, std::string_view)> whole;
  std::function<std::optional<Added>(const HeldField&)> added;

  // The start of a value ("begins with").
  std::optional<std::string> start(const HeldField& field, std::string_view value) const {
    const std::optional<Added> a = added(field);
    if (!a) return std::nullopt;
    if (!a->front.empty()) return rt::fitted(a->front + rt::clip(value), static_cast<std::size_t>(field.width));
    if (rt::charCount(rt::clipView(value)) < static_cast<std::size_t>(a->oldLength)) return std::nullopt;
    return whole(field, value);
  }
};

// The element's values lengthened in the row by its operator; true when one changed.
bool lengthenElement(kesdata::CRLIMITS_Record& row, const HeldField& field, const ValueRule& rule) {
  const std::string op = row.Operator.clip();
  const bool range = op == kRangeOperator;
  std::function<std::optional<std::string>(std::string_view)> lengthen;
  if (op == "begins with") {
    lengthen = [&](std::string_view v) { return rule.start(field, v); };
  } else if (op != "contains" && op != kListOperator &&
             std::find(std::begin(kFilterOperators), std::end(kFilterOperators), op) != std::end(kFilterOperators)) {
    lengthen = [&](std::string_view v) { return rule.whole(field, v); };
  } else {
    return false;
  }
  bool changed = false;
  for (rt::Str<30>* value : {&row.StringValue1, range ? &row.StringValue2 : nullptr}) {
    if (!value || value->blank()) continue;
    const std::optional<std::string> lengthened = lengthen(value->clip());
    if (!lengthened || rt::clip(*lengthened) == value->clip()) continue;
    *value = rt::clip(*lengthened);
    changed = true;
  }
  if (changed) row.Display = TextElementDisplay(op, row.StringValue1.view(), row.StringValue2.view());
  return changed;
}

struct StoredView {
  rt::ULong id = 0;
  std::string reportType;
  rt::Byte filterType = 0;
  std::string filter;
};

// Every view, those a definition window holds before its first OK included: their elements are rows of the
// data set, lengthened as any view's, by the type that window gives the view.
rt::Status readViews(std::vector<StoredView>& views) {
  rt::CLEAR(kesdata::CRHEADER_DECL);
  rt::Scan scan(kesdata::CRHEADER_DECL);
  while (scan.next()) {
    kesdata::CRHEADER_Record view = CRH;
    abc::UnmarkHeldRecord(kesdata::CRHEADER_DECL, &view);
    views.push_back({view.ReportID, view.ReportType.clip(), view.FilterType, view.Filter.clip()});
  }
  return scan.status("Reading");
}

rt::Status writeElement(const kesdata::CRLIMITS_Record& row) {
  rt::CLEAR(kesdata::CRLIMITS_DECL);
  CRL.LimitID = row.LimitID;
  rt::GET(kesdata::CRL_Key::KeyLimitID);
  if (rt::ErrorCode()) return rt::fileFailure("Reading", kesdata::CRLIMITS_DECL);
  CRL.StringValue1 = row.StringValue1;
  CRL.StringValue2 = row.StringValue2;
  CRL.Display = row.Display;
  rt::PUT(kesdata::CRLIMITS_DECL);
  if (rt::ErrorCode()) return rt::fileFailure("Saving", kesdata::CRLIMITS_DECL);
  return rt::Status::success();
}

rt::Status writeFilter(rt::ULong id, const std::string& filter) {
  rt::CLEAR(kesdata::CRHEADER_DECL);
  CRH.ReportID = id;
  rt::GET(kesdata::CRH_Key::KeyReportID);
  if (rt::ErrorCode()) return rt::fileFailure("Reading", kesdata::CRHEADER_DECL);
  CRH.Filter = filter;
  rt::PUT(kesdata::CRHEADER_DECL);
  if (rt::ErrorCode()) return rt::fileFailure("Saving", kesdata::CRHEADER_DECL);
  return rt::Status::success();
}

// An element of a view of `reportType`, its values lengthened in the row; true when one changed.
bool lengthenViewElement(kesdata::CRLIMITS_Record& row, std::string_view reportType, const ValueRule& rule) {
  // A constant stands for the values; a number or a date holds no job number, cost code or account.
  if (!row.Constant.blank() || rt::upper(rt::sub(row.Picture.view(), 2, 1)) != "S") return false;
  const std::optional<HeldField> field = viewFieldHeld(reportType, row.FieldName.clip());
  return field && lengthenElement(row, *field, rule);
}

// Inside a lengthening's run, which holds the structure utilities' scope for its writes.
rt::Status lengthenViews(const ValueRule& rule, const ViewFiltersAtStart& start, long long& changed) {
  std::vector<StoredView> views;
  if (rt::Status read = readViews(views); !read.ok()) return read;
  for (const StoredView& view : views) {
    StoredFilterElements stored;
    if (rt::Status read = ReadStoredElements(view.id, stored); !read.ok()) return read;
    for (StoredFilterElement& e : stored.elements) {
      if (!lengthenViewElement(e.row, view.reportType, rule)) continue;
      if (rt::Status written = writeElement(e.row); !written.ok()) return written;
      ++changed;
    }
    if (view.filterType != 1) continue;
    // The text is the run's to write only where the run changed what the elements build: a text stored
    // otherwise (by an older build, or another program) is the view's own, and the run leaves it.
    const std::string built = FilterExpressionOf(stored);
    const std::string* before = start.built(view.id);
    if (built == view.filter || (before && *before == built)) continue;
    if (rt::Status written = writeFilter(view.id, built); !written.ok()) return written;
  }
  return rt::Status::success();
}

ValueRule jobValues(const JobLengthening& run) {
  ValueRule rule;
  rule.whole = [&run](const HeldField& f, std::string_view value) -> std::optional<std::string> {
    if (f.holds == Holds::Account) return std::nullopt;
    return lengthenJobField(f.rule, value, f.width, run);
  };
  rule.added = [&run](const HeldField& f) -> std::optional<Added> {
    if (f.holds == Holds::Job)
      return run.jobDigitChange == 0 ? std::nullopt : std::optional<Added>({run.jobAtEnd ? "" : rt::clip(run.jobString), run.oldJobLength});
    if (f.holds == Holds::CostCode)
      return run.codeDigitChange == 0 ? std::nullopt
                                      : std::optional<Added>({run.codeAtEnd ? "" : rt::clip(run.codeString), run.oldCostCodeLength});
    return std::nullopt;
  };
  return rule;
}

ValueRule accountValues(const AccountLengthening& rule) {
  ValueRule values;
  values.whole = [&rule](const HeldField& f, std::string_view value) -> std::optional<std::string> {
    if (f.holds != Holds::Account) return std::nullopt;
    return lengthenedField(value, f.width, f.test, rule);
  };
  values.added = [&rule](const HeldField& f) -> std::optional<Added> {
    if (f.holds != Holds::Account) return std::nullopt;
    // An exception ending takes the place of the added digits: the start of an account that ends in one
    // does not take them.
    const bool inFront = !rule.atEnd && rule.exceptions.empty();
    return Added{inFront ? rule.addedDigits : std::string(), rule.oldLength};
  };
  return values;
}

}  // namespace

std::optional<HeldField> viewFieldHeld(std::string_view reportType, std::string_view fieldName) {
  const ReportTypeDescriptor* type = reportTypeByName(reportType);
  const BindEntry* entry = type ? bindEntryOfLabel(*type, rt::clipView(fieldName)) : nullptr;
  // A field chosen by a company setting, or one never bound, is no one record field.
  if (!entry || (entry->flags & (kBySetting | kNeverBound)) != 0) return std::nullopt;
  const std::size_t colon = entry->boundName.find(':');
  if (colon == std::string_view::npos) return std::nullopt;  // a value the report writer computes
  const rt::FileDecl* file = kesdata::findFile(entry->boundName.substr(0, colon));
  const rt::FieldInfo* info = file ? file->layout.find(entry->boundName.substr(colon + 1)) : nullptr;
  const auto held = catalogueFields().find(info);
  if (held == catalogueFields().end()) return std::nullopt;
  return held->second;
}

bool lengthenViewElement(kesdata::CRLIMITS_Record& element, std::string_view reportType, const JobLengthening& run) {
  return lengthenViewElement(element, reportType, jobValues(run));
}

bool lengthenViewElement(kesdata::CRLIMITS_Record& element, std::string_view reportType, const AccountLengthening& rule) {
  return lengthenViewElement(element, reportType, accountValues(rule));
}

rt::Status ViewFiltersAtStart::read() {
  built_.clear();
  std::vector<StoredView> views;
  if (rt::Status read = readViews(views); !read.ok()) return read;
  for (const StoredView& view : views) {
    if (view.filterType != 1) continue;
    StoredFilterElements stored;
    if (rt::Status read = ReadStoredElements(view.id, stored); !read.ok()) return read;
    built_.emplace(view.id, FilterExpressionOf(stored));
  }
  return rt::Status::success();
}

const std::string* ViewFiltersAtStart::built(rt::ULong reportID) const {
  const auto found = built_.find(reportID);
  return found == built_.end() ? nullptr : &found->second;
}

rt::Status lengthenViewFilters(const JobLengthening& run, const ViewFiltersAtStart& start, long long& changed) {
  return lengthenViews(jobValues(run), start, changed);
}

rt::Status lengthenViewFilters(const AccountLengthening& rule, const ViewFiltersAtStart& start, long long& changed) {
  return lengthenViews(accountValues(rule), start, changed);
}

}  // namespace kesm2
