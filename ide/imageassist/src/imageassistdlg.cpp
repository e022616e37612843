#include "imageassist/imageassistdlg.h"

#include <sys/stat.h>
#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/scrolbar.h>

#include <cerrno>
#include <cstdlib>

#include "imageassist/buttoncollection.h"
#include "imageassist/dicteditdlg.h"
#include "imageassist/editimagedlg.h"
#include "imageassist/pickcolordlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"
#include "platform/screen.h"

CMyImageAssistantDlg* g_imageAssistantDlg = nullptr;

namespace {
wxString U(const char* text) { return wxString::FromUTF8(text); }
}  // namespace

std::string AssistantWorkFolder() {
  std::string base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') base = cache;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.cache";
  else return std::string();
  mkdir(base.c_str(), 0700);
  const std::string folder = base + "/QK";
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return std::string();
  if ((st.st_mode & 077) != 0) chmod(folder.c_str(), 0700);
  return folder;
}

std::string AssistantWorkFile(const std::string& name) {
  const std::string folder = AssistantWorkFolder();
  return folder.empty() ? std::string() : folder + "/" + name;
}

std::string SnapshotFilePath() { return AssistantWorkFile("tempScreen.bmp"); }

std::string WriteAssistantPicture(const qk::image::RgbPicture& picture, const std::string& name) {
  const std::string file = AssistantWorkFile(name);
  return qk::image::WriteBitmapFile24(file, picture) ? file : std::string();
}

bool NudgePointerForKey(int keyCode) {
  int dx = 0, dy = 0;
  switch (keyCode) {
    case WXK_LEFT: dx = -1; break;
    case WXK_RIGHT: dx = 1; break;
    case WXK_UP: dy = -1; break;
    case WXK_DOWN: dy = 1; break;
    default: return false;
  }
  qk::screen::MovePointerBy(dx, dy);
  return true;
}

CMyImageAssistantDlg::CMyImageAssistantDlg()
    : wxFrame(nullptr, 315, U("图色助手"), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX) {
  const wxSize client = ConvertDialogToPixels(wxSize(kWidthDlu, kHeightDlu));
  SetClientSize(client);
  SetMinClientSize(client);
  SetMaxClientSize(client);
  wxImage icon = qk::image::PngResourceImage(128);
  if (icon.IsOk()) {
    wxIcon i;
    i.CopyFromBitmap(wxBitmap(icon));
    SetIcon(i);
  }
  auto* root = new wxPanel(this, wxID_ANY, wxPoint(0, 0), client, wxBORDER_NONE | wxWANTS_CHARS);
  root->Bind(wxEVT_PAINT, &CMyImageAssistantDlg::OnPaintLine, this);
  // The three areas of the window, in dialog units: tool bar, tabs, picker.
  const wxRect toolbarArea(ConvertDialogToPixels(wxPoint(0, 0)), ConvertDialogToPixels(wxSize(62, 366)));
  const wxRect tabArea(ConvertDialogToPixels(wxPoint(62, 0)), ConvertDialogToPixels(wxSize(380, 366)));
  const wxRect pickerArea(ConvertDialogToPixels(wxPoint(443, 0)), ConvertDialogToPixels(wxSize(186, 366)));

  m_prefix = U("快照#");
  m_counter = 0;
  m_tabs = new CMyMFCTabCtrl(root, tabArea.GetPosition(), tabArea.GetSize());
  m_tabs->AddPage(new CMyShowImageDlg(m_tabs), SnapshotTabLabel(m_counter), true);
  ++m_counter;
  m_picker = new CMyPickColorDlg(root, pickerArea.GetPosition(), pickerArea.GetSize());
  m_toolbar = new CMyButtonCollection(root, toolbarArea);
  // The dictionary and editor pages cover the tabs and the picker together.
  const wxRect pages(m_toolbar->columnWidth() + 3, 0, client.x - m_toolbar->columnWidth() - 3, client.y);
  m_dictionary = new CDictEditDlg(root, pages.GetPosition(), pages.GetSize());
  m_editor = new CEditImageDlg(root, pages.GetPosition(), pages.GetSize());
  m_dictionary->Hide();
  m_editor->Hide();
  // The editor page starts without a picture.
  m_toolbar->UpdateEditorTools(false);
  Bind(wxEVT_CHAR_HOOK, &CMyImageAssistantDlg::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMyImageAssistantDlg::OnClose, this);
}

wxString CMyImageAssistantDlg::SnapshotTabLabel(int number) const { return wxString::Format("%s%d", m_prefix, number); }

void CMyImageAssistantDlg::ShowOnTop() {
  if (!IsShown()) Show(true);
  if (IsIconized()) Iconize(false);
  Raise();
}

void CMyImageAssistantDlg::SetDeviceCaption(bool androidProject, bool connected) {
  if (!androidProject) SetTitle(U("图色助手"));
  else SetTitle(connected ? U("图色助手 - 已连接设备") : U("图色助手 - 未连接设备"));
}

CMyShowImageDlg* CMyImageAssistantDlg::NewView() { return new CMyShowImageDlg(m_tabs); }

void CMyImageAssistantDlg::AddSnapshotTab(const wxString& file) {
  if (g_SnapshotNewTab) {
    CMyShowImageDlg* view = NewView();
    view->LoadPicture(file);
    m_tabs->AddPage(view, SnapshotTabLabel(m_counter), true);
    ++m_counter;
  } else if (CMyShowImageDlg* view = m_tabs->ActiveView()) {
    view->LoadPicture(file);
  }
}

void CMyImageAssistantDlg::AddCaptureTab(const wxString& file) {
  CMyShowImageDlg* view = NewView();
  view->LoadPicture(file);
  m_tabs->AddPage(view, U("截取图 "), false);
  ++m_counter;
  m_tabs->SetSelection(m_tabs->GetPageCount() - 1);
}

void CMyImageAssistantDlg::SetPickerRange(const wxString& text) { m_picker->SetRangeText(text); }

void CMyImageAssistantDlg::ShowSnapshotPage() {
  m_page = 0;
  m_dictionary->Hide();
  m_editor->Hide();
  m_tabs->Show();
  m_picker->Show();
  m_toolbar->LayoutSnapshotPage();
}

void CMyImageAssistantDlg::ShowDictionaryPage() {
  m_page = 1;
  m_tabs->Hide();
  m_picker->Hide();
  m_editor->Hide();
  m_dictionary->Show();
  m_dictionary->Refresh();
  m_dictionary->Update();
}

void CMyImageAssistantDlg::ShowEditorPage() {
  m_page = 2;
  m_tabs->Hide();
  m_picker->Hide();
  m_dictionary->Hide();
  m_editor->Show();
}

void CMyImageAssistantDlg::SendToDictionary(const wxString& file) {
  ShowDictionaryPage();
  m_toolbar->HidePageControls();
  m_toolbar->Mark(CMyButtonCollection::kPageDictionary);
  m_dictionary->LoadPicture(file);
  m_dictionary->Refresh();
}

void CMyImageAssistantDlg::SendToEditor(const wxString& file) {
  ShowEditorPage();
  m_toolbar->LayoutEditorPage();
  m_toolbar->ShowEditorTools();
  m_editor->LoadPicture(file);
}

void CMyImageAssistantDlg::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Enter and Escape neither close the window nor press a button.
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) return;
  wxWindow* target = wxDynamicCast(event.GetEventObject(), wxWindow);
  const bool nudges = !target || wxDynamicCast(target, wxTopLevelWindow) || target->IsKindOf(wxCLASSINFO(wxPanel)) ||
                      ((wxDynamicCast(target, wxAnyButton) || wxDynamicCast(target, wxCheckBox)) &&
                       target->GetParent() == m_toolbar) ||
                      (wxDynamicCast(target, wxScrollBar) && wxDynamicCast(target->GetParent(), CMyShowImageDlg));
  if (nudges && NudgePointerForKey(key)) return;
  // In the colour picker the key also reaches its control (an edit moves
  // its caret).
  for (wxWindow* w = target; w && !nudges; w = w->GetParent())
    if (w == m_picker) {
      NudgePointerForKey(key);
      break;
    }
  event.Skip();
}

void CMyImageAssistantDlg::OnClose(wxCloseEvent& event) {
  if (!event.CanVeto()) {
    event.Skip();
    return;
  }
  // Hidden, not destroyed: tabs, pictures and pages stay for the next show.
  // The dictionary is read again, so that the file and the list agree.
  event.Veto();
  Hide();
  m_dictionary->LoadDictionary();
}

void CMyImageAssistantDlg::OnPaintLine(wxPaintEvent& event) {
  auto* root = static_cast<wxWindow*>(event.GetEventObject());
  wxPaintDC dc(root);
  // The grey line between the tool bar column and the rest.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(0x80, 0x80, 0x80)));
  dc.DrawRectangle(m_toolbar->columnWidth(), 0, 3, root->GetClientSize().y);
}

uint32_t GetSnapshotPixel(int x, int y) {
  if (!g_imageAssistantDlg) return 0;
  CMyShowImageDlg* view = g_imageAssistantDlg->tabs()->ActiveView();
  if (!view || !view->picture()) return 0;
  const qk::image::RgbPicture& picture = *view->picture();
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0x1FFFFFF;
  return picture.Pixel(x, y);
}
