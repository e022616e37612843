// The docking panes, their layout in the per-user configuration, the ribbon's
// place and the looks.
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/aui/tabmdi.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/mstream.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/sizer.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "base/project_service.h"
#include "base/services.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/function_description.h"
#include "frame/mainframe.h"
#include "frame/outputwnd.h"
#include "frame/panelayout.h"
#include "measuring_tab_art.h"
#include "frame/ribbon.h"
#include "imaging/pngdecoder.h"

namespace {
const char* const kLayoutPerspective = "/Layout/Perspective";
const char* const kLayoutPanes = "/Layout/Panes";
const char* const kLayoutStatusBar = "/Layout/StatusBar";
}  // namespace

namespace {
struct Look {
  int id;
  bool msw;          // the ribbon's Office-style art, else the flat one
  bool simpleTabs;   // the plain tab art of the older looks
  wxColour primary, secondary, tertiary;
};

Look LookOf(int id) {
  static const Look looks[] = {
      {205, true, true, wxColour(212, 208, 200), wxColour(10, 36, 106), wxColour(255, 255, 255)},
      {206, true, true, wxColour(219, 216, 209), wxColour(49, 106, 197), wxColour(255, 255, 255)},
      {207, true, false, wxColour(236, 233, 216), wxColour(0, 84, 227), wxColour(255, 255, 255)},
      {208, true, false, wxColour(195, 218, 249), wxColour(0, 45, 150), wxColour(255, 244, 204)},
      {209, false, false, wxColour(212, 208, 200), wxColour(10, 36, 106), wxColour(255, 255, 255)},
      {210, false, false, wxColour(190, 206, 229), wxColour(51, 76, 121), wxColour(255, 255, 255)},
      {215, true, false, wxColour(194, 216, 241), wxColour(21, 66, 139), wxColour(255, 223, 114)},
      {216, true, false, wxColour(83, 83, 83), wxColour(60, 60, 60), wxColour(255, 223, 114)},
      {217, true, false, wxColour(208, 212, 221), wxColour(76, 83, 92), wxColour(255, 223, 114)},
      {218, true, false, wxColour(196, 211, 223), wxColour(66, 98, 128), wxColour(255, 223, 114)},
      {219, true, false, wxColour(223, 233, 245), wxColour(30, 57, 91), wxColour(250, 220, 140)},
  };
  for (const Look& look : looks)
    if (look.id == id) return look;
  return looks[6];  // any other id: the blue Office 2007 look
}
// The ribbon's art of a look.
wxRibbonArtProvider* MakeRibbonArt(const Look& look) {
  return NewRibbonArt(look.msw, look.primary, look.secondary, look.tertiary);
}

}  // namespace

void CMainFrame::CreateRibbon() {
  // The application button sits before the ribbon's page tabs.
  auto* host = new wxPanel(this, wxID_ANY);
  // The host's background is its own, so that the button's surround is the
  // panel's. The ribbon's windows ask the toolkit for their defaults once per
  // kind (OnceStyledWindow); inheriting a font and a text colour from here
  // would restyle each of them through GTK as it is made, and the ribbon's
  // art draws with its own fonts and colours anyway.
  host->SetBackgroundColour(host->GetBackgroundColour());
  auto* appButton = new wxButton(host, wxID_ANY, "QK", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  appButton->SetToolTip("文件");
  m_wndRibbonBar = BuildMainRibbon(host, MakeRibbonArt(LookOf(m_nAppLook)));
  m_ribbonLook = m_nAppLook;
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(appButton, 0, wxALIGN_TOP | wxALL, 2);
  sizer->Add(m_wndRibbonBar, 1, wxEXPAND);
  host->SetSizer(sizer);
  host->Layout();
  appButton->Bind(wxEVT_BUTTON, [this, appButton](wxCommandEvent&) {
    std::vector<wxString> recent;
    if (IProjectService* projects = qk::FindService<IProjectService>()) recent = projects->RecentProjects();
    std::unique_ptr<wxMenu> menu(BuildApplicationMenu(recent));
    PopupMenu(menu.get(), ScreenToClient(appButton->GetScreenRect().GetBottomLeft()));
  });
  m_wndRibbonHost = host;
  // A page made on its first showing may need more height than the first one.
  m_wndRibbonBar->Bind(wxEVT_RIBBONBAR_PAGE_CHANGED, [this](wxRibbonBarEvent& e) {
    FitRibbonPane();
    e.Skip();
  });
  int height = m_wndRibbonBar->GetBestSize().y;
  m_auiManager.AddPane(host, wxAuiPaneInfo()
                                 .Name("ribbon")
                                 .Top()
                                 .Layer(10)
                                 .CaptionVisible(false)
                                 .PaneBorder(false)
                                 .Floatable(false)
                                 .Movable(false)
                                 .Gripper(false)
                                 .CloseButton(false)
                                 .DockFixed()
                                 .Resizable(false)
                                 .MinSize(wxSize(-1, height))
                                 .BestSize(wxSize(-1, height)));
}

void CMainFrame::FitRibbonPane() {
  if (!m_wndRibbonBar) return;
  wxAuiPaneInfo& pane = m_auiManager.GetPane("ribbon");
  const int height = m_wndRibbonBar->GetBestSize().y;
  if (!pane.IsOk() || pane.best_size.y == height) return;
  pane.MinSize(wxSize(-1, height)).BestSize(wxSize(-1, height));
  m_auiManager.Update();
  if (m_wndRibbonHost) m_wndRibbonHost->Layout();
}

bool CMainFrame::CreateDockingWindows() {
  m_panes = std::make_unique<CPaneLayout>(m_auiManager, this);
  // The notebooks get the look's tabs before their first pages: each then
  // measures its tab row once, in the art it keeps.
  ApplyTabLook(m_nAppLook);
  // The sizes the panes ask for first; the output pane's tabbed lists need
  // some height to show at all.
  int bottom = m_panes->AddGroup("dock_bottom", wxAUI_DOCK_BOTTOM, wxSize(100, 100), wxSize(100, 160));
  int right = m_panes->AddGroup("dock_right", wxAUI_DOCK_RIGHT, wxSize(200, 200), wxSize(120, 100));
  int left = m_panes->AddGroup("dock_left", wxAUI_DOCK_LEFT, wxSize(200, 200), wxSize(120, 100));

  m_wndOutput = new COutputWnd(m_panes->GroupNotebook(bottom), kPaneOutput);
  m_wndOutput->hasFindResults = [this] { return !m_findResults.empty(); };
  struct LaterPane {
    int id;
    const char* caption;
    int group;
  };
  const LaterPane laterPanes[] = {{kPaneFunctionDescription, "功能描述", bottom}, {kPaneProperties, "属性", right},
                        {kPaneToolBox, "工具箱", right},                {kPaneFileView, "项目管理", left},
                        {kPaneClassView, "QK库", left}};
  m_panes->AddPane(bottom, kPaneOutput, "输出框", m_wndOutput, true);
  // The subsystems' panes are made when first shown: a tab the saved layout
  // keeps behind another costs nothing until it is clicked.
  for (const LaterPane& s : laterPanes) m_panes->AddPaneMadeLater(s.group, s.id, s.caption, false);
  return true;
}

void CMainFrame::DockPanes() {
  // The library pane is the shown tab of the project tree's group; the
  // toolbox and the function description wait behind the properties and the
  // output pane.
  m_panes->Show(kPaneClassView, true, false);
  m_panes->SelectTab(kPaneClassView);
  m_panes->Sync();
}

wxWindow* CMainFrame::GetPaneWindow(int id) const { return m_panes ? m_panes->Window(id) : nullptr; }

bool CMainFrame::IsPaneVisible(int id) const { return m_panes && m_panes->IsVisible(id); }

void CMainFrame::ShowPane(int id, bool show, bool activate) {
  if (m_panes) m_panes->Show(id, show, activate);
}

void CMainFrame::TogglePane(int id) {
  if (m_panes) m_panes->Toggle(id);
}

void CMainFrame::ShowAllPanes() {
  if (m_panes)
    m_panes->ShowAll({kPaneFileView, kPaneClassView, kPaneOutput, kPaneFunctionDescription, kPaneProperties,
                      kPaneToolBox},
                     kPaneToolBox);
}

void CMainFrame::SaveLayout() {
  if (!m_panes) return;
  wxConfigBase* config = wxConfigBase::Get();
  config->Write(kLayoutPerspective, m_panes->SavePerspective());
  config->Write(kLayoutPanes, m_panes->SavePanes());
  config->Write(kLayoutStatusBar, GetStatusBar() && GetStatusBar()->IsShown());
  config->Flush();
}

bool CMainFrame::LoadLayout() {
  if (!m_panes) return false;
  wxConfigBase* config = wxConfigBase::Get();
  wxString perspective = config->Read(kLayoutPerspective, wxString());
  wxString panes = config->Read(kLayoutPanes, wxString());
  bool loaded = m_panes->Load(perspective, panes);
  // The ribbon and the documents are always there, whatever was saved.
  m_auiManager.GetPane("ribbon").Show();
  m_auiManager.GetPane("mdiclient").Show();
  if (GetStatusBar()) GetStatusBar()->Show(config->ReadBool(kLayoutStatusBar, true));
  SendSizeEvent();
  m_auiManager.Update();
  return loaded;
}


void CMainFrame::ApplyTabLook(int id) {
  std::unique_ptr<wxAuiTabArt> tabs(NewMeasuringTabArt(LookOf(id).simpleTabs));
  if (m_panes) m_panes->SetTabArt(*tabs);
  if (wxAuiNotebook* documents = GetNotebook()) documents->SetArtProvider(tabs->Clone());
  m_tabLook = id;
}

void CMainFrame::OnApplicationLook(int id) {
  m_nAppLook = id;
  wxConfigBase::Get()->Write("ApplicationLook", static_cast<long>(id));
  wxConfigBase::Get()->Flush();
  Look look = LookOf(id);
  // The ribbon is drawn in its look from its making on; a new look relays it.
  if (m_wndRibbonBar && m_ribbonLook != id) {
    m_wndRibbonBar->SetArtProvider(MakeRibbonArt(look));
    m_wndRibbonBar->Realize();
    m_wndRibbonBar->Refresh();
    m_ribbonLook = id;
  }
  if (m_tabLook != id) ApplyTabLook(id);
  if (wxAuiDockArt* dock = m_auiManager.GetArtProvider()) {
    dock->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, look.secondary);
    dock->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, look.primary);
  }
  m_auiManager.Update();
  Refresh(true);
}

void CMainFrame::ShowPlatformRibbon(ProjectPlatform platform) {
  if (!m_wndRibbonBar) return;
  int windows = FindRibbonPage(m_wndRibbonBar, kRibbonPageWindows);
  int android = FindRibbonPage(m_wndRibbonBar, kRibbonPageAndroid);
  if (windows < 0 || android < 0) return;
  // A Windows project shows WINDOWS, an Android project 安卓, anything else both.
  bool showWindows = platform != ProjectPlatform::Android, showAndroid = platform != ProjectPlatform::Windows;
  m_wndRibbonBar->ShowPage(windows, showWindows);
  m_wndRibbonBar->ShowPage(android, showAndroid);
  m_wndRibbonBar->Realize();
  ActivateRibbonPage(m_wndRibbonBar, static_cast<size_t>(platform == ProjectPlatform::Android ? android : windows));
  FitRibbonPane();
  m_wndRibbonBar->Refresh();
}

void CMainFrame::SetDockingWindowIcons(bool highColour) {
  if (!m_panes) return;
  const struct {
    int pane;
    int picture;
  } icons[] = {{kPaneOutput, 165},   {kPaneFileView, 335},   {kPaneClassView, 339},
               {kPaneFunctionDescription, 342}, {kPaneProperties, 453}, {kPaneToolBox, 342}};
  for (const auto& icon : icons) {
    const std::vector<uint8_t>* bytes = FindPngResource(icon.picture + (highColour ? 1 : 0));
    if (!bytes) continue;
    wxMemoryInputStream in(bytes->data(), bytes->size());
    wxImage image(in, wxBITMAP_TYPE_PNG);
    if (image.IsOk()) m_panes->SetIcon(icon.pane, wxBitmap(image));
  }
  // The pictures sit on the groups' tabs, which lay themselves out again;
  // the docking layout around them does not change.
}

void CMainFrame::ShowFunctionDescription(const wxString& nameSpace, const wxString& function,
                                         const wxString& prototype, const wxString& description,
                                         const wxString& example) {
  if (auto* pane = dynamic_cast<IFunctionDescriptionPane*>(GetPaneWindow(kPaneFunctionDescription)))
    pane->ShowFunction(nameSpace, function, prototype, description, example);
}
