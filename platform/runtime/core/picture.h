// FORMAT and DEFORMAT: the runtime's display pictures for strings (@S), numbers (@N), dates (@D), times (@T),
// patterns (@P..P) and scientific notation (@E). Pictures are case-insensitive and blanks around them do not
// count (a picture read from a fixed-width field keeps its padding). A malformed picture formats as "" and
// deformats as "0"; a value too wide for its picture formats as '#' over the picture's width.
//
// @Sn        the text cut or padded with blanks to n characters.
// @N         [currency] [sign] [fill] size [grouping] [places] [sign] [currency] [B]
//              currency  '$' or ~text~; before the number it floats next to the digits unless there is a fill,
//                        then it stays in the left-most position; after the number it ends the text.
//              sign      '-' before the size: leading minus; '-' after: trailing minus (a blank when positive);
//                        '(' ... ')': parentheses (a blank in place of ')' when positive). Without a sign a
//                        negative value still shows a leading minus: a sign is never dropped.
//              fill      '0' leading zeros, '_' leading blanks (both drop the comma grouping), '*' asterisks.
//              size      the whole width, every character included; the text is right-justified in it.
//              grouping  '.' periods, '_' blanks; commas when none is given.
//              places    '.' or '`' / '\'' (decimal comma, periods then group) or 'v' (no separator shown) and
//                        the number of decimals; the value is rounded half away from zero.
//              B         blank (size blanks) when the rounded value is zero.
// @Dn        dates, n from 1 to 18 (@D0n fills the leading day or month with a zero), then an optional
//            separator ('.' '`' '-' '_' for period, comma, hyphen, blank; '/' otherwise) and B (blank for 0).
//              1 mm/dd/yy   2 mm/dd/yyyy   3 MMM dd,yyyy   4 Month d, yyyy   5 dd/mm/yy   6 dd/mm/yyyy
//              7 dd MMM yy  8 dd MMM yyyy  9 yy/mm/dd      10 yyyy/mm/dd     11 yymmdd    12 yyyymmdd
//              13 mm/yy     14 mm/yyyy     15 yy/mm        16 yyyy/mm        17 m/d/yyyy (short date)
//              18 Weekday, Month d, yyyy (long date). The leading month or day is blank-filled to two places.
// @Tn        times, n from 1 to 8 (@T0n zero-fills the hour), separator as for dates, B for blank:
//              1 hh:mm  2 hhmm  3 hh:mmAM  4 hh:mm:ss  5 hhmmss  6 hh:mm:ssAM  7 h:mm AM  8 h:mm:ss AM.
//            A time of 0 (no time) shows as midnight unless B is given.
// @P...P     '#' a digit, '<' a digit left blank while only zeros precede it, any other character itself;
//            an optional B after the closing P blanks a zero.
// @Esize[.places][B]  d.ddde+nnn, right-justified in size.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"

namespace rt {

std::string format(const Decimal& value, std::string_view picture);
std::string format(long long value, std::string_view picture);
// A REAL value: taken to 15 significant digits first (Decimal::fromDouble).
std::string formatReal(double value, std::string_view picture);
// The value given as text: @S formats the text itself; any other picture reads the text as a number first
// (text that is not a number reads as 0).
std::string formatText(std::string_view value, std::string_view picture);

// A day as its @D picture lays it out but with its year in four digits: the text a user types for that day,
// which DEFORMAT reads back as the same day in any century (its day number typed alone could spell
// another date). "" for any other picture.
std::string formatWholeYear(long long day, std::string_view picture);
// A day as digits typed alone under its @D picture, in the picture's order: two digits for the month and the
// day, two for the year ("031520") or four (wholeYear: "03152020"). "" where the picture reads no digits
// alone (it names the month), and for any other picture.
std::string formatDigits(long long day, std::string_view picture, bool wholeYear);

// DEFORMAT: the value shown by `text` under `picture`, as text: a plain number for @N, @P and @E (no grouping,
// no currency; "-" for a negative), the day number for @D, the time number for @T, the text itself for @S.
// Text that is not a value of the picture, and blank text, give "0". With an empty picture every formatting
// character ('$', ',', blanks, parentheses, a trailing '-') is taken away.
std::string deformat(std::string_view text, std::string_view picture);
// As deformat, but nullopt when the text is not a value of the picture (blank text included).
std::optional<std::string> tryDeformat(std::string_view text, std::string_view picture);

// The value an @N or @D picture shows of `value`: what DEFORMAT reads back from the text FORMAT makes of
// it, without making the text (a number rounded to the picture's places; a day as far as the picture
// shows it, the first of the month where it shows no day, a two-digit year in the century window).
// nullopt where that text is no value of the picture (too wide for it, blank) and for every other kind.
std::optional<Decimal> shownValue(const Decimal& value, std::string_view picture);

// The decimal places an @N picture shows its number in (FORMAT rounds to them); nullopt for any other
// kind and for a malformed picture.
std::optional<int> numberPlaces(std::string_view picture);

// Whether the picture is one of the forms above.
bool validPicture(std::string_view picture);
// The picture's kind: 'S', 'N', 'D', 'T', 'P', 'E', or 0 when malformed.
char pictureKind(std::string_view picture);

}  // namespace rt
