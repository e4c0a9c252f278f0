// A display picture taken apart: the parsed form that FORMAT and DEFORMAT share (picture.h).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace rt::detail {

struct NumberPicture {
  std::string leadCurrency;   // "$", a ~text~ body, or ""
  bool currencyBeforeSign = true;
  char leadSign = 0;          // '-', '(' or 0
  char trailSign = 0;         // '-', ')' or 0
  char fill = 0;              // '0', '_', '*' or 0
  int size = 0;
  char grouping = ',';        // ',', '.', ' ' or 0 for none
  char decimalPoint = '.';    // '.', ',' or 0 (implied: no separator shown)
  int places = 0;
  std::string trailCurrency;
  bool blankZero = false;
};

struct DatePicture {
  int format = 0;             // 1..18
  bool zeroFill = false;      // @D0n
  char separator = 0;         // replacement for '/', or 0 for the format's own
  bool blankZero = false;
};

struct TimePicture {
  int format = 0;             // 1..8
  bool zeroFill = false;
  char separator = 0;
  bool blankZero = false;
};

struct PatternPicture {
  std::string body;           // between "@P" and the closing "P"
  bool blankZero = false;
};

struct ScientificPicture {
  int size = 0;
  int places = 0;
  bool blankZero = false;
};

struct ParsedPicture {
  char kind = 0;  // 'S', 'N', 'D', 'T', 'P', 'E'
  int width = 0;  // @S width
  NumberPicture number;
  DatePicture date;
  TimePicture time;
  PatternPicture pattern;
  ScientificPicture scientific;
};

// nullopt when the picture is malformed.
std::optional<ParsedPicture> parsePicture(std::string_view picture);


}  // namespace rt::detail
