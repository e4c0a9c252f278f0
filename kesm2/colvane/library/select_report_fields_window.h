// The report definition window's manager, shared by the file of its frame and "Select Fields" page and
// the file of its filter, sort and print pages.
#pragma once
#include <string>
#include <vector>

#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/colvane/library/definition_window.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

class SelectReportFieldsWindow : public DefinitionWindow {
 public:
  explicit SelectReportFieldsWindow(rt::Window& w);
  int Init() override;
  int Kill() override;
  int TakeEvent() override;
  int TakeAccepted() override;
  int TakeNewSelection() override;
  int TakeWindowEvent() override;

 private:
  // --- frame and "Select Fields" (select_report_fields.cpp) ---
  void snapshot();
  void restoreSnapshot();
  void takeOk();
  void refreshColumnLists(std::size_t usedRow, std::size_t availableRow);
  void addColumn();
  void removeColumn();
  void addComputedColumn(bool runningTotal);
  void changeColumn();
  void fillUserList();
  void applyNewViewDefaults();
  // --- "Filter Records", "Sort Records", "Print Setup" (select_report_fields_pages.cpp) ---
  int takePageAccepted(const rt::Event& e);
  void setUpFilterPage();
  void showFilterType();
  void pageChosen();
  void fillFieldQueue();
  void insertIntoFilter(const std::string& piece);
  void trackFilterCursor();
  void refreshElements();
  void addElement();
  void changeElement();
  void deleteElement();
  void takeSortAction(const std::string& equate);
  void refreshSortLists(std::size_t levelRow, std::size_t availableRow);
  void updateSubtotalsOnly();
  void selectLogo();
  void readabilityBars();
  void changeLimits();
  void lookUpFiscalPeriod(bool from);
  void checkFiscalPeriod(bool from);
  void showError(const std::string& message);

  // The filter elements the list shows: the one read of them (rw().FilterElementsRead), none when it failed.
  SharedFilterElements elements_ = noFilterElements();
  double widthFactor_ = 1;
  bool okState_ = false;
  std::string savedFilter_;
  rt::Byte savedLocked_ = 0;
  std::string savedUserID_;
  std::string savedEarningsYear_;
  std::vector<UsedQueueRecord> savedUsed_;
  std::vector<AvailableQueueRecord> savedAvailable_;
};

}  // namespace kesm2
