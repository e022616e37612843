// The dictionary page's repaint against plain blits of the same three areas
// in the same run: a 4-megapixel source picture, its binarised view and a
// 560-pixel matrix preview, each repainted as an expose does, against three
// windows of the same sizes whose paint only blits a bitmap (goal <= 2).
#include <unistd.h>
#include <wx/dcclient.h>

#include <cstdio>
#include <memory>
#include <vector>
#include <filesystem>
#include <random>
#include <string>

#include "base/globals.h"
#include "frame_bench.h"
#include "imageassist/dicteditdlg.h"
#include "imagecore/bitmapfile.h"
#include "median_time.h"
#include "ui_pump.h"

namespace {

// Each view painted again and finished, as an expose makes them.
void Repaint(std::initializer_list<wxWindow*> views) {
  for (wxWindow* v : views) v->Refresh(false);
  for (wxWindow* v : views) v->Update();
}

}  // namespace

int main(int argc, char** argv) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qk-bench-page-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 1;
  const std::filesystem::path folder = tmpl;
  return qk::bench::RunOnFrame(argc, argv, "page", wxSize(1200, 400), [&](wxFrame* frame) {
    g_ideFolder = wxString::FromUTF8(folder.string());
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    // A dictionary whose first entry previews 560 pixels wide.
    std::string matrix;
    for (int i = 0; i < 193; ++i) matrix += "F0A5"[i % 4];
    {
      FILE* f = std::fopen((folder / "qksoft.txt").c_str(), "wb");
      std::fprintf(f, "%s$w$0.0.9$11\r\n", matrix.c_str());
      std::fclose(f);
    }
    qk::image::RgbPicture photo = qk::image::RgbPicture::Filled(2304, 1728, 0);
    std::mt19937 rng(3);
    for (uint8_t& b : photo.rgb) b = static_cast<uint8_t>(rng());
    qk::image::BitmapInfoHeader header;
    qk::image::MakeBitmapInfo24(photo, header);
    const std::string picture = (folder / "photo.bmp").string();
    qk::image::WriteBitmapFile(header, picture, photo);

    auto* page = new CDictEditDlg(frame, wxPoint(0, 0), frame->GetClientSize());
    page->LoadPicture(wxString::FromUTF8(picture));
    wxWindow* source = page->Control(1163);
    wxWindow* binarised = page->Control(1164);
    wxWindow* matrixView = page->Control(1165);
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    qk::bench::PumpUntil([&] { return std::chrono::steady_clock::now() > settled; });
    // The baseline: three plain windows of the views' sizes whose paint
    // blits a bitmap of their size as it is, repainted the same way.
    std::vector<std::unique_ptr<wxBitmap>> bitmaps;
    std::vector<wxWindow*> plain;
    // Beside the page's frame, so that neither covers the other.
    frame->Move(0, 0);
    auto* other = new wxFrame(nullptr, wxID_ANY, "plain", wxPoint(0, 450), frame->GetSize());
    for (wxWindow* v : {source, binarised, matrixView}) {
      wxImage grey(v->GetClientSize());
      for (int i = 0; i < grey.GetWidth() * grey.GetHeight() * 3; ++i) grey.GetData()[i] = static_cast<unsigned char>(i);
      bitmaps.push_back(std::make_unique<wxBitmap>(grey));
      auto* w = new wxWindow(other, wxID_ANY, v->GetPosition(), v->GetSize(), wxBORDER_NONE);
      w->SetBackgroundStyle(wxBG_STYLE_PAINT);
      const wxBitmap* bitmap = bitmaps.back().get();
      w->Bind(wxEVT_PAINT, [w, bitmap](wxPaintEvent&) {
        wxPaintDC dc(w);
        dc.DrawBitmap(*bitmap, 0, 0);
      });
      plain.push_back(w);
    }
    other->Show();
    const auto again = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    qk::bench::PumpUntil([&] { return std::chrono::steady_clock::now() > again; });
    const auto [pageMs, blitMs] = qk::bench::MedianPairMs([&] { Repaint({source, binarised, matrixView}); },
                                                          [&] { Repaint({plain[0], plain[1], plain[2]}); });
    std::printf("dictionary page repaint (source %dx%d of 2304x1728, binarised, preview %d px): blits %.3f ms, "
                "page %.3f ms (%.2fx, goal <= 2)\n",
                source->GetClientSize().x, source->GetClientSize().y, page->previewWidth(), blitMs, pageMs,
                pageMs / blitMs);
    other->Destroy();
    std::filesystem::remove_all(folder);
    return 0;
  });
}
