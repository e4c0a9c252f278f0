// A small print over an empty company: the view's columns, sort levels and rows are put straight into
// the report writer's queues, the header into CRH's buffer; recorders of the previewer, the printer, the
// program launcher (a PDF viewer starts nothing) and the e-mailer start empty. The user's temporary folder
// is one of the test's own, so what a run leaves in it is seen.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/print/print_run.h"
#include "platform/runtime/services/shell.h"
#include "tests/support/company.h"

namespace kesm2::testing {

struct Column {
  Column(std::string columnName, int dataSlot, std::string shownPicture = "@s20", int totalled = 0)
      : name(std::move(columnName)), slot(dataSlot), userPicture(std::move(shownPicture)), total(totalled) {
    if (slot > 20 && slot <= 40) field = "Amount";
  }
  std::string name;
  int slot = 1;
  unsigned width = 20;
  std::string userPicture = "@s20";
  std::string justification;
  int total = 0;
  std::string trueFalse;
  std::string field = "Job Number";
  std::string formula;
  std::string picture;  // the catalogue's; "@s300" marks the memo field
};

struct Level {
  std::string column;
  std::string heading;   // "H" or ""
  std::string subtotal;  // "S" or ""
};

struct Row {
  Row(std::map<int, std::string> textValues = {}, std::map<int, double> numberValues = {}, int feed = 0,
      std::string memoText = {})
      : texts(std::move(textValues)), numbers(std::move(numberValues)), pageFeed(feed), memo(std::move(memoText)) {}
  std::map<int, std::string> texts;  // slot 1-20
  std::map<int, double> numbers;     // slot 21-40
  int pageFeed = 0;
  std::string memo;
};

// A picture of 96 x 48 pixels (1000 x 500 thousandths of an inch at 96 an inch) of the kind "png", "jpeg"
// or "bmp": the logos a view can carry.
void writePicture(const std::string& path, std::string_view kind);

class PrintFixture : public support::CompanyTest {
 protected:
  PrintFixture() : CompanyTest("print") {}
  void SetUp() override;
  void TearDown() override;

  void columns(const std::vector<Column>& cols);
  void levels(const std::vector<Level>& ls);
  void rows(const std::vector<Row>& rs);
  // Runs the print: the timers run until the rows are printed, then `script` acts in the preview.
  std::shared_ptr<rt::ScriptedOperator> print(const std::function<void(rt::ScriptedOperator&)>& preview);
  // What the latest print left.
  const PrintRunRecord& lastPrintRun() const { return printRuns.last(); }
  // The bands printed, in order ("?DETAIL" ...), leaving out page headers and footers.
  std::vector<std::string> bodyBands() const;
  // The texts a band printed (band log entry), without the blank ones.
  static std::map<std::string, std::string> printed(const kits::report::BandLogEntry& e);
  // The export's body: the lines after the four head lines and before the closing lines.
  std::vector<std::string> exportBody() const;
  // What is left in the user's private temporary folder: page-file and PDF work folders, files.
  std::vector<std::string> leftInTemp() const;

  std::shared_ptr<rt::RecordingLauncher> launcher = std::make_shared<rt::RecordingLauncher>();
  // What print() hands the print, as the result window would.
  PrintHandOver handOver;
  // Every print the test runs, as it ended.
  PrintRunRecorder printRuns;

 private:
  std::string previousTmp_;
  bool hadTmp_ = false;
};

}  // namespace kesm2::testing
