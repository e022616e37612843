#include "imageassist/screenspydlg.h"

#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "imageassist/imageassistdlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/bitmapfile.h"
#include "imagecore/magnify.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "platform/screen.h"

namespace {

using qk::image::TrackRect;

wxString U(const char* text) { return wxString::FromUTF8(text); }

// The stock cursor of a part: [0] the selection, [1] to [8] the handles.
constexpr wxStockCursor kPartCursors[9] = {wxCURSOR_SIZING,  wxCURSOR_SIZENWSE, wxCURSOR_SIZENS,
                                           wxCURSOR_SIZENESW, wxCURSOR_SIZEWE,   wxCURSOR_SIZEWE,
                                           wxCURSOR_SIZENESW, wxCURSOR_SIZENS,   wxCURSOR_SIZENWSE};

// Menu 317 in its order; 0 is a separator.
const std::vector<int> kMenu = {CScreenSpyDlg::kSave, CScreenSpyDlg::kCancelCommand, 0,
                                CScreenSpyDlg::kToDictionary, CScreenSpyDlg::kToEditor, 0, CScreenSpyDlg::kFinish};

const char* MenuText(int id) {
  switch (id) {
    case CScreenSpyDlg::kSave: return "保存";
    case CScreenSpyDlg::kCancelCommand: return "取消";
    case CScreenSpyDlg::kToDictionary: return "制作字库";
    case CScreenSpyDlg::kToEditor: return "编辑图片";
    case CScreenSpyDlg::kFinish: return "完成";
    default: return "";
  }
}

bool Contains(const TrackRect& r, const wxPoint& p) { return r.Normalized().Contains(p.x, p.y); }

}  // namespace

CScreenSpyDlg::CScreenSpyDlg(wxWindow* parent) : CFrozenScreenFrame(parent, 372), m_font(CaptureLabelFont()) {
  m_mask.LoadFromResource(kMaskPicture);
  m_handle.LoadFromResource(kHandlePicture);
  m_buttons.LoadFromResource(kButtonPicture);
  if (frozen()) {
    // Every dimmed area shows its part of the frozen screen under the mask
    // stretched over the whole screen: one stretch here, made opaque again,
    // and plain copies later.
    wxBitmap dimmed = qk::image::ToBitmap(*frozen());
    {
      wxMemoryDC dc(dimmed);
      m_mask.DrawStretched(dc, 0, 0, screenWidth(), screenHeight(), 0, 0, 8, 8);
    }
    m_dimmed = qk::image::ToBitmap(qk::image::FromImage(dimmed.ConvertToImage()));
    m_composed = wxBitmap(screenWidth(), screenHeight(), 24);
    // Both sources stay selected: making a drawing context of a bitmap of the
    // screen's size costs as much as a good part of a copy.
    m_dimmedDC.SelectObject(m_dimmed);
    m_frozenDC.SelectObject(const_cast<wxBitmap&>(frozenBitmap()));
  }
  SetView(wxPoint(0, 0), 0, 0);
  wxWindow* c = canvas();
  c->Bind(wxEVT_LEFT_DOWN, &CScreenSpyDlg::OnLeftDown, this);
  c->Bind(wxEVT_MOTION, &CScreenSpyDlg::OnMotion, this);
  c->Bind(wxEVT_LEFT_UP, &CScreenSpyDlg::OnLeftUp, this);
  c->Bind(wxEVT_LEFT_DCLICK, &CScreenSpyDlg::OnDoubleClick, this);
  c->Bind(wxEVT_RIGHT_DOWN, &CScreenSpyDlg::OnRightDown, this);
  c->Bind(wxEVT_MENU, &CScreenSpyDlg::OnMenu, this);
  // The confinement's grab stands in for the toolkit's: nothing to lose.
  c->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

CScreenSpyDlg::~CScreenSpyDlg() {
  Unconfine();
  m_dimmedDC.SelectObject(wxNullBitmap);
  m_frozenDC.SelectObject(wxNullBitmap);
}

void CScreenSpyDlg::SetView(const wxPoint& origin, int scrollX, int scrollY) {
  m_view = {origin.x, origin.y, scrollX, scrollY};
  m_clip = {origin.x, origin.y, origin.x + g_SnapshotViewRect.width, origin.y + g_SnapshotViewRect.height};
}

std::vector<int> CScreenSpyDlg::MenuCommands() { return kMenu; }

const wxBitmap& CScreenSpyDlg::ShownScreen() const { return m_composed.IsOk() ? m_composed : frozenBitmap(); }

void CScreenSpyDlg::OnCovering() {
  // The start: nothing selected, the whole screen dimmed, the pointer kept
  // inside the picture area until the first rectangle is drawn.
  m_hover = kHoverNone;
  m_drawing = m_selectionMade = m_buttonDown = m_ending = false;
  m_dragPart = 0;
  m_selection = {};
  for (TrackRect& r : m_handles) r = {};
  m_saveButton = m_cancelButton = {};
  Confine();
  int x = 0, y = 0;
  if (!qk::screen::GetPointerPosition(x, y)) x = y = 0;
  ShowCursor(0);
  DrawScreen();
  DrawMagnifier(x, y);
}

void CScreenSpyDlg::Confine() {
  Unconfine();
  // The window covers the screen: its events reach it as they do without
  // the grab.
  m_confined = qk::screen::ConfinePointer(ToolkitXDisplay(), XWindowOf(this), m_clip.left, m_clip.top,
                                          m_clip.Width(), m_clip.Height(), true);
}

void CScreenSpyDlg::Unconfine() {
  if (!m_confined) return;
  qk::screen::ReleasePointer(ToolkitXDisplay());
  m_confined = false;
}

void CScreenSpyDlg::EndDialog() {
  Unconfine();
  m_ending = true;
  EndModal(kCancel);
}

bool CScreenSpyDlg::ShowsSelection() const {
  // While a rectangle is drawn or dragged it may be turned over and is shown
  // normalised; otherwise it is normalised, and only arrow keys with Shift
  // leave it without width or height: then nothing of it is shown.
  const int w = m_selection.Width(), h = m_selection.Height();
  if (w == 0 || h == 0) return false;
  return m_drawing || m_dragPart != 0 || qk::image::SpyShowsSelection(m_selection);
}

void CScreenSpyDlg::ComposeScreen() {
  if (!m_composed.IsOk()) return;
  wxMemoryDC dc(m_composed);
  m_shown = ShowsSelection();
  const int W = screenWidth(), H = screenHeight();
  // The whole screen dimmed, then the selection as frozen over it: the four
  // dimmed bands round the selection in one copy.
  dc.Blit(0, 0, W, H, &m_dimmedDC, 0, 0);
  if (!m_shown) {
    m_saveButton = m_cancelButton = {};
    for (TrackRect& r : m_handles) r = {};
    return;
  }
  m_selection = qk::image::ClampSelection(m_selection, m_clip);
  const TrackRect n = m_selection.Normalized();
  const int x0 = n.left, y0 = n.top, cw = n.Width(), ch = n.Height();
  if (cw > 0 && ch > 0) dc.Blit(x0, y0, cw, ch, &m_frozenDC, x0, y0);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(x0 - 1, y0 - 1, cw + 2, ch + 2);
  // The size label, dimmed once more, white text on it.
  const TrackRect label = qk::image::SpyLabelRect(m_selection);
  const wxRect labelRect(label.left, label.top, label.Width(), label.Height());
  m_mask.DrawStretched(dc, labelRect.x, labelRect.y, labelRect.width, labelRect.height, 0, 0, 8, 8);
  dc.SetFont(m_font);
  dc.SetTextForeground(*wxWHITE);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  wxString text = wxString::FromUTF8(qk::image::SpySizeLabel(m_selection, m_view));
  wxSize extent = dc.GetTextExtent(text);
  if (extent.x > labelRect.width) {
    text = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, labelRect.width);
    extent = dc.GetTextExtent(text);
  }
  dc.DrawText(text, labelRect.x, labelRect.y + (labelRect.height - extent.y) / 2);
  // The buttons below the bottom right corner, highlighted under the pointer.
  m_saveButton = qk::image::SpySaveButton(m_selection);
  m_cancelButton = qk::image::SpyCancelButton(m_selection);
  m_buttons.DrawStretched(dc, m_saveButton.left, m_saveButton.top, 53, 26, 0, m_hover == kHoverSave ? 26 : 0, 53, 26);
  m_buttons.DrawStretched(dc, m_cancelButton.left, m_cancelButton.top, 51, 26, 53, m_hover == kHoverCancel ? 26 : 0,
                          51, 26);
  for (int i = 1; i <= 8; ++i) {
    m_handles[i - 1] = qk::image::SpyHandle(m_selection, i);
    m_handle.Draw(dc, m_handles[i - 1].left, m_handles[i - 1].top);
  }
}

void CScreenSpyDlg::DrawScreen() {
  ComposeScreen();
  if (m_shown)
    if (CMyImageAssistantDlg* assistant = g_imageAssistantDlg)
      assistant->SetPickerRange(wxString::FromUTF8(qk::image::SpyRangeText(m_selection, m_view)));
  canvas()->Refresh(false);
  int x = 0, y = 0;
  if (qk::screen::GetPointerPosition(x, y)) DrawMagnifier(x, y);
  canvas()->Update();
}

void CScreenSpyDlg::DrawMagnifier(int x, int y) {
  if (!frozen()) return;
  m_magnifier = qk::image::ToBitmap(qk::image::SpyMagnifier(*frozen(), m_selection.left, m_selection.top,
                                                            m_selection.right, m_selection.bottom, x, y));
  canvas()->RefreshRect(wxRect(0, 0, qk::image::kSpyMagnifierSize, qk::image::kSpyMagnifierSize), false);
}

void CScreenSpyDlg::PaintOver(wxDC& dc) {
  if (m_magnifier.IsOk()) dc.DrawBitmap(m_magnifier, 0, 0);
}

int CScreenSpyDlg::PartAt(const wxPoint& p) const {
  for (int i = 8; i >= 1; --i)
    if (m_handles[i - 1].Contains(p.x, p.y)) return i;
  return m_shown && Contains(m_selection, p) ? 9 : 0;
}

void CScreenSpyDlg::ShowCursor(int part) {
  const int stock = part == 0 ? wxCURSOR_NONE : kPartCursors[part == 9 ? 0 : part];
  if (stock == m_cursorShown) return;
  m_cursorShown = stock;
  canvas()->SetCursor(part == 0 ? CaptureCursor() : wxCursor(static_cast<wxStockCursor>(stock)));
}

void CScreenSpyDlg::OnLeftDown(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  m_lastPoint = p;
  m_buttonDown = true;
  if (!m_selectionMade) {
    m_drawing = true;
    m_selection = {p.x, p.y, p.x, p.y};
    DrawScreen();
    return;
  }
  if (m_saveButton.Contains(p.x, p.y)) {
    m_buttonDown = false;
    SaveSelectionImage(std::string());
    return;
  }
  if (m_cancelButton.Contains(p.x, p.y)) {
    EndDialog();
    return;
  }
  m_dragPart = PartAt(p);
  if (m_dragPart) ShowCursor(m_dragPart);
}

void CScreenSpyDlg::OnMotion(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  if (m_drawing) {
    m_selection.right = p.x;
    m_selection.bottom = p.y;
    DrawScreen();
  } else {
    DrawMagnifier(p.x, p.y);
  }
  if (!m_selectionMade) {
    ShowCursor(0);
    return;
  }
  if (m_dragPart) {
    ShowCursor(m_dragPart);
    const int dx = p.x - m_lastPoint.x, dy = p.y - m_lastPoint.y;
    TrackRect& s = m_selection;
    const int part = m_dragPart;
    if (part == 1 || part == 4 || part == 6 || part == 9) s.left += dx;
    if (part == 3 || part == 5 || part == 8 || part == 9) s.right += dx;
    if (part == 1 || part == 2 || part == 3 || part == 9) s.top += dy;
    if (part == 6 || part == 7 || part == 8 || part == 9) s.bottom += dy;
    m_lastPoint = p;
    DrawScreen();
    return;
  }
  ShowCursor(PartAt(p));
  const int before = m_hover;
  m_hover = kHoverNone;
  if (m_saveButton.Contains(p.x, p.y)) m_hover = kHoverSave;
  if (m_cancelButton.Contains(p.x, p.y)) m_hover = kHoverCancel;
  if (m_hover != before) DrawScreen();
}

void CScreenSpyDlg::OnLeftUp(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  Unconfine();
  if (!m_buttonDown) return;
  m_buttonDown = false;
  m_dragPart = 0;
  m_drawing = false;
  m_selectionMade = true;
  m_selection = m_selection.Normalized();
  DrawScreen();
  ShowCursor(m_shown && Contains(m_selection, p) ? 9 : PartAt(p));
}

void CScreenSpyDlg::OnDoubleClick(wxMouseEvent& event) {
  if (m_shown && Contains(m_selection, event.GetPosition())) RunCommand(kFinish);
}

void CScreenSpyDlg::OnRightDown(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  if (!m_shown || !Contains(m_selection, p)) {
    EndDialog();
    return;
  }
  Unconfine();
  wxMenu menu;
  for (int id : kMenu) {
    if (id == 0) menu.AppendSeparator();
    else menu.Append(id - CMyShowImageDlg::kMenuItemOffset, U(MenuText(id)));
  }
  canvas()->PopupMenu(&menu, p);
  // A menu closed without a choice leaves the dialog running: the menu took
  // the keyboard for itself.
  if (running() && !m_ending) HoldKeyboardAgain();
}

void CScreenSpyDlg::OnMenu(wxCommandEvent& event) { RunCommand(event.GetId() + CMyShowImageDlg::kMenuItemOffset); }

void CScreenSpyDlg::RunCommand(int id) {
  Unconfine();
  CMyImageAssistantDlg* assistant = g_imageAssistantDlg;
  switch (id) {
    case kSave:
      SaveSelectionImage(std::string());
      break;
    case kFinish: {
      const std::string path = AssistantWorkFile("tempFile.bmp");
      if (SaveSelectionImage(path) && assistant) assistant->AddCaptureTab(wxString::FromUTF8(path));
      break;
    }
    case kToDictionary:
    case kToEditor: {
      // The hand-over file of the assistant's pages.
      const std::string path = AssistantWorkFile("tempEdit.bmp");
      if (!SaveSelectionImage(path) || !assistant) break;
      if (id == kToDictionary) assistant->SendToDictionary(wxString::FromUTF8(path));
      else assistant->SendToEditor(wxString::FromUTF8(path));
      break;
    }
    default:
      break;
  }
  EndDialog();
}

bool CScreenSpyDlg::SaveSelectionImage(const std::string& path) {
  Unconfine();
  std::string target = path;
  if (target.empty()) {
    // The chooser belongs to the window manager, which this window covers.
    Uncover();
    target = QkSaveFileDialog(GetParent(), U("未命名"), "bmp", U("BMP 图片格式 (*.bmp)|*.bmp||")).utf8_string();
    if (target.empty()) {
      EndDialog();
      return false;
    }
  }
  // BMP whatever the extension; a selection without width or height makes
  // no picture and no file.
  const TrackRect s = m_selection;
  bool written = false;
  if (frozen() && s.Width() > 0 && s.Height() > 0)
    if (std::optional<qk::image::RgbPicture> part = qk::image::CropPicture(*frozen(), s.left, s.top, s.right, s.bottom))
      written = qk::image::WriteBitmapFile24(target, *part);
  m_selection.right = m_selection.left;
  m_selection.bottom = m_selection.top;
  m_selectionMade = false;
  EndDialog();
  return written;
}

void CScreenSpyDlg::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  int dx = 0, dy = 0;
  if (key == WXK_ESCAPE) {
    EndDialog();
  } else if (ArrowKeyStep(key, dx, dy)) {
    TrackRect& s = m_selection;
    if (event.ShiftDown()) {
      // One edge moves inwards.
      if (dx < 0) --s.right;
      if (dx > 0) ++s.left;
      if (dy < 0) --s.bottom;
      if (dy > 0) ++s.top;
    } else {
      s = {s.left + dx, s.top + dy, s.right + dx, s.bottom + dy};
    }
    qk::screen::MovePointerBy(dx, dy);
    DrawScreen();
  } else {
    // Enter and the other keys end nothing: the dialog ends through its
    // commands, the right button and Esc only.
    event.Skip();
  }
}
