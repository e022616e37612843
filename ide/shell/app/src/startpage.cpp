#include "app/startpage.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <fstream>
#include <iterator>
#include <set>

#include "base/globals.h"
#include "base/project_service.h"
#include "base/services.h"
#include "base/settings.h"
#include "frame/childframe.h"
#include "frame/desktop.h"
#include "frame/frame_events.h"
#include "frame/frame_ids.h"
#include "frame/mainframe.h"
#include "platform/wxtext.h"
#include "shellwidgets/drawncheck.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStartDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CStartView, wxView);

const char* const kStartPageTabText = "示例";

namespace {

// Save, Save As and the three print commands do nothing on the start page.
const int kDisabledCommands[] = {57603, 57604, 57606, 57607, 57609};

// The page's pictures, read once from the install folder's images/ into the
// memory file system the page's markup names them in.
void ProvidePictures() {
  static std::set<std::string> provided;
  static bool handler = false;
  if (!handler) {
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    handler = true;
  }
  for (const char* name : kStartPagePictures) {
    if (provided.count(name)) continue;
    const wxString path = JoinPath(JoinPath(g_ideFolder, "images"), wxString::FromUTF8(name));
    std::ifstream in(qk::ToUtf8(path), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.empty()) {
      // A broken install shows an empty picture rather than a message.
      wxImage blank(1, 1);
      blank.SetAlpha();
      blank.SetAlpha(0, 0, 0);
      wxMemoryFSHandler::AddFile(name, blank, wxBITMAP_TYPE_PNG);
    } else {
      wxMemoryFSHandler::AddFileWithMimeType(name, bytes.data(), bytes.size(), "image/png");
    }
    provided.insert(name);
  }
}

std::vector<wxString> RecentProjectList() {
  IProjectService* projects = qk::FindService<IProjectService>();
  return projects ? projects->RecentProjects() : std::vector<wxString>{};
}

std::vector<StartWebLink> WebLinks() {
  return {{"MyAds0", "QK主页", kQkWebsite}, {"MyAds1", "Nimbra云服务", kNimbraUserPage}};
}

}  // namespace

bool CStartDoc::OnNewDocument() {
  // The start page names no file: only its title.
  Modify(false);
  SetTitle("开始");
  return true;
}

CStartHtmlDia::CStartHtmlDia(wxWindow* parent)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO | wxBORDER_NONE) {
  SetBorders(0);
  // F5 does not reload the page and the right button opens no menu.
  Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& e) {
    if (e.GetKeyCode() != WXK_F5) e.Skip();
  });
  Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
  Bind(wxEVT_RIGHT_DCLICK, [](wxMouseEvent&) {});
  Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
}

void CStartHtmlDia::FillPage(StartPlatform platform) {
  ProvidePictures();
  m_model = MakeStartPageModel(g_ideFolder, platform, RecentProjectList(), g_ideVersion, WebLinks(), true);
  Render();
}

void CStartHtmlDia::ShowList(int index) {
  if (index < 0 || index >= static_cast<int>(kExampleCategories.size()) || index == m_model.shownList) return;
  m_model.shownList = index;
  if (!m_model.listed[index]) ListExampleCategory(m_model, index);
  Render();
}

void CStartHtmlDia::Render() {
  m_html = BuildStartPageHtml(m_model);
  SetPage(m_html);
}

void CStartHtmlDia::Activate(const wxString& href) {
  const StartLink link = ResolveStartLink(m_model, href);
  switch (link.kind) {
    case StartLink::Recent:
    case StartLink::Example:
      PostFrameMessage(WM_OPEN_PROJECT_PATH, 0, 0, link.target);
      break;
    case StartLink::Windows:
      FillPage(StartPlatform::Windows);
      break;
    case StartLink::Android:
      FillPage(StartPlatform::Android);
      break;
    case StartLink::Header:
      ShowList(link.index);
      break;
    case StartLink::Web:
      LaunchUrl(link.target);
      break;
    case StartLink::None:
      break;
  }
}

void CStartHtmlDia::OnLinkClicked(const wxHtmlLinkInfo& link) {
  // The page is rebuilt by some clicks: act once the click is over.
  const wxString href = link.GetHref();
  CallAfter([this, href] { Activate(href); });
}

void CStartHtmlDia::OnCellMouseHover(wxHtmlCell* cell, wxCoord, wxCoord) {
  wxHtmlLinkInfo* link = cell ? cell->GetLink() : nullptr;
  if (!link) return;
  const StartLink target = ResolveStartLink(m_model, link->GetHref());
  if (target.kind != StartLink::Header || target.index == m_model.shownList) return;
  const int index = target.index;
  CallAfter([this, index] { ShowList(index); });
}

wxHtmlOpeningStatus CStartHtmlDia::OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString*) const {
  // The page loads its own pictures and nothing else.
  return type == wxHTML_URL_IMAGE && url.StartsWith(kStartPagePictureScheme) ? wxHTML_OPEN : wxHTML_BLOCK;
}

CStartView::CStartView() {
  for (int id : kDisabledCommands) Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
}

CStartView::~CStartView() { StoreSwitches(); }

bool CStartView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxAuiMDIParentFrame* parent = GetDocParentFrame();
  if (!parent) return false;
  auto* frame = new CChildFrame(doc, this, parent, kStartPageTabText);
  auto* panel = new wxPanel(frame);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* switches = new wxBoxSizer(wxHORIZONTAL);
  // The switches are drawn by the program: the toolkit's check box renders
  // its tick from the theme's vector picture while the main window is being
  // shown, which alone cost about a twentieth of the start-up.
  m_closedAfterLoad = new CDrawnCheckBox(panel, wxID_ANY, "在项目加载后关闭此页");
  m_showWhenStart = new CDrawnCheckBox(panel, wxID_ANY, "启动时显示此页");
  m_closedAfterLoad->SetValue(g_closeStartPageAfterLoad);
  m_showWhenStart->SetValue(g_showStartPage);
  // Each switch changes its global at the click; the file gets both when
  // the page closes.
  m_closedAfterLoad->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    g_closeStartPageAfterLoad = m_closedAfterLoad->GetValue();
  });
  m_showWhenStart->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { g_showStartPage = m_showWhenStart->GetValue(); });
  switches->Add(m_closedAfterLoad, 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  switches->Add(m_showWhenStart, 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  m_html = new CStartHtmlDia(panel);
  sizer->Add(m_html, 1, wxEXPAND);
  sizer->Add(switches, 0, wxEXPAND);
  panel->SetSizer(sizer);
  ShowViewFrame(this, frame, panel);
  // Every pane is shown with the page, the toolbox in front: at start-up
  // before the main window first shows, so that it is made with the tabs it
  // shows. The page's content is built once the window is on the screen:
  // the main window's first show waits neither for the example folders nor
  // for the pictures.
  if (g_mainFrame) g_mainFrame->ShowAllPanes();
  m_html->CallAfter([html = m_html] { html->FillPage(StartPlatform::Windows); });
  return true;
}

void CStartView::OnChangeFilename() {
  if (auto* frame = dynamic_cast<wxAuiMDIChildFrame*>(GetFrame())) frame->SetTitle(kStartPageTabText);
}

void CStartView::StoreSwitches() {
  if (m_stored) return;
  m_stored = true;
  // The globals follow the switches at every click, so they hold what the
  // switches show even once the windows are gone.
  WriteMainSetting("StartPage", "Show", g_showStartPage ? "True" : "False");
  WriteMainSetting("StartPage", "Close", g_closeStartPageAfterLoad ? "True" : "False");
}

bool CStartView::OnClose(bool deleteWindow) {
  StoreSwitches();
  m_showWhenStart = nullptr;
  m_closedAfterLoad = nullptr;
  m_html = nullptr;
  return CloseViewAndFrame(this, deleteWindow);
}
