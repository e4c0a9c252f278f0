// Modal dialogs through the scripted operator: buttons and their answers, defaults, pop-up menus,
// file, font, colour, calendar and printer dialogs, and what is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/core/str.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialog_choices.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"
#include "tests/support/prerequisite.h"

namespace {

using rt::ScriptedOperator;

// Runs modal dialogs without a screen. A ScriptedOperator is loaded with answers, an OperatorScope
// puts it in charge, and the dialog function under test then takes the next answer in line and
// returns it as a user's choice. The operator also records each request and answer, which the
// tests read afterwards, so answers have to be queued before the call and dialogs inspected after
// it. The later tests follow a chosen path to the field or entry that keeps it, and compare the
// source tree's uses of file dialogs with a fixed list.
struct ButtonCase {
  const char* name;
  rt::MessageButtons buttons;
  // A position from 1 for buttons given as text, a button code for standard ones. 0 means none was
  // named, and the first text button then becomes the default.
  int defaultButton;
  // JSON, because a script may answer with a number, a label or the word default. Labels match
  // without their ampersand and in any case: Abandon finds &Abandon, retry finds Retry.
  nlohmann::json answer;
  int expectedAnswer;
  std::vector<std::string> expectedLabels;
  // The default after it was resolved, which differs from the one passed in when that was 0 or not
  // among the buttons.
  int expectedDefault;
};

class MessageButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(MessageButtons, AnswerAndRecord) {
  const auto& c = GetParam();
  auto op = std::make_shared<ScriptedOperator>();
  // The first argument is a part of the message's text, which ties the answer to the dialog it is
  // meant for.
  op->answer("found so far", c.answer);
  // Must stand before the dialog is called, since message finds its operator through the scope.
  rt::OperatorScope scope(op);
  int got = rt::message("Do you want to keep or abandon the records|found so far?", "Keep or Abandon Records",
                        rt::icon::Question, c.buttons, c.defaultButton);
  EXPECT_EQ(got, c.expectedAnswer);
  ASSERT_EQ(op->dialogs().size(), 1u);
  const auto& r = op->dialogs()[0].request;
  EXPECT_EQ(r.text, "Do you want to keep or abandon the records|found so far?");
  EXPECT_EQ(r.caption, "Keep or Abandon Records");
  EXPECT_EQ(r.icon, "Question");
  // The request holds labels even when the buttons were passed as a sum of codes, so a record
  // reads the same for both forms.
  EXPECT_EQ(r.buttons, c.expectedLabels);
  EXPECT_EQ(r.defaultButton, c.expectedDefault);
  EXPECT_EQ(op->dialogs()[0].answer.button, c.expectedAnswer);
}

// With Yes, No and Cancel the answer 4 is a code, not a position, as there are just three buttons.
// The last case asks for Yes as default where OK alone is shown, and the default falls back to OK,
// code 1.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, MessageButtons,
    testing::Values(
        ButtonCase{"TextButtonsByNumber", "&Keep|&Abandon|&Resume", 0, 3, 3, {"&Keep", "&Abandon", "&Resume"}, 1},
        ButtonCase{"TextButtonsByLabel", "&Keep|&Abandon|&Resume", 2, "Abandon", 2, {"&Keep", "&Abandon", "&Resume"}, 2},
        ButtonCase{"TextButtonsDefault", "&Ignore|&Cancel", 1, "default", 1, {"&Ignore", "&Cancel"}, 1},
        ButtonCase{"StandardButtonsByCode", rt::button::Yes + rt::button::No + rt::button::Cancel, rt::button::Cancel, 4,
                   4, {"Yes", "No", "Cancel"}, 64},
        ButtonCase{"StandardButtonsByLabel", rt::button::Retry + rt::button::Cancel, rt::button::Cancel, "retry", 16,
                   {"Retry", "Cancel"}, 64},
        ButtonCase{"StandardDefaultNotAmongButtons", rt::button::Ok, rt::button::Yes, "default", 1, {"OK"}, 1}),
    [](const testing::TestParamInfo<ButtonCase>& i) { return i.param.name; });

TEST(Dialogs, AnswerWithAButtonTheMessageDoesNotHaveFails) {
  // For standard buttons a number is read as a code. 1 would be the first button by position, but
  // it is the code of OK, which this message does not have; 3 is the sum of no button here, and
  // Maybe is no label.
  for (nlohmann::json button : {nlohmann::json(3), nlohmann::json("Maybe"), nlohmann::json(1)}) {
    auto op = std::make_shared<ScriptedOperator>();
    op->answer("", button);
    rt::OperatorScope scope(op);
    EXPECT_THROW(rt::message("Are you sure?", "Update Cancelled", rt::icon::Question, rt::button::Yes + rt::button::No),
                 rt::ScriptFailure)
        << button.dump();
  }
}

TEST(Dialogs, IconNumbersOfTheSystem) {
  // These are the resource numbers Windows gives its stock icons; iconName goes the other way,
  // from number to name.
  EXPECT_EQ(rt::iconNumber(rt::icon::Question), 32514);
  EXPECT_EQ(rt::iconNumber(rt::icon::Exclamation), 32515);
  EXPECT_EQ(rt::iconNumber(rt::icon::Information), 32516);
  EXPECT_EQ(rt::iconName(32515), "Exclamation");
}

TEST(Dialogs, PopupMenuNumbersItemsAcrossSubmenusAndSkipsSeparators) {
  // Numbers run on through submenus: Copy 1, Cut 2, Paste 3, By Name 4, By Date 5 and >> 6. The
  // separator and the heading Sort take no number, though Sort is kept as the path of its items. A
  // leading ~ greys an item, which still counts.
  auto items = rt::parseMenu("&Copy|Cu&t|~&Paste|-|Sort{By &Name|~By &Date}|>>");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[2].text, "&Paste");
  EXPECT_TRUE(items[2].greyed);
  EXPECT_EQ(items[3].number, 4);
  EXPECT_EQ(items[3].text, "By &Name");
  EXPECT_EQ(items[3].path, "Sort");
  EXPECT_TRUE(items[4].greyed);
  EXPECT_EQ(items[5].text, ">>");
  EXPECT_EQ(items[5].number, 6);
}

TEST(Dialogs, PopupAnswers) {
  auto op = std::make_shared<ScriptedOperator>();
  // The four answers are used up in this order by the four popup calls below: by label, by number,
  // dismissed, and by the label of a greyed item.
  op->menu("Cut").menu(2).dismissMenu().menu("paste");
  rt::OperatorScope scope(op);
  EXPECT_EQ(rt::popup("&Copy|Cu&t|~&Paste"), 2);
  EXPECT_EQ(rt::popup(">>|<<"), 2);
  // A dismissed menu returns 0, which no item can have because numbering starts at 1.
  EXPECT_EQ(rt::popup(">>|<<"), 0);
  try {
    // Paste is found by its label but is greyed, so the script fails as a user could not choose it
    // either.
    rt::popup("&Copy|Cu&t|~&Paste");
    FAIL();
  } catch (const rt::ScriptFailure& e) {
    EXPECT_NE(std::string(e.what()).find("greyed"), std::string::npos) << e.what();
  }
}

TEST(Dialogs, FileFontColourCalendarAndPrinter) {
  auto op = std::make_shared<ScriptedOperator>();
  // Seven answers in the order the dialogs are opened below. The second date is null, which stands
  // for a cancelled calendar.
  op->chooseFile("/data/views.clx")
      .cancelFile()
      .font({{"name", "Liberation Sans"}, {"size", 10}})
      .color(0xFF00)
      .date("2020-03-15")
      .date(nullptr)
      .printer("Office Laser");
  rt::OperatorScope scope(op);

  // The name goes in as the starting file and comes out as the chosen one.
  std::string file = "start.clx";
  EXPECT_TRUE(rt::fileDialog("Select a Colvane Export File", file, "Colvane Export files (*.clx)|*.clx|All Files|*.*"));
  EXPECT_EQ(file, "/data/views.clx");
  EXPECT_FALSE(rt::fileDialog("Indicate an Export Filename", file, "", rt::filedlg::Save));
  EXPECT_EQ(file, "/data/views.clx");  // a cancelled dialog leaves the name alone

  // The script names just a font and a size; the remaining two values, 0 and 400, must survive
  // from the font passed in.
  rt::TextFont font{"Segoe UI", 9, 0, 400};
  EXPECT_TRUE(rt::chooseFont("Choose Font for Screen and Report", font, 20));
  EXPECT_EQ(font, (rt::TextFont{"Liberation Sans", 10, 0, 400}));

  long colour = 0;
  EXPECT_TRUE(rt::chooseColor("Colour", colour));
  EXPECT_EQ(colour, 0xFF00);

  // The calendar's date goes into its entry, which takes it at its Accepted.
  rt::Long d = 0;
  rt::Window w("Dates");
  rt::Control& entry = w.add(rt::ControlKind::Entry, "?Date");
  entry.picture = "@d2";
  entry.use = rt::ref(d);
  w.open();
  // True means a date was chosen, not that it is stored: d changes when the loop below hands out
  // the queued events.
  EXPECT_TRUE(rt::enterChosenDate(w, entry, "Select a Date"));
  while (w.eventsPending()) w.accept();
  EXPECT_EQ(d, 80066);  // 15 March 2020
  // The cancelled calendar returns false and queues no new value, leaving the earlier date in d.
  EXPECT_FALSE(rt::enterChosenDate(w, entry, "Select a Date"));
  EXPECT_EQ(d, 80066);
  w.close();

  std::string printer;
  EXPECT_TRUE(rt::printerDialog("Print", printer));
  EXPECT_EQ(printer, "Office Laser");

  // Cancelled dialogs are recorded too: two file dialogs, a font, a colour, two calendars and a
  // printer make seven.
  ASSERT_EQ(op->dialogs().size(), 7u);
  EXPECT_EQ(op->dialogs()[0].request.filter, "Colvane Export files (*.clx)|*.clx|All Files|*.*");
  EXPECT_EQ(op->dialogs()[1].request.flags, rt::filedlg::Save);
  // The request keeps the font as it was when the dialog opened, not the one chosen.
  EXPECT_EQ(op->dialogs()[2].request.font.name, "Segoe UI");
  op->finish();
}

TEST(Dialogs, DialogOfAnotherKindThanTheStepFails) {
  auto op = std::make_shared<ScriptedOperator>();
  // Queues a file answer, although the program is going to show a message.
  op->chooseFile("/tmp/x");
  rt::OperatorScope scope(op);
  try {
    rt::message("Please supply a report title.", "No Report Title", rt::icon::Exclamation);
    FAIL();
  } catch (const rt::ScriptFailure& e) {
    // Compared whole, because this text is what a script's writer has to work from: the step's
    // number, the step itself as JSON, and the dialog that came up instead with its caption and
    // buttons.
    EXPECT_STREQ(e.what(),
                 "step 1 {\"answer_file\":\"/tmp/x\"}: does not fit: the program shows message \"Please supply a "
                 "report title.\" (caption \"No Report Title\", buttons OK)");
  }
}

TEST(Dialogs, DateValues) {
  // Days are counted from 28 December 1800 as day 0, which makes 1 January 1801 day 4.
  EXPECT_EQ(rt::parseDateValue("1801-01-01"), 4);
  EXPECT_EQ(rt::parseDateValue(80066), 80066);
  // Text must be in year-month-day form. A JSON true is refused as well, not taken for day 1.
  EXPECT_FALSE(rt::parseDateValue("15/03/2020"));
  EXPECT_FALSE(rt::parseDateValue(true));
}

}  // namespace

namespace {

// Every place in the tree where a file dialog's answer or a dropped file's name is taken, and how the
// path reaches what it names: into an entry by enterChosenPath (the entry rule, and the width the entry
// keeps), through the check of the field or global it is kept in (pathFits: its width and the code page;
// each has its own test of a path too long for it), or whole (nothing of fixed width carries it).
struct ChosenPathSite {
  // Relative to the source root, with forward slashes, exactly as the walk below spells it.
  const char* file;
  int dialogs;  // fileDialog( calls
  int drops;    // lastDroppedFiles( calls
  // For the reader alone: the comparison uses the file and the two counts, so this text has to be
  // kept right by hand.
  const char* how;
};
// Rows may stand in any order, since both lists are sorted before they are compared. The counts
// are part of the match: a second dialog in a listed file fails the test just as a new file does.
constexpr ChosenPathSite kChosenPathSites[] = {
    {"kesm2/colvane/print/output_channels.cpp", 1, 0, "pathFits: PDFFILENAME"},
    {"kesm2/colvane/library/export_settings.cpp", 1, 0, "enterChosenPath: ?EXPORTFILENAME"},
    {"kesm2/colvane/library/get_logo_file.cpp", 1, 0, "enterChosenPath: ?PHOTOFILE"},
    {"kesm2/colvane/library/browse_colvane_exchange.cpp", 2, 0, "whole; PDFFILENAME only when it fits"},
    {"kesm2/colvane/library/import_views.cpp", 1, 0, "whole: the folder is opened as chosen"},
    {"kesm2/setup/tax/windows/import_zip_tax.cpp", 1, 0, "pathFits: JCL:NameFrom"},
    {"kesm2/setup/tax/windows/update_zip_tax_import.cpp", 1, 0, "enterChosenPath: ?JCL:NameFrom"},
    {"kesm2/cabinet/cabinet_window.cpp", 0, 1, "pathFits in attachFiles: IMG:FileName"},
    {"kesm2/setup/options/option_form.cpp", 1, 0, "enterChosenPath: the option's file entry"},
    {"kesm2/setup/options/select_logo_file.cpp", 1, 0, "pathFits: the form logo shown"},
    {"kesm2/setup/options/lien_waiver_setup.cpp", 1, 0, "enterChosenPath: the waiver's form file entry"},
    {"kesm2/setup/options/setup_options_cc.cpp", 1, 0, "pathFits: the ChargeItPro folder (250)"},
    {"kesm2/setup/options/setup_company.cpp", 2, 0, "enterChosenPath: ?SYS:AttachmentFolder and ?SYS:LogoFile"},
};

// Counts plain text, not parsed calls, so a mention in a comment or a string counts as well. The
// search resumes one character after each hit.
int occurrences(const std::string& text, const std::string& word) {
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(Dialogs, EveryPlaceThatTakesAChosenPathIsKnown) {
  const char* source = std::getenv("KESM2_SOURCE");
  // Has to come before the walk, which builds its paths from this pointer.
  if (!source) SUPPORT_MISSING("the source tree (KESM2_SOURCE, set by ctest)");
  std::vector<std::string> found;
  // The tests and platform/runtime are not among these trees, which keeps this file's own
  // fileDialog calls out of the count. A tree that does not exist makes the iterator throw.
  for (const char* tree : {"kesm2", "platform/modules", "platform/classlib", "platform/kits", "host"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(source) / tree)) {
      if (e.path().extension() != ".cpp") continue;
      std::ifstream in(e.path());
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const int dialogs = occurrences(text, "fileDialog("), drops = occurrences(text, "lastDroppedFiles(");
      if (dialogs == 0 && drops == 0) continue;
      const std::string rel = std::filesystem::relative(e.path(), source).string();
      // One line per file, such as "kesm2/cabinet/cabinet_window.cpp 0 1", the same shape the
      // known list is given below.
      found.push_back(rel + " " + std::to_string(dialogs) + " " + std::to_string(drops));
    }
  }
  // A directory walk comes in no fixed order, so the lines are sorted to be comparable.
  std::sort(found.begin(), found.end());
  std::vector<std::string> known;
  for (const ChosenPathSite& s : kChosenPathSites)
    known.push_back(std::string(s.file) + " " + std::to_string(s.dialogs) + " " + std::to_string(s.drops));
  std::sort(known.begin(), known.end());
  // A new place must keep the path whole or check it against its field's width, and be listed above.
  EXPECT_EQ(found, known);
}

TEST(Dialogs, APathLongerThanItsFieldIsRefusedWithItsWholeName) {
  // 3 + 260 + 4 = 267 characters, beyond the 250 allowed below.
  const std::string path = "/a/" + std::string(260, 'n') + ".pdf";
  auto op = std::make_shared<rt::ScriptedOperator>();
  // A single answer is queued for two calls: the path that fits must not open a dialog.
  op->answer("characters it can have here", 1);
  {
    rt::OperatorScope scope(op);
    // Exactly 250 characters still fit; the limit is inclusive.
    EXPECT_TRUE(rt::pathFits(path.substr(0, 250), 250, "Save"));
    EXPECT_FALSE(rt::pathFits(path, 250, "Save"));
  }
  op->finish();
  ASSERT_EQ(op->dialogs().size(), 1u);
  // The path appears uncut, so the user sees which file is meant, and the bars separate the
  // message's lines.
  EXPECT_EQ(op->dialogs()[0].request.text,
            "The file name is longer than the 250 characters it can have here:|" + path +
                "|Please choose a shorter name or folder.");
  EXPECT_EQ(op->dialogs()[0].request.caption, "Save");
}

// A chosen path kept outside any entry is kept whole: a character the code page lacks would name another file.
TEST(Dialogs, APathWithACharacterTheCodePageLacksIsRefused) {
  // Far shorter than 250, so that the character alone can be the cause of the refusal.
  const std::string path = "/tmp/x/Boss \xF0\x9F\x91\xB7";
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->answer("which cannot be kept here", 1);
  {
    rt::OperatorScope scope(op);
    // Accented letters pass when the code page has them, although UTF-8 spells each in two bytes.
    EXPECT_TRUE(rt::pathFits("/tmp/x/M\xC3\xBCller & S\xC3\xB8n", 250, "Select a Folder"));
    EXPECT_FALSE(rt::pathFits(path, 250, "Select a Folder"));
  }
  op->finish();
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.text,
            "The file name holds the character \xF0\x9F\x91\xB7, which cannot be kept here:|" + path +
                "|Please choose a file or folder whose name has only the characters of the Windows code page.");
  EXPECT_EQ(op->dialogs()[0].request.caption, "Select a Folder");
}

// A path chosen for an entry is the user's value: the entry rule refuses what typing it would (the entry
// selected, nothing stored), a path longer than the entry shows is refused whole, and one it keeps is
// stored at the entry's Accepted.
TEST(Dialogs, APathChosenForAnEntryPassesItsRule) {
  struct Case {
    std::string path;
    const char* said;  // a part of the message that refuses it; nullptr: kept
    // Tells which check refused the path: the entry rule uses its own title, the length check the
    // title of the dialog the path came from.
    const char* caption = "";
  };
  // The first path has 13 characters and would fit the picture, so its character is what refuses
  // it. The second has 35, too many for the picture although the variable has room for 250. The
  // third has 11 and is kept.
  const Case cases[] = {
      {"/tmp/x/Boss \xF0\x9F\x91\xB7", "cannot keep the character \xF0\x9F\x91\xB7", "Invalid Character"},
      {"/tmp/" + std::string(30, 'n'), "longer than the 20 characters", "Select a Folder"},  // the picture shows 20
      {"/tmp/M\xC3\xBCller", nullptr},
  };
  for (const Case& c : cases) {
    rt::Str<250> folder = "/old";
    rt::Window w{"Folders"};
    w.add(rt::ControlKind::Prompt, "?Folder:Prompt", "Folder");
    rt::Control& entry = w.add(rt::ControlKind::Entry, "?Folder");
    entry.picture = "@s20";
    entry.use = rt::ref(folder);
    auto op = std::make_shared<rt::ScriptedOperator>();
    // A path that is kept gets no answer queued, as it must not raise a message.
    if (c.said) op->answer(c.said, 1);
    rt::OperatorScope scope(op);
    rt::enterChosenPath(w, entry, c.path, "Select a Folder");
    int accepted = 0, selected = 0;
    // enterChosenPath leaves its work in the event queue, and the variable is written as these
    // events are handed out. Checking it before the queue is empty would find the old folder.
    while (w.eventsPending()) {
      // accept can come back without an event, which is why ev is tested before it is used.
      const auto ev = w.accept();
      if (ev && ev->is(rt::ev::Accepted) && ev->on("?Folder")) ++accepted;
      if (ev && ev->is(rt::ev::Selected) && ev->on("?Folder")) ++selected;
    }
    op->finish();
    if (!c.said) {
      EXPECT_EQ(accepted, 1) << c.path;
      EXPECT_EQ(folder.clip(), c.path);
      EXPECT_TRUE(op->dialogs().empty()) << c.path;
      continue;
    }
    // A refused path changes nothing: the old folder stays and no Accepted reaches the program, so
    // code hanging on that event does not run with a bad path.
    EXPECT_EQ(folder.clip(), "/old") << c.path;
    EXPECT_EQ(accepted, 0) << c.path;
    ASSERT_EQ(op->dialogs().size(), 1u) << c.path;
    EXPECT_EQ(op->dialogs()[0].request.caption, c.caption) << c.path;
  }
}
