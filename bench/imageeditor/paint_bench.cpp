// The picture editor's view painted on a display: a 1080 x 2400 picture (a
// phone's screen) at factor 14, scrolled into its middle, against the same
// picture at factor 1 in the same run (goal <= 1.5: only the visible part is
// enlarged). Each paint is a full expose of the view, composed and blitted.
// Also prints the composition alone, without the blit.
// Run under Xvfb: build-bench/bench/imageeditor/bench_imageeditor_paint
#include <unistd.h>
#include <wx/event.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "../common/frame_bench.h"
#include "../common/median_time.h"
#include "../common/ratio_report.h"
#include "../common/ui_pump.h"
#include "base/globals.h"
#include "imageassist/editimagedlg.h"
#include "imagecore/bitmapfile.h"

using qk::image::RgbPicture;

int main(int argc, char** argv) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qk-bench-editor-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 1;
  const std::filesystem::path folder = tmpl;
  return qk::bench::RunOnFrame(argc, argv, "editor", wxSize(1000, 640), [&](wxFrame* frame) {
    g_settingsPath = wxString::FromUTF8((folder / "MainSettings.ini").string());
    RgbPicture phone = RgbPicture::Filled(1080, 2400, 0);
    for (int y = 0; y < phone.height; ++y)
      for (int x = 0; x < phone.width; ++x) phone.SetPixel(x, y, static_cast<uint32_t>(x * 2654435761u ^ y * 40503u) & 0xFFFFFF);
    qk::image::BitmapInfoHeader header;
    qk::image::MakeBitmapInfo24(phone, header);
    const std::string path = (folder / "phone.bmp").string();
    qk::image::WriteBitmapFile(header, path, phone);

    auto* page = new CEditImageDlg(frame, wxPoint(0, 0), frame->GetClientSize());
    page->LoadPicture(wxString::FromUTF8(path));
    wxWindow* view = page->Control(CEditImageDlg::kArea);
    const auto settle = [] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
      qk::bench::PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    };
    settle();
    const auto paint = [view] {
      view->Refresh(false);
      view->Update();
    };
    const double factor1 = qk::bench::MedianMs(paint, 31);
    for (int i = 0; i < 7; ++i) page->ZoomIn();
    const qk::image::PictureEditCore& core = page->core();
    // Into the middle of the picture, as dragging the thumbs does.
    for (const auto& [id, pos] : {std::pair{int{CEditImageDlg::kHScroll}, core.HMax() / 2},
                                  std::pair{int{CEditImageDlg::kVScroll}, core.VMax() / 2}}) {
      wxWindow* bar = page->Control(id);
      wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, id, pos);
      track.SetEventObject(bar);
      bar->GetEventHandler()->ProcessEvent(track);
    }
    settle();
    const double factor14 = qk::bench::MedianMs(paint, 31);
    RgbPicture area;
    const RgbPicture phase = RgbPicture::Filled(8, 8, 0);
    const double compose14 = qk::bench::MedianMs([&] { core.ComposeView(phase, 1, -1, -1, &area); }, 31);
    page->ZoomReset();
    const double compose1 = qk::bench::MedianMs([&] { core.ComposeView(phase, 1, -1, -1, &area); }, 31);
    std::printf("view %dx%d of a 1080x2400 picture\n", core.AreaWidth(), core.AreaHeight());
    const bool ok = qk::bench::ReportRatio("paint at factor 14", factor14, "paint at factor 1", factor1, 1.5);
    std::printf("composition alone: factor 14 %.3f ms, factor 1 %.3f ms\n", compose14, compose1);
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
  });
}
