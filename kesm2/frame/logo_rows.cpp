// Logo rows of IMAGES: the lookup by key, the priming of a new row, the size of a logo picture.
#include "kesm2/frame/logo_rows.h"

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/images.h"
#include "platform/kits/metafile/image_dib.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

using kesdata::IMG;

void setLogoKey(const LogoKey& key) {
  IMG.Type = key.type;
  IMG.Caption = "";
  if (key.byText) IMG.StringID = key.textId;
  else IMG.NumericID = key.numericId;
}

}  // namespace

LogoLookup lookUpLogoRow(const LogoKey& key) {
  rt::CLEAR(kesdata::IMAGES_DECL);
  setLogoKey(key);
  rt::GET(key.byText ? kesdata::IMG_Key::KeyTypeStringID : kesdata::IMG_Key::KeyTypeNumericID);
  if (rt::ErrorCode() == 0) return LogoLookup::Found;
  if (rt::ErrorCode() != rt::kRecordNotFound) return LogoLookup::Failed;
  // The buffer keeps the key whatever the failed read left in it.
  rt::CLEAR(kesdata::IMAGES_DECL);
  setLogoKey(key);
  return LogoLookup::Missing;
}

bool primeLogoRow(const LogoKey& key, std::string_view fileName) {
  rt::CLEAR(kesdata::IMAGES_DECL);
  rt::AUTOINC(kesdata::IMAGES_DECL);
  if (rt::ErrorCode() != 0) return false;
  setLogoKey(key);
  IMG.FileName = fileName;
  const std::string file(rt::clipView(fileName));
  const long date = file.empty() ? 0 : kesdata::GETFILEDATE(file);
  const long time = file.empty() ? 0 : kesdata::GETFILETIME(file);
  IMG.FileDate = static_cast<rt::Date>(date ? date : rt::today());
  IMG.FileTime = static_cast<rt::Time>(time ? time : rt::clock());
  return true;
}

std::optional<std::pair<int, int>> logoPictureSize(const std::string& path) {
  int width = 0, height = 0;
  std::string error;
  if (!kits::wmf::readPictureSize(path, width, height, error)) return std::nullopt;
  return std::pair{width, height};
}

}  // namespace kesm2
