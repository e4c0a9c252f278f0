// The settings object: values and window placements under a procedure name, and what Kill leaves.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/classlib/window/iniclass.h"
#include "platform/runtime/window/window.h"
#include "tests/support/temp_dir.h"

namespace {

// Follows one settings object through its life: before Init, in use, and after Kill, then reads
// the same file through a second object.
TEST(INIClass, KeepsValuesAndPlacementsUntilKilled) {
  const support::TempDir temp("iniclass");
  const std::string& dir = temp.path();
  abc::INIClass ini;
  // Without Init a fetch falls back to the caller's default and an update reports false.
  EXPECT_EQ(ini.Fetch("Section", "Key", "before init"), "before init");
  EXPECT_FALSE(ini.Update("Section", "Key", "lost"));
  ini.Init(dir + "/kesm2.INI");
  EXPECT_TRUE(ini.Update("Marrowell Kestrin", "IconSet", "2"));
  EXPECT_EQ(ini.Fetch("Marrowell Kestrin", "IconSet", "1"), "2");
  EXPECT_EQ(ini.Fetch("Marrowell Kestrin", "Missing", "1"), "1");
  EXPECT_EQ(ini.TryFetch("Marrowell Kestrin", "Missing"), "");

  rt::Window w("Placed");
  w.pos = rt::Rect{12, 34, 560, 780};
  EXPECT_TRUE(ini.Update("BrowseColvane", w));
  rt::Window again("Placed");
  EXPECT_TRUE(ini.Fetch("BrowseColvane", again));
  EXPECT_EQ(again.pos.x, 12);
  EXPECT_EQ(again.pos.height, 780);
  // A procedure name with no saved placement answers false and leaves the window's position at its
  // initial 0.
  rt::Window other("Other");
  EXPECT_FALSE(ini.Fetch("NeverSaved", other));
  EXPECT_EQ(other.pos.x, 0);

  ini.Kill();
  // The default "1" differs from the stored "2", so getting "1" shows that the killed object no
  // longer reads the file.
  EXPECT_EQ(ini.Fetch("Marrowell Kestrin", "IconSet", "1"), "1");
  EXPECT_FALSE(ini.Update("Marrowell Kestrin", "IconSet", "3"));
  EXPECT_FALSE(ini.Fetch("BrowseColvane", other));
  abc::INIClass reader;
  reader.Init(dir + "/kesm2.INI");
  // No default is passed, so "2" can only come from the file.
  EXPECT_EQ(reader.Fetch("Marrowell Kestrin", "IconSet"), "2");  // the value written before Kill stays
}

}  // namespace
