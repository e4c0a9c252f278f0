// The display picture of a column and the choices it is made of: read out of the picture when the
// attributes window opens and written back into one when it is accepted.
#pragma once
#include <string>
#include <string_view>

namespace kesm2 {

struct PictureChoices {
  char fieldType = ' ';     // 'T' text, 'N' numeric, 'D' date, ' ' another kind
  int decimalPlaces = 0;    // 0 to 9
  bool percentSign = false, dollarSign = false, commas = false, blankIfZero = false;
  int dateFormat = 0;       // the n of @Dn
};

// The date formats offered, in list order, with their picture numbers.
struct DateFormat {
  std::string_view mockup;
  int number;
};
inline constexpr DateFormat kDateFormats[] = {{"MM/DD/YY", 1},   {"MM/DD/YYYY", 2}, {"Mmmmmmmmm DD, YYYY", 4}, {"DD/MM/YY", 5},
                                              {"DD/MM/YYYY", 6}, {"YY/MM/DD", 9},   {"YYYY/MM/DD", 10}};
// The mockup of a picture number ("" when none), and the number of a mockup (0 when none).
std::string_view DateMockup(int number);
int DateFormatNumber(std::string_view mockup);

PictureChoices ReadPictureChoices(std::string_view userPicture);
// The picture the choices make, by the kind letter of `userPicture` (its second character), given the
// column's catalogue picture: "@D2B", "@N$-_14.2~%~B", "@s100". The result may pass 12 characters; the
// window refuses it then, as a column's picture holds 12.
std::string BuildUserPicture(const PictureChoices& choices, std::string_view catalogPicture, std::string_view userPicture);
inline constexpr std::size_t kUserPictureWidth = 12;
inline constexpr std::string_view kPictureTooLongCaption = "Picture Too Long";

}  // namespace kesm2
