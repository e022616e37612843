// Timed runs of the editor's tip windows (plain program; run under xvfb-run -a):
//   show:  the variable tip shown after its delay (placed, shaped, painted),
//          against a bare popup of the same size shown and painted with the
//          same text (goal: within 2 times);
//   relay: a mouse move over a code view's editor in the main frame, relayed
//          to the variable tip with nothing registered, against the same
//          move over an editor outside the frame (goal: within 1.2 times).
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/init.h>
#include <wx/popupwin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/settings.h"
#include "../common/code_view_bench.h"
#include "editor/codedoc.h"
#include "editor/scintilla_wnd.h"
#include "frame/childframe.h"
#include "frame/infotip.h"
#include "frame/mainframe.h"

namespace {

using qk::bench::Clock;
using qk::bench::Median;

double Micro(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

void Pump() {
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessPendingEvents();
}

class BarePopup : public wxPopupWindow {
 public:
  BarePopup(wxWindow* parent, const wxFont& font, const wxString& text) : wxPopupWindow(parent), font_(font), text_(text) {
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      dc.SetBrush(wxBrush(wxColour(251, 237, 187)));
      dc.DrawRectangle(GetClientSize());
      dc.SetFont(font_);
      dc.DrawText(text_, 6, 5);
    });
  }

 private:
  wxFont font_;
  wxString text_;
};

CQKView* OpenView(wxDocTemplate* tmpl, const std::filesystem::path& p) {
  wxDocument* doc = tmpl->CreateDocument(wxString::FromUTF8(p.string()), wxDOC_SILENT);
  if (doc) doc->OnOpenDocument(wxString::FromUTF8(p.string()));
  Pump();
  auto* code = dynamic_cast<CQKDoc*>(doc);
  return code ? code->GetCodeView() : nullptr;
}

// Median microseconds of `n` moves over the editor, each handled with what it queues.
double Moves(CScintillaWnd* e, int n) {
  std::vector<double> times;
  for (int i = 0; i < n; ++i) {
    wxMouseEvent ev(wxEVT_MOTION);
    ev.SetEventObject(e);
    ev.m_x = 50 + i % 200;
    ev.m_y = 40 + i % 7;
    const auto t0 = Clock::now();
    e->GetEventHandler()->ProcessEvent(ev);
    Pump();
    times.push_back(Micro(t0, Clock::now()));
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  if (!qk::bench::StartToolkit(argc, argv)) return 1;
  const auto dir = std::filesystem::temp_directory_path() / "qk_tips_bench";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Main.q") << "var a = 5\nSay(a)\n";
  std::ofstream(dir / "Other.q") << "var a = 5\nSay(a)\n";

  auto* manager = new wxDocManager;
  auto* tmpl = qk::bench::MakeCodeTemplate(manager);
  auto* frame = new CMainFrame(manager, "QK");
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  Pump();

  // show
  const wxString text = "counter = 12345, name = \"QK\"";
  CXInfoTipDebug* tip = frame->GetInfoTipDebug();
  std::vector<double> tipTimes, bareTimes;
  for (int i = 0; i < 200; ++i) {
    tip->Show(text, wxPoint(300 + i % 5, 300));
    const auto t0 = Clock::now();
    tip->OnTipTimer(CXInfoTipBase::kShowTimer);
    tip->Update();
    tipTimes.push_back(Micro(t0, Clock::now()));
    tip->Hide();
    Pump();
  }
  const wxSize size = DebugTipWindowRect(wxPoint(300, 300), tip->MeasureText(text), wxGetDisplaySize()).GetSize();
  auto* bare = new BarePopup(frame, tip->GetTipFont(), text);
  for (int i = 0; i < 200; ++i) {
    const auto t0 = Clock::now();
    bare->SetSize(wxRect(wxPoint(300 + i % 5, 310), size));
    bare->Show(true);
    bare->Update();
    bareTimes.push_back(Micro(t0, Clock::now()));
    bare->Hide();
    Pump();
  }
  const double tipShow = Median(tipTimes), bareShow = Median(bareTimes);
  std::printf("show:  tip %.1f us, bare popup %.1f us, ratio %.2f (goal <= 2)\n", tipShow, bareShow,
              tipShow / bareShow);

  // relay
  CQKView* inFrame = OpenView(tmpl, dir / "Main.q");
  auto* plain = new QKParentFrameBase(manager, nullptr, wxID_ANY, "plain", wxDefaultPosition, wxSize(800, 500));
  plain->Show();
  auto* outside = new CScintillaWnd(plain);
  outside->SetSize(800, 500);
  outside->SetText("var a = 5\nSay(a)\n");
  Pump();
  if (!inFrame || !inFrame->editor()) {
    std::fprintf(stderr, "no code view\n");
    return 1;
  }
  Moves(inFrame->editor(), 200);
  Moves(outside, 200);
  const double relayed = Moves(inFrame->editor(), 3000), bareMove = Moves(outside, 3000);
  std::printf("relay: in the frame %.2f us, without the relay %.2f us, ratio %.2f (goal <= 1.2)\n", relayed,
              bareMove, relayed / bareMove);

  std::fflush(stdout);
  manager->CloseDocuments(true);
  plain->Destroy();
  frame->Destroy();
  // The windows go at clean-up, while the manager they ask still exists.
  wxEntryCleanup();
  delete manager;
  return 0;
}
