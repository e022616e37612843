// A font brought to a pixel height has the point size the toolkit's own
// search (wxFont::SetPixelSize) settles on, for faces that are installed and
// faces that are not, plain and bold, across the heights the windows use.
#include <wx/font.h>
#include <wx/settings.h>

#include "frame/defaultfont.h"
#include "gui_test.h"

TEST(PixelHeightFont, SameSizeAsTheToolkitsSearch) {
  struct Face {
    wxFont font;
    const char* what;
  };
  const Face faces[] = {
      {wxFont(wxFontInfo().FaceName("新宋体").Weight(wxFONTWEIGHT_NORMAL)), "新宋体 (missing here)"},
      {wxFont(wxFontInfo(7).FaceName("新宋体").Weight(wxFONTWEIGHT_NORMAL)), "新宋体 from 7 pt (the default font)"},
      {wxFont(wxFontInfo().FaceName("宋体")), "宋体"},
      {wxFont(wxFontInfo().Bold()), "default bold"},
      {wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), "GUI font"},
      {wxFont(wxFontInfo(40).Family(wxFONTFAMILY_TELETYPE)), "monospace from 40 pt"},
      {wxFont(wxFontInfo(3)), "default from 3 pt"},
  };
  for (const Face& face : faces)
    for (int height : {6, 9, 12, 14, 18, 20, 25, 32, 48}) {
      wxFont expected = face.font;
      expected.SetPixelSize(wxSize(0, height));
      const wxFont got = PixelHeightFont(face.font, height);
      EXPECT_EQ(got.GetPointSize(), expected.GetPointSize()) << face.what << " at " << height << " px";
      EXPECT_EQ(got.GetFaceName(), expected.GetFaceName()) << face.what;
      EXPECT_EQ(got.GetWeight(), expected.GetWeight()) << face.what;
    }
}

TEST(PixelHeightFont, LeavesAnInvalidFontOrHeightAlone) {
  EXPECT_FALSE(PixelHeightFont(wxFont(), 12).IsOk());
  const wxFont font(wxFontInfo(10));
  EXPECT_EQ(PixelHeightFont(font, 0).GetPointSize(), 10);
}
