// The dictionaries and the 113 estimating categories with their cost codes.
#include "kesm2/setup/structure/dictionary_links.h"

#include <array>

namespace kesm2 {

namespace {

// A dictionary's position here is the number linkedCostCode takes, so reordering the rows means
// changing its switch too. The number in each row equals the length of the codes given for that
// position: 5 as in "09501", 6 as in "099800", 3 as in "ACT".
constexpr std::array<CostCodeDictionary, 3> kCostCodeDictionaries{{
    {"Standard CSI Cost Codes", "JCCode (Standard CSI).tpl", 5, true},
    {"Expanded CSI Cost Codes", "JCCode (Extended CSI).tpl", 6, true},
    {"Xactimate Codes", "JCCode (Xactware).tpl", 3, false},
}};

// Category, expanded CSI code, standard CSI code.
constexpr std::array<XactimateLink, 113> kXactimateLinks{{
    {"ACC", "", ""},
    {"ACT", "099800", "09501"},
    {"AMA", "", ""},
    {"ANT", "", ""},
    {"APM", "260000", "06300"},
    {"APP", "260000", "06300"},
    {"APS", "260000", "06300"},
    {"ARC", "", ""},
    {"AWN", "100731", ""},
    {"BSC", "", ""},
    {"CAB", "066412", "06411"},
    {"CAP", "", ""},
    {"CAS", "", ""},
    {"CCE", "", ""},
    {"CDC", "", ""},
    {"CEL", "", ""},
    {"CGN", "", ""},
    {"CHF", "", ""},
    {"CLC", "", ""},
    {"CLH", "", ""},
    {"CLM", "", ""},
    {"CLN", "", ""},
    {"CMP", "", ""},
    {"CNC", "033000", "03000"},
    {"CON", "", ""},
    {"CPS", "", ""},
    {"CUP", "", ""},
    {"CWH", "", ""},
    {"DMO", "022410", "02000"},
    {"DOR", "088100", "08000"},
    {"DRY", "099200", "09150"},
    {"ELC", "", ""},
    {"ELE", "260000", "16000"},
    {"ELS", "260000", "16000"},
    {"EQA", "", ""},
    {"EQC", "", ""},
    {"EQU", "", ""},
    {"EXC", "311230", "02222"},
    {"FCC", "099680", "09681"},
    {"FCR", "099650", "09665"},
    {"FCS", "099634", "09401"},
    {"FCT", "099300", "09401"},
    {"FCV", "099600", "09665"},
    {"FCW", "099640", "09591"},
    {"FEE", "011410", "01005"},
    {"FEN", "322310", "02711"},
    {"FNC", "066200", "06221"},
    {"FNH", "088700", "08711"},
    {"FPL", "100300", ""},
    {"FPS", "100440", "15500"},
    {"FRM", "066011", "06101"},
    {"FRN", "122500", ""},
    {"FRP", "077810", ""},
    {"GLS", "088810", "08801"},
    {"GUN", "", ""},
    {"HDF", "", ""},
    {"HLT", "", ""},
    {"HOB", "", ""},
    {"HSW", "", ""},
    {"HVC", "230000", "15600"},
    {"INF", "", ""},
    {"INM", "233070", "15180"},
    {"INS", "077210", "07211"},
    {"JWL", "", ""},
    {"LAB", "", ""},
    {"LGP", "", ""},
    {"LIN", "", ""},
    {"LIT", "266500", "16930"},
    {"LND", "322000", "02801"},
    {"MAS", "044000", "04000"},
    {"MBL", "066611", "04422"},
    {"MPR", "077000", "07000"},
    {"MSD", "", ""},
    {"MSK", "", ""},
    {"MTL", "055000", "05000"},
    {"MUS", "", ""},
    {"OBS", "", ""},
    {"OFS", "", ""},
    {"ORI", "055700", "05700"},
    {"PER", "", ""},
    {"PET", "", ""},
    {"PLA", "099250", "09101"},
    {"PLM", "222000", "15400"},
    {"PNL", "066420", "06420"},
    {"PNT", "099910", "09901"},
    {"POL", "133170", ""},
    {"RFG", "070000", "07000"},
    {"SCF", "", "01603"},
    {"SDG", "077460", "07411"},
    {"SFG", "077714", "07631"},
    {"SPE", "100000", "10000"},
    {"SPG", "", ""},
    {"SPR", "322840", "02751"},
    {"STJ", "055200", "05200"},
    {"STL", "055120", "05120"},
    {"STR", "066430", "06431"},
    {"STU", "099260", "09180"},
    {"TBA", "", ""},
    {"TIL", "099300", "04240"},
    {"TMB", "066130", "06101"},
    {"TMP", "", ""},
    {"TOL", "", ""},
    {"TOY", "", ""},
    {"WDA", "088510", "08520"},
    {"WDP", "088137", "08000"},
    {"WDR", "088810", "08000"},
    {"WDS", "088600", "08000"},
    {"WDT", "122200", "08000"},
    {"WDV", "088531", "08000"},
    {"WDW", "088520", "08611"},
    {"WPR", "099720", "09951"},
    {"WTR", "", ""},
    {"XST", "", ""},
}};

}  // namespace

// The span looks into constant data that lives as long as the program, so callers may keep it.
std::span<const CostCodeDictionary> costCodeDictionaries() { return kCostCodeDictionaries; }

// The rows are in alphabetical order of category and each category occurs once. The codes do not
// lead back to a category: "260000" stands at APM, APP, APS, ELE and ELS. The array's size is
// fixed at 113, so a row added without raising it fails to compile, while a row removed without
// lowering it leaves an empty one at the end.
std::span<const XactimateLink> xactimateLinks() { return kXactimateLinks; }

// For the row ACT, dictionary 0 gives "09501", 1 gives "099800" and 2 gives "ACT". The table holds
// the expanded code before the standard one, the reverse of the dictionary numbers, so the members
// are picked by name and not by position.
std::string_view linkedCostCode(const XactimateLink& link, int dictionary) {
  switch (dictionary) {
    // A blank result means the category has no code in that dictionary, and the two can differ:
    // AWN has only an expanded code, SCF only a standard one, ACC neither. Callers have to expect
    // the blank.
    case 0: return link.standardCode;
    case 1: return link.expandedCode;
    // Takes dictionary 2, whose codes are the categories themselves, but also every number outside
    // 0 to 2, so a wrong number gives a category and no error.
    default: return link.category;
  }
}

}  // namespace kesm2
