// Display names to bound fields.
#include "kesm2/colvane/engine/bind_names.h"

#include "kesm2/colvane/catalogue/report_type.h"
#include "platform/kesdata/files/catalog.h"

namespace kesm2 {

rt::FieldRef recordField(std::string_view name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return {};
  const rt::FileDecl* file = kesdata::findFile(name.substr(0, colon));
  if (file == nullptr) return {};
  const int index = file->layout.indexOf(name.substr(colon + 1));
  if (index < 0) return {};
  return file->fieldRef(index);
}

std::string bindDisplayNames(ViewContext& ctx, std::string_view expression) {
  std::string text(expression);
  if (ctx.reportType == nullptr) return text;
  for (const BindRoutine* routine : ctx.reportType->bindRoutines) {
    for (const BindEntry& entry : routine->entries) {
      if (entry.display.form != LabelForm::Literal || entry.display.text.empty()) continue;
      const std::string_view display = entry.display.text;
      std::size_t at = text.find(display);
      if (at == std::string::npos) continue;
      const std::string_view into = entry.replacement.empty() ? entry.boundName : entry.replacement;
      for (; at != std::string::npos; at = text.find(display, at + into.size())) text.replace(at, display.size(), into);
      if (rt::FieldRef field = recordField(entry.boundName); field.valid()) ctx.expressions.bind(entry.boundName, field);
    }
  }
  return text;
}

}  // namespace kesm2
