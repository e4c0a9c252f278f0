// KESMISC, the suite's miscellaneous module library: the procedures other libraries call (training videos,
// text-case preferences, readability bars, list-of-values editor, date keys, stored documents of IMAGES
// rows). Values pass through the data library's globals, as the suite's procedures hand them over.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"

namespace mods {

// PLAYTRAINING(topic): plays the training video of a topic. There is no video player here: the topic is
// recorded and nothing opens. Answers "" (callers ignore the answer).
std::string PLAYTRAINING(std::string_view topic);
std::vector<std::string> trainingTopics();
void clearTrainingTopics();

// GETCASE(request): the text-case preference of a field. The first three characters say what to do,
// the rest names the field ("CRH:ReportTitle"):
//   "000" + field  answers the stored preference: "DEF", "CAP", "UPR", or "" when none is stored;
//   "DEF"/"CAP"/"UPR" + field  stores it and answers it ("" when it could not be stored; a message says why).
// Any other request, a blank field or no open data set answers "" and stores nothing. Preferences belong to
// the data set: they are kept in the INI file "TextCase.ini" in the data folder (DATAPATH), section
// "Text Case", one key per field.
std::string GETCASE(std::string_view request);
inline constexpr std::string_view kTextCaseFile = "TextCase.ini";
inline constexpr std::string_view kTextCaseSection = "Text Case";

// EDITDATE(date, key code): the date changed by a date key; an unknown key, or a result outside the
// calendar, gives the date unchanged. A blank date (0) counts from today. The keys:
//   + = and keypad +   next day            - _ and keypad -   day before
//   ' (quote)          a week later        ;                  a week earlier
//   ]                  a month later       [                  a month earlier (the day is kept, or the
//                                                             month's last day when the month is shorter)
//   T, D               today
//   M / H              first / last day of the month
//   Y / R              first / last day of the year
//   W / K              Sunday / Saturday of the week
// Letters count with or without Shift.
rt::Date EDITDATE(rt::Date date, int keyCode);

// READABILITYBARS: a small window editing the readability-bar colour handed over in DECIMALVARIABLE
// (a colour 0x00BBGGRR, or -1 for no bars); OK hands the new value back there, Cancel leaves it.
void READABILITYBARS();

// UPDATELIMLIST: the list-of-values editor of a limits row. JOBFIELD names the limits file ("CRLimits"),
// REPORTFILTER the list type word ("JobID"), and that file's current row gives the LimitID. The window
// lists the LIMLIST rows of that file and LimitID; OK replaces them by the edited list (one transaction),
// Cancel changes nothing.
void UPDATELIMLIST();
// Whether values of a list type word are numbers ("VendorID", "CustomerID", "EmployeeID", "ContactID").
bool numericListType(std::string_view typeWord);

// Stored documents of the current IMAGES row (see document_archive.h for where they are kept):
// STOREIMAGEFILE archives the file named by IMG:FileName; EXTRACTIMAGEFILE writes the row's document to
// its working copy and leaves that file's path in PDFFILENAME (blank when the row has none);
// REMOVEIMAGEFILE deletes the row's document from its archive.
// An IMAGES row deleted with the record that owns it (a view's logo, with the view) takes its document out
// of the archive once the delete is committed: registered for the class library's relation managers
// (platform/classlib/files/removed_with_owner.h) while the program starts.
void STOREIMAGEFILE();
void EXTRACTIMAGEFILE();
void REMOVEIMAGEFILE();

// REPORTEXPORT: the export of a printed view. Writes the lines, one per line of text (CR LF), to
// "Export.txt" in the data folder (DATAPATH), replacing the file in one step, from its own copy of
// RXQUEUE's lines, so a print that starts meanwhile cannot change what it writes. A failure is shown.
// writeReportExport does the writing: success or the failure; the print hands its export thread its
// own uncut lines through writeReportExportText, as the file's text (each line followed by CR LF).
void REPORTEXPORT();
rt::Status writeReportExport(const std::vector<std::string>& lines);
rt::Status writeReportExportText(const std::string& text);
inline constexpr std::string_view kReportExportFile = "Export.txt";

// UPDATEIMAGES: the attachment form (a stand-in that stores rows only; the documents themselves are the
// storage procedures' work). GLOBALREQUEST 1 inserts rows for the owner handed over (PDFFILENAME: the
// 15-character owner kind and a caption; DECIMALVARIABLE its number, REPORTFILTER its text key), 2 changes
// the row in the IMAGES buffer. "&OK" stores the row and answers GLOBALRESPONSE 1 with the row in the
// buffer; "Store && &Next" stores it and stays for another; "&Cancel" answers 2, and when rows were stored
// sets GLOBALREPORTLIMIT to 7727, the sign that the owner's rows changed all the same.
void UPDATEIMAGES();
// SENDEMAILMESSAGE: the e-mail window of the file cabinet: writes one message into the outbox carrying
// every file the RXQUEUE line names (a full path, or a folder followed by "|" and each file's name).
// With REPORTFILTER "Email": the test message of the workstation's mail settings (mail_settings.h), from
// and to the address they name, straight into the outbox.
void SENDEMAILMESSAGE();

// DES_ENCRYPTION(text, key1, key2, key3, mode): the 16-byte text (cut or blank-padded to 16) encrypted
// (mode 1) or decrypted (mode 0) under the key of three 8-byte parts (each cut or blank-padded to 8):
// 16 bytes, of any value, both ways. Another mode throws std::invalid_argument; a cipher that cannot be
// run throws std::runtime_error.
inline constexpr std::size_t kDesBlockText = 16;

// EDITZIPCODE(code) and EDITPHONENUM(number): a postal code and a telephone number as typed, edited for
// keeping. The stand-ins keep what was typed, without trailing blanks. DISPLAYMAP@F (a map of the address
// in the SYSTEMS buffer when JOBFIELD is "Company") is a recording export.
std::string EDITZIPCODE(std::string_view code);
std::string EDITPHONENUM(std::string_view number);
std::string DES_ENCRYPTION(std::string_view text, std::string_view key1, std::string_view key2, std::string_view key3,
                           int mode);

}  // namespace mods
