// SENDTO_WINDOW: the data library's send-to service, which hands a list's rows to another program (a
// spreadsheet, a mail, a file). The caller describes the list in a SendToWindowParametersType; this
// build has no send-to targets, so the service keeps each call's parameters (tests read them back) and
// writes a transcript line naming the header and the row count.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace rt {
class QueueBase;
}

namespace kesdata {

struct SendToUserChoice {
  int SendToWhat = 0;
  int FileFormat = 0;
};

struct SendToWindowParametersType {
  int Version = 0;
  rt::QueueBase* Q = nullptr;  // the rows
  int ListControl = 0;         // the list showing them
  std::string Header;
  std::string SubHeader;
  long CallingModule = 0;
  int NoComInit = 0;
  int ForceNoGreenbar = 0;
  std::array<int, 300> ColumnType{};
  std::array<int, 300> ColumnExcluded{};
  std::array<std::string, 300> ColumnHeader{};
  int Totals = 0;
  SendToUserChoice User;
  int TotalFontStyle = 0, TotalFontSize = 0;
  long TotalFontFGColor = 0, TotalFontBGColor = 0;
  int TotalLines = 0;
  int SubtotalFontStyle = 0, SubtotalFontSize = 0;
  long SubtotalFontFGColor = 0, SubtotalFontBGColor = 0;
  int SubtotalLines = 0;
};

void SENDTO_WINDOW(SendToWindowParametersType& parameters);

// The parameters of every call so far (the queue pointer and the row count as they were), and a reset.
struct SendToCall {
  SendToWindowParametersType parameters;
  std::size_t rows = 0;
};
std::vector<SendToCall> sendToCalls();
void clearSendToCalls();

}  // namespace kesdata
