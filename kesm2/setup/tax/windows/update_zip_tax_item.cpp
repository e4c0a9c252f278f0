// UpdateZipTaxItem: the dialog of one field of an import source's layout, adding it to the layout or
// changing the row last fetched. Its window position is not remembered.
#include <algorithm>
#include <string>

#include "kesm2/setup/tax/windows/tax_windows.h"
#include "kesm2/setup/tax/windows/zip_tax_module.h"
#include "platform/kesdata/files/jclimits.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

void UpdateZipTaxItem() {
  const auto [mode, buffer] = withZipTaxModule([](ZipTaxModuleState& m) {
    if (m.viewMode == 'I') m.itemBuffer = tax::LayoutItem{m.nextFieldNumber, std::string(tax::kNotUsed), 0, 0};
    return std::pair(m.viewMode, m.itemBuffer);
  });
  rt::Str<20> field = buffer.field;
  rt::Byte length = static_cast<rt::Byte>(std::clamp(buffer.length, 0, tax::kMaxFieldLength));

  rt::Window w("Changing an Import Item");
  w.add(rt::ControlKind::Prompt, "?FQ:Field:Prompt", "Contents of Field");
  rt::Control& contents = w.add(rt::ControlKind::DropList, "?FQ:Field");
  std::string items;
  for (std::string_view c : tax::contentsChoices()) items += (items.empty() ? "" : "|") + std::string(c);
  contents.setItems(items);
  contents.use = rt::ref(field);
  rt::Control& lengthPrompt = w.add(rt::ControlKind::Prompt, "?FQ:Length:Prompt", "Field Length");
  rt::Control& spin = w.add(rt::ControlKind::Spin, "?FQ:Length");
  spin.picture = "@n3b";
  spin.rangeLow = 0;
  spin.rangeHigh = tax::kMaxFieldLength;
  spin.use = rt::ref(length);
  // Lengths matter only for fixed-position files.
  const bool fixed = tax::formatOf(kesdata::JCL.PrintOrder.view()) == tax::FileFormat::Fixed;
  lengthPrompt.hidden = spin.hidden = !fixed;
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?CANCEL", "&Cancel");

  bool ok = false;
  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?OK")) {
      ok = true;
      w.post(rt::ev::CloseWindow);
    } else if (e->on("?CANCEL")) {
      w.post(rt::ev::CloseWindow);
    }
  }
  w.close();
  if (!ok) return;  // the queue is not changed; a changed row's buffer keeps its values
  withZipTaxModule([&, mode = mode, buffer = buffer](ZipTaxModuleState& m) {
    tax::LayoutItem item = buffer;
    item.field = field.clip();
    item.length = std::min<int>(length, tax::kMaxFieldLength);
    m.itemBuffer = item;
    if (mode == 'I') m.layoutItems.push_back(item);
    else if (m.fetchedItem >= 1 && m.fetchedItem <= static_cast<int>(m.layoutItems.size()))
      m.layoutItems[static_cast<std::size_t>(m.fetchedItem - 1)] = item;
  });
}

}  // namespace kesm2
