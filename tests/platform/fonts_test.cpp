// The Chinese family the desktop puts in place of a Windows face (the fonts
// that scripts/install-deps.sh installs are there on every machine that
// builds QK).
#include "platform/fonts.h"

#include <gtest/gtest.h>

TEST(CjkFontSubstitute, ChineseFacesGetAChineseFamilyLatinOnesNone) {
  const std::string song = qk::CjkFontSubstitute("新宋体");
  EXPECT_FALSE(song.empty());
  EXPECT_EQ(qk::CjkFontSubstitute("宋体").empty(), false);
  // Whatever the locale, an unknown Latin name gets no Chinese family, and
  // neither does an empty one.
  EXPECT_EQ(qk::CjkFontSubstitute("NoSuchFaceAnywhere"), "");
  EXPECT_EQ(qk::CjkFontSubstitute(""), "");
  // An installed Chinese family stands for itself.
  EXPECT_EQ(qk::CjkFontSubstitute("WenQuanYi Micro Hei"), "WenQuanYi Micro Hei");
}
