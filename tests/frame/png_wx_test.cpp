// The completion pictures decode to the same pixels as the toolkit's own PNG
// reader gives.
#include <wx/image.h>
#include <wx/mstream.h>

#include "gui_test.h"
#include "imaging/pngdecoder.h"

TEST(CompletionImages, SamePixelsAsTheToolkitsReader) {
  for (int id : kCompletionIconResources) {
    const std::vector<uint8_t>* bytes = FindPngResource(id);
    ASSERT_NE(bytes, nullptr);
    wxMemoryInputStream in(bytes->data(), bytes->size());
    wxImage image(in, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk()) << id;
    ASSERT_TRUE(image.HasAlpha()) << id;
    std::vector<uint8_t> pixels;
    unsigned w, h;
    ASSERT_EQ(DecodePng(pixels, w, h, bytes->data(), bytes->size()), 0u);
    ASSERT_EQ(w, static_cast<unsigned>(image.GetWidth()));
    ASSERT_EQ(h, static_cast<unsigned>(image.GetHeight()));
    for (unsigned y = 0; y < h; ++y)
      for (unsigned x = 0; x < w; ++x) {
        const uint8_t* p = &pixels[(y * w + x) * 4];
        ASSERT_EQ(p[0], image.GetRed(x, y)) << id << " " << x << "," << y;
        ASSERT_EQ(p[1], image.GetGreen(x, y));
        ASSERT_EQ(p[2], image.GetBlue(x, y));
        ASSERT_EQ(p[3], image.GetAlpha(x, y));
      }
  }
}
