#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include <algorithm>
#include <vector>

#include "capture/webmatch.h"
#include "capture/windows.h"
#include "platform/windows_x11.h"

namespace lx {
namespace {

std::vector<CLxWebFrame*>& Frames() {
  static std::vector<CLxWebFrame*> frames;
  return frames;
}

}  // namespace

CLxWebFrame::CLxWebFrame(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, wxString::FromUTF8("LXPryx网页窗口"), wxDefaultPosition, wxSize(820, 620)) {
  auto* panel = new wxPanel(this);
  m_address = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  m_view = wxWebView::New(panel, wxID_ANY, wxWebViewDefaultURLStr);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_address, 0, wxEXPAND | wxALL, 2);
  sizer->Add(m_view, 1, wxEXPAND);
  panel->SetSizer(sizer);
  m_address->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Open(m_address->GetValue()); });
  m_view->Bind(wxEVT_WEBVIEW_LOADED, &CLxWebFrame::OnLoaded, this);
  m_view->Bind(wxEVT_WEBVIEW_NAVIGATING, [this](wxWebViewEvent& event) {
    m_scriptReady = false;
    event.Skip();
  });
  Frames().push_back(this);
}

CLxWebFrame::~CLxWebFrame() {
  auto& frames = Frames();
  frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

void CLxWebFrame::Open(const wxString& url) {
  m_address->ChangeValue(url);
  m_scriptReady = false;
  m_view->LoadURL(url);
}

void CLxWebFrame::OnLoaded(wxWebViewEvent& event) {
  // The view's first page, about:blank, is no page of the user's.
  if (!m_sawBlank && event.GetURL() == wxWebViewDefaultURLStr) {
    m_sawBlank = true;
    return;
  }
  m_sawBlank = true;
  m_address->ChangeValue(m_view->GetCurrentURL());
  Inject();
}

void CLxWebFrame::Inject() {
  // A load seen inside another script's wait: the script goes in after it.
  if (m_running) {
    CallAfter([this] { Inject(); });
    return;
  }
  std::string ignored;
  m_scriptReady = Run(WebPageScript(), ignored);
  if (m_scriptReady) ++m_scripted;
}

bool CLxWebFrame::loading() const { return !m_scriptReady || m_view->IsBusy(); }

bool CLxWebFrame::Run(const std::string& expression, std::string& output) {
  output.clear();
  // The toolkit waits for the answer in a loop of its own: no second run
  // may start from a timer inside it.
  if (m_running) return false;
  m_running = true;
  wxString result;
  bool ok;
  {
    // A failing script would otherwise open an error box.
    wxLogNull quiet;
    ok = m_view->RunScript(wxString::FromUTF8(expression), &result);
  }
  m_running = false;
  if (ok) output = std::string(result.utf8_str());
  return ok;
}

unsigned long CLxWebFrame::xWindow() const {
  GtkWidget* widget = GetHandle();
  if (!widget) return 0;
  GdkWindow* window = gtk_widget_get_window(widget);
  if (!window || !GDK_IS_X11_WINDOW(window)) return 0;
  return static_cast<unsigned long>(gdk_x11_window_get_xid(window));
}

CLxWebFrame* CLxWebFrame::OfWindow(unsigned long handle) {
  if (!handle) return nullptr;
  for (CLxWebFrame* frame : Frames()) {
    const unsigned long top = frame->xWindow();
    if (!top) continue;
    if (top == handle) return frame;
    for (const qk::screen::WindowNode& node : qk::screen::WindowDescendants(top))
      if (node.handle == handle) return frame;
  }
  return nullptr;
}

}  // namespace lx
