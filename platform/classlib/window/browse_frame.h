// BrowseFrame: the frame that reads a BrowseDescription. BuildBrowseControls adds the sheet of order
// tabs, the list (its format made from the columns) and the button set to a window; the frame applies
// the columns (and their list format, when the window's list has none), sort orders, locators, ranges, the odd-row colour, the header sort, the Select control and
// the update controls to the window's browse, and takes the Close button, the Insert key and the tab
// that chooses a sort order.
//
// The update controls call the description's form unless the window was opened to
// view (GLOBALREQUEST 6): a list opened to view never changes its rows.
#pragma once
#include "platform/classlib/window/browse.h"
#include "platform/classlib/window/descriptions.h"

namespace abc {

void BuildBrowseControls(rt::Window& window, const BrowseDescription& browse);

class BrowseFrame : public WindowComponent {
 public:
  // `rangeValue`: the value the orders' ranges follow (and that refills the list when it changes).
  BrowseFrame(WindowManager& window, const BrowseDescription& description, BrowseClass& browse,
              rt::FieldRef rangeValue = {});

  void Opened() override;
  void SetAlerts() override;
  int TakeEvent() override;

 private:
  const ButtonDescription* button(ButtonRole role) const;

  WindowManager& wm_;
  const BrowseDescription& description_;
  BrowseClass& browse_;
};

}  // namespace abc
