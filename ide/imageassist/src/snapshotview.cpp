#include "imageassist/snapshotview.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>

#include "imageassist/buttoncollection.h"
#include "imageassist/dicteditdlg.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/pickcolordlg.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "platform/msgbox.h"

SnapshotScrollPos g_SnapshotScrollPos;
wxRect g_SnapshotViewRect;

namespace {
wxString U(const char* text) { return wxString::FromUTF8(text); }
const wxColour kGrey(0x80, 0x80, 0x80);
}  // namespace

wxString SnapshotSaveName(const wxDateTime& when) {
  return wxString::Format("QK%d%d%d%d%02d%02d", when.GetYear(), static_cast<int>(when.GetMonth()) + 1, when.GetDay(),
                          when.GetHour(), when.GetMinute(), when.GetSecond());
}

CMyShowImageDlg::CMyShowImageDlg(wxWindow* parent)
    : wxPanel(parent, 316, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxWANTS_CHARS) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_hbar = new wxScrollBar(this, kHBarId, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  m_vbar = new wxScrollBar(this, kVBarId, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  LayoutView();
  g_SnapshotViewRect = m_viewArea;
  Bind(wxEVT_PAINT, &CMyShowImageDlg::OnPaint, this);
  Bind(wxEVT_SIZE, &CMyShowImageDlg::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &CMyShowImageDlg::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CMyShowImageDlg::OnMotion, this);
  Bind(wxEVT_CONTEXT_MENU, &CMyShowImageDlg::OnContextMenu, this);
  Bind(wxEVT_MENU, &CMyShowImageDlg::OnMenu, this, kMenuFirst - kMenuItemOffset, kMenuFirst + 9 - kMenuItemOffset);
  Bind(wxEVT_MENU, &CMyShowImageDlg::OnMenu, this, kMenuDictionary - kMenuItemOffset);
  Bind(wxEVT_MENU, &CMyShowImageDlg::OnMenu, this, kMenuEdit - kMenuItemOffset);
  for (const auto& type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                           wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_TOP,
                           wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_CHANGED}) {
    m_hbar->Bind(type, &CMyShowImageDlg::OnScroll, this);
    m_vbar->Bind(type, &CMyShowImageDlg::OnScroll, this);
  }
}

// The bars stand along the bottom and the right; the picture area is the rest.
void CMyShowImageDlg::LayoutView() {
  const wxSize size = GetClientSize();
  const int barH = m_hbar->GetBestSize().y, barW = m_vbar->GetBestSize().x;
  m_viewArea = wxRect(0, 0, std::max(1, size.x - barW), std::max(1, size.y - barH));
  m_hbar->SetSize(0, size.y - barH, std::max(1, size.x - barW), barH);
  m_vbar->SetSize(size.x - barW, 0, barW, std::max(1, size.y - barH));
  ResetBars();
}

void CMyShowImageDlg::ResetBars() {
  const int w = m_picture ? m_picture->width : m_viewArea.width;
  const int h = m_picture ? m_picture->height : m_viewArea.height;
  m_hpos = std::min(m_hpos, std::max(0, w - m_viewArea.width));
  m_vpos = std::min(m_vpos, std::max(0, h - m_viewArea.height));
  m_hbar->SetScrollbar(m_hpos, m_viewArea.width, w, m_viewArea.width);
  m_vbar->SetScrollbar(m_vpos, m_viewArea.height, h, m_viewArea.height);
}

int CMyShowImageDlg::MaxPos(bool horizontal) const {
  if (!m_picture) return 0;
  return horizontal ? std::max(0, m_picture->width - m_viewArea.width)
                    : std::max(0, m_picture->height - m_viewArea.height);
}

void CMyShowImageDlg::OnSize(wxSizeEvent& event) {
  LayoutView();
  Refresh();
  event.Skip();
}

bool CMyShowImageDlg::LoadPicture(const wxString& path) {
  if (path.empty()) {
    QkMessageBox(U("加载的图片路径出现异常!"));
    return false;
  }
  m_picture.reset();
  m_bitmap = wxBitmap();
  std::optional<qk::image::RgbPicture> picture = qk::image::LoadPictureFile(path.utf8_string());
  if (!picture) {
    m_hpos = m_vpos = 0;
    ResetBars();
    Refresh();
    QkMessageBox(U("加载图片失败,可能是图片数据损坏,请重试!"));
    return false;
  }
  m_picture = std::move(picture);
  m_bitmap = wxBitmap(qk::image::ToImage(*m_picture));
  m_hpos = m_vpos = 0;
  ResetBars();
  Refresh();
  return true;
}

void CMyShowImageDlg::PaintView(wxDC& dc) {
  g_SnapshotScrollPos = {m_hpos, m_vpos};
  if (!m_picture) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kGrey));
    dc.DrawRectangle(m_viewArea);
    dc.SetPen(*wxRED_PEN);
    dc.DrawPoint(100, 100);
    return;
  }
  const int shownW = m_picture->width - m_hpos, shownH = m_picture->height - m_vpos;
  // The frame only where the picture does not reach.
  if (shownW < m_viewArea.width || shownH < m_viewArea.height) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(kGrey));
    dc.DrawRectangle(m_viewArea);
  }
  wxMemoryDC source(m_bitmap);
  dc.Blit(0, 0, std::min(shownW, m_viewArea.width), std::min(shownH, m_viewArea.height), &source, m_hpos, m_vpos);
}

void CMyShowImageDlg::OnPaint(wxPaintEvent&) {
  // Composed off the screen and shown in one step (the toolkit's own
  // buffer where it has one).
  wxAutoBufferedPaintDC dc(this);
  dc.SetClippingRegion(m_viewArea);
  PaintView(dc);
}

void CMyShowImageDlg::OnLeftDown(wxMouseEvent& event) {
  m_anchor = event.GetPosition();
  SetFocus();
  event.Skip();
}

void CMyShowImageDlg::OnMotion(wxMouseEvent& event) {
  const bool leftOnly = event.LeftIsDown() && !event.MiddleIsDown() && !event.RightIsDown() && !event.ShiftDown() &&
                        !event.ControlDown();
  if (!leftOnly || event.GetPosition() == m_anchor) return;
  const wxPoint d = event.GetPosition() - m_anchor;
  const int nh = m_hpos - d.x, nv = m_vpos - d.y;
  const bool inH = nh >= 0 && nh <= MaxPos(true), inV = nv >= 0 && nv <= MaxPos(false);
  if (inH || inV) {
    m_hpos = std::clamp(nh, 0, MaxPos(true));
    m_vpos = std::clamp(nv, 0, MaxPos(false));
    m_hbar->SetThumbPosition(m_hpos);
    m_vbar->SetThumbPosition(m_vpos);
    Refresh(false, &m_viewArea);
    Update();
  }
  m_anchor = event.GetPosition();
}

void CMyShowImageDlg::OnScroll(wxScrollEvent& event) {
  const bool horizontal = event.GetEventObject() == m_hbar;
  int& pos = horizontal ? m_hpos : m_vpos;
  const int size = m_picture ? (horizontal ? m_picture->width : m_picture->height) : 0;
  const int step = size / 70;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLL_LINEUP) pos = std::max(0, pos - step);
  else if (type == wxEVT_SCROLL_LINEDOWN) pos = std::min(MaxPos(horizontal), pos + step);
  else if (type == wxEVT_SCROLL_THUMBTRACK) pos = std::clamp(event.GetPosition(), 0, MaxPos(horizontal));
  else if (type == wxEVT_SCROLL_TOP) pos = 0;
  else if (type == wxEVT_SCROLL_BOTTOM) pos = MaxPos(horizontal);
  // Page steps, the thumb's release and the end of scrolling keep the position.
  (horizontal ? m_hbar : m_vbar)->SetThumbPosition(pos);
  Refresh(false, &m_viewArea);
}

void CMyShowImageDlg::OnContextMenu(wxContextMenuEvent& event) {
  m_menuPoint = event.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : event.GetPosition();
  wxMenu menu;
  auto add = [&menu](int command, const wxString& text) { menu.Append(command - kMenuItemOffset, text); };
  for (int i = 0; i < 9; ++i) add(kMenuFirst + i, wxString::Format(U("颜色加入第%d点"), i + 1));
  add(kMenuFirst + 9, U("颜色加入第0点"));
  menu.AppendSeparator();
  add(kMenuDictionary, U("制作字库"));
  add(kMenuEdit, U("编辑图片"));
  menu.AppendSeparator();
  add(kMenuCancel, U("取消"));
  PopupMenu(&menu, ScreenToClient(m_menuPoint));
}

bool CMyShowImageDlg::WriteEditFile(wxString& path) {
  if (!m_picture) return false;
  const std::string file = WriteAssistantPicture(*m_picture, "tempEdit.bmp");
  if (file.empty()) return false;
  path = wxString::FromUTF8(file);
  return true;
}

void CMyShowImageDlg::OnMenu(wxCommandEvent& event) {
  CMyImageAssistantDlg* assistant = g_imageAssistantDlg;
  const int id = event.GetId() + kMenuItemOffset;
  if (id >= kMenuFirst && id <= kMenuFirst + 9) {
    // 32801-32809 points 1 to 9, 32810 ("第0点") point 10.
    if (assistant) assistant->pickerPage()->SetPointFromPicture(id - kMenuFirst + 1, m_menuPoint);
    return;
  }
  wxString path;
  if (!assistant || !WriteEditFile(path)) return;
  if (id == kMenuDictionary) assistant->SendToDictionary(path);
  else if (id == kMenuEdit) assistant->SendToEditor(path);
}

void CMyShowImageDlg::SavePictureAs() {
  if (!m_picture) {
    QkMessageBox(U("未加载图片,请先加载图片再点击保存!"));
    return;
  }
  const wxString cwd = wxGetCwd();
  const wxString path = QkSaveFileDialog(this, SnapshotSaveName(wxDateTime::Now()), "bmp", "Save File(*.bmp)|*.bmp");
  if (!path.empty()) {
    qk::image::BitmapInfoHeader header;
    if (!qk::image::MakeBitmapInfo24(*m_picture, header) ||
        !qk::image::WriteBitmapFile(header, path.utf8_string(), *m_picture))
      QkMessageBox(U("创建位图文件失败，请确认文件路径是否正确！"));
  }
  wxSetWorkingDirectory(cwd);
}

// ---- CMyMFCTabCtrl ----

CMyMFCTabCtrl::CMyMFCTabCtrl(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxAuiNotebook(parent, 1, pos, size,
                    wxAUI_NB_TOP | wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_WINDOWLIST_BUTTON |
                        wxAUI_NB_SCROLL_BUTTONS) {
  Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CMyMFCTabCtrl::OnPageClose, this);
  Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, &CMyMFCTabCtrl::OnPageClosed, this);
}

CMyShowImageDlg* CMyMFCTabCtrl::View(size_t index) const {
  return index < GetPageCount() ? static_cast<CMyShowImageDlg*>(GetPage(index)) : nullptr;
}

CMyShowImageDlg* CMyMFCTabCtrl::ActiveView() const {
  const int selection = GetSelection();
  return selection < 0 ? nullptr : View(static_cast<size_t>(selection));
}

void CMyMFCTabCtrl::OnPageClose(wxAuiNotebookEvent& event) {
  // The first tab lives as long as the window.
  if (GetPageCount() <= 1 || event.GetSelection() == 0) {
    event.Veto();
    SetSelection(0);
  }
}

void CMyMFCTabCtrl::OnPageClosed(wxAuiNotebookEvent&) {
  if (GetPageCount() == 1) {
    SetPageText(0, wxString::FromUTF8("快照#0"));
    if (g_imageAssistantDlg) g_imageAssistantDlg->RestartSnapshotCounter();
  }
  if (GetPageCount() > 0) SetSelection(0);
}
