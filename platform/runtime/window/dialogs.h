// Modal dialogs of the runtime: message boxes, pop-up menus, file and folder dialogs, font and colour
// dialogs, the calendar and the printer choice. Each goes through the thread's operator, is recorded
// with its answer, and is written to the transcript.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/window/operator.h"

namespace rt {

// Standard message buttons and the answers they give (BUTTON:OK ...); a set is the sum of its codes.
namespace button {
constexpr int Ok = 1, Yes = 2, No = 4, Abort = 8, Retry = 16, Ignore = 32, Cancel = 64, Help = 128;
}

// Message icons by name; the numbers are the system's icon resources.
namespace icon {
constexpr const char* None = "";
constexpr const char* Hand = "Hand";                // 32513
constexpr const char* Question = "Question";        // 32514
constexpr const char* Exclamation = "Exclamation";  // 32515
constexpr const char* Information = "Information";  // 32516 (the asterisk)
}  // namespace icon
// The resource number of a standard icon name (0 for others), and the name of a number.
int iconNumber(std::string_view name);
std::string iconName(int number);

// Buttons of a message: standard buttons by their codes, or text buttons "&Yes|&No" answering 1, 2 ...
struct MessageButtons {
  MessageButtons(int standard = button::Ok) : codes(standard) {}  // NOLINT: like the runtime
  MessageButtons(const char* text) : labels(text) {}               // NOLINT
  MessageButtons(std::string text) : labels(std::move(text)) {}    // NOLINT
  int codes = 0;
  std::string labels;
};

// MESSAGE(text, caption, icon, buttons, default): returns the answer of the button pressed. With
// default 0 the first button is the default. "|" in the text is a line break.
int message(std::string_view text, std::string_view caption = "", std::string_view icon = icon::None,
            MessageButtons buttons = button::Ok, int defaultButton = 0);

// POPUP(items): "|" separates items, a leading "~" greys one, "-" is a separator, "Text{a|b}" a submenu.
// Returns the number of the chosen item (separators and submenu titles are not numbered), 0 when none.
int popup(std::string_view items);
std::vector<MenuItem> parseMenu(std::string_view items);

// FILEDIALOG flags.
namespace filedlg {
constexpr int Save = 1, KeepDir = 2, NoError = 4, Multi = 8, LongName = 0x10, Directory = 0x20;
}
// FILEDIALOG(title, file, extensions, flags): true and `file` set when the user chose a file or folder.
bool fileDialog(std::string_view title, std::string& file, std::string_view filter = "", int flags = 0);

// The font and colour dialogs and the calendar hand over only what takes their choice can hold: they are
// reached through dialog_choices.h.
// PRINTERDIALOG(title): true and `printer` set to the chosen printer's name. The dialog opens on the
// printer it is given (the current one, as the runtime's dialog does).
bool printerDialog(std::string_view title, std::string& printer);
// The process's current printer device (PRINTER{PROPPRINT:Device}), read and set; names are kept whole.
// Blank until one is set.
std::string currentPrinter();
void setCurrentPrinter(std::string_view device);

// Shows a request through the thread's operator, records it and writes it to the transcript.
DialogAnswer ask(const DialogRequest& request);

// The transcript line of a dialog and its answer.
nlohmann::json dialogJson(const DialogRequest& request, const DialogAnswer& answer);

}  // namespace rt
