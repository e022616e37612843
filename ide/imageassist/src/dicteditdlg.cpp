#include "imageassist/dicteditdlg.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <filesystem>

#include "base/globals.h"
#include "base/settings.h"
#include "build_android/device_link.h"
#include "build_android/device_protocol.h"
#include "dictcore/matrix.h"
#include "imageassist/buttoncollection.h"
#include "imageassist/capturedlgs.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/windows_x11.h"
#include "platform/wxtext.h"
// Last: Xlib defines None, which this file does not use.
#include <X11/Xlib.h>
#undef None

using qk::dict::ScreenRect;
using qk::dict::ShownList;

namespace {

wxString U(const char* text) { return wxString::FromUTF8(text); }
wxString W(std::u16string_view text) { return qk::FromU16(text); }
std::u16string Units(const wxString& text) { return qk::ToU16(text); }
std::string Utf8(const std::u16string& text) { return qk::ToUtf8(qk::FromU16(text)); }

// Control ids of the page.
enum : int {
  kSourceView = 1163, kBinarisedView = 1164, kLoad = 1157, kEdit = 1158, kSave = 1159, kCapture = 1180,
  kRegion = 1182, kDescription = 1161, kFirstSwatch = 1147, kFirstColour = 1127, kFirstTolerance = 1137,
  kExtractOne = 1166, kExtractMany = 1167, kMatrixView = 1165, kScroll = 1168, kName = 1126, kAdd = 1170,
  kDelete = 1171, kOpenDictionary = 1160, kSaveDictionaryAs = 1179, kReload = 1169, kPath = 1125, kList = 1086,
  kAndroid = 1189, kPc = 1190, kOcr = 1172, kFind = 1173, kSimilarity = 1175, kFindText = 1176, kResult = 1174,
  kRange = 1181, kRangeShown = 1026, kPicker = 1191, kHandle = 1019, kHex = 1192, kClass = 1020, kTitle = 1021,
  kBind = 1183,
};
// The check box of row k: 1162 for row 1, 1029 + k for rows 2 to 10.
int EnabledId(int row) { return row == 1 ? 1162 : 1029 + row; }

constexpr int kF6 = 117;  // the virtual-key code of F6
constexpr int kMatrixViewWidth = 202, kMatrixViewHeight = 91;

// The toolkit's timers for the page.
class WxPageTimers : public IDictPageTimers {
 public:
  explicit WxPageTimers(wxEvtHandler* owner) : track_(owner, CDictEditDlg::kTrackTimer), f6_(owner, CDictEditDlg::kF6Timer) {}
  void Start(int id, int periodMs) override { Timer(id).Start(periodMs); }
  void Stop(int id) override { Timer(id).Stop(); }

 private:
  wxTimer& Timer(int id) { return id == CDictEditDlg::kTrackTimer ? track_ : f6_; }
  wxTimer track_, f6_;
};

// The part of a picture that fits a view, as the view shows it.
wxBitmap ShownPart(const qk::image::RgbPicture& picture, int width, int height) {
  const int w = std::min(width, picture.width), h = std::min(height, picture.height);
  if (w <= 0 || h <= 0) return wxBitmap();
  wxImage image(w, h, false);
  unsigned char* d = image.GetData();
  for (int y = 0; y < h; ++y)
    std::copy_n(&picture.rgb[static_cast<size_t>(y) * picture.width * 3], static_cast<size_t>(w) * 3,
                d + static_cast<size_t>(y) * w * 3);
  return wxBitmap(image);
}

// Whether the top-level window is off the screen (unmapped) by the server's word.
bool Unmapped(wxWindow* window) {
  GtkWidget* widget = window->GetHandle();
  GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
  if (!gdk || !GDK_IS_X11_WINDOW(gdk)) return true;
  Display* display = gdk_x11_display_get_xdisplay(gdk_window_get_display(gdk));
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, GDK_WINDOW_XID(gdk), &attributes)) return true;
  return attributes.map_state == IsUnmapped;
}

}  // namespace

CDictEditDlg::CDictEditDlg(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, 373, pos, size, wxTAB_TRAVERSAL) {
  m_ownTimers = std::make_unique<WxPageTimers>(this);
  m_timers = m_ownTimers.get();
  Bind(wxEVT_TIMER, &CDictEditDlg::OnTimerEvent, this);
  Build();
  Start();
}

CDictEditDlg::~CDictEditDlg() {
  for (int id : {kTrackTimer, kF6Timer})
    if (m_timerPeriod[id] > 0) m_timers->Stop(id);
}

void CDictEditDlg::Build() {
  // Controls go into `into`, placed in dialog units from the page's origin
  // less `shift` (the origin of `into` on the page).
  wxWindow* into = this;
  wxPoint shift(0, 0);
  auto R = [this, &shift](int x, int y, int w, int h) {
    return wxRect(ConvertDialogToPixels(wxPoint(x, y)) - shift, ConvertDialogToPixels(wxSize(w, h)));
  };
  auto label = [&into, &R](const char* text, int x, int y, int w) {
    const wxRect r = R(x, y + 2, w, 9);
    new wxStaticText(into, wxID_ANY, U(text), r.GetPosition(), r.GetSize());
  };
  auto button = [&into, &R](int id, const char* text, int x, int y, int w, int h = 14) {
    const wxRect r = R(x, y, w, h);
    return new wxButton(into, id, U(text), r.GetPosition(), r.GetSize());
  };
  auto edit = [&into, &R](int id, int x, int y, int w, long style = 0, int h = 12) {
    const wxRect r = R(x, y, w, h);
    return new wxTextCtrl(into, id, wxString(), r.GetPosition(), r.GetSize(), style);
  };
  auto view = [this, &R](int id, int x, int y, int w, int h) {
    const wxRect r = R(x, y, w, h);
    auto* v = new wxWindow(this, id, r.GetPosition(), r.GetSize(), wxBORDER_NONE);
    v->SetBackgroundStyle(wxBG_STYLE_PAINT);
    return v;
  };

  // The two pictures side by side with the picture buttons between them.
  label("原图", 7, 7, 40);
  label("二值化图", 210, 7, 60);
  m_sourceView = view(kSourceView, 7, 18, 166, 62);
  m_binarisedView = view(kBinarisedView, 210, 18, 166, 62);
  button(kLoad, "加载", 175, 18, 33);
  button(kEdit, "编辑", 175, 34, 33);
  button(kSave, "保存", 175, 50, 33);
  button(kCapture, "截图/ F6", 175, 66, 33);
  // The capture region, the description and the ten colour rows.
  label("截图范围:", 7, 84, 40);
  m_region = edit(kRegion, 48, 84, 122, wxTE_READONLY);
  label("颜色描述:", 7, 99, 40);
  m_description = edit(kDescription, 48, 99, 122, wxTE_READONLY);
  label("颜色", 10, 115, 24);
  label("RGB", 42, 115, 40);
  label("偏色", 94, 115, 40);
  label("选择", 146, 115, 24);
  for (int k = 1; k <= qk::dict::kColourRows; ++k) {
    const int y = 127 + 16 * (k - 1);
    const wxRect s = R(10, y, 26, 12);
    m_swatch[k - 1] = new CColorPictureCtrl(this, kFirstSwatch + k - 1, s.GetPosition(), s.GetSize());
    // After the click's own handling, so that the toolkit's hold on the
    // pointer ends before the catcher covers the screen.
    m_swatch[k - 1]->Bind(wxEVT_LEFT_DOWN, [this, k](wxMouseEvent&) { CallAfter([this, k] { PickRowColor(k); }); });
    m_colour[k - 1] = edit(kFirstColour + k - 1, 42, y, 48);
    m_tolerance[k - 1] = edit(kFirstTolerance + k - 1, 94, y, 48);
    const wxRect c = R(148, y + 1, 20, 10);
    m_enabled[k - 1] = new wxCheckBox(this, EnabledId(k), wxString(), c.GetPosition(), c.GetSize());
  }
  // The middle column: extraction, the matrix view, the test result.
  button(kExtractOne, "提取点阵(单个)", 175, 83, 66);
  button(kExtractMany, "提取点阵(多个)", 245, 83, 66);
  const wxPoint matrixAt = ConvertDialogToPixels(wxPoint(175, 102));
  m_matrixView = new wxWindow(this, kMatrixView, matrixAt, wxSize(kMatrixViewWidth, kMatrixViewHeight), wxBORDER_NONE);
  m_matrixView->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_scroll = new wxScrollBar(this, kScroll, wxPoint(matrixAt.x, matrixAt.y + kMatrixViewHeight + 2),
                             wxSize(kMatrixViewWidth, -1), wxSB_HORIZONTAL);
  m_result = edit(kResult, 175, 177, 134, wxTE_READONLY | wxTE_MULTILINE | wxVSCROLL, 91);
  m_rangeShown = edit(kRangeShown, 175, 271, 134, wxTE_READONLY);
  // Naming, the platform and the tests.
  label("定义文字:", 313, 102, 62);
  m_name = edit(kName, 313, 113, 62);
  button(kAdd, "回车添加到字库", 313, 128, 62);
  button(kDelete, "删除(Delete键)", 313, 144, 62);
  {
    const wxRect a = R(313, 162, 30, 10), p = R(345, 162, 30, 10);
    m_android = new wxRadioButton(this, kAndroid, U("安卓"), a.GetPosition(), a.GetSize(), wxRB_GROUP);
    m_pc = new wxRadioButton(this, kPc, U("PC"), p.GetPosition(), p.GetSize());
  }
  button(kOcr, "识字(Ocr)测试", 313, 177, 62);
  button(kFind, "找字(FindStr)测试", 313, 193, 62);
  label("相似度:", 313, 211, 30);
  m_similarity = edit(kSimilarity, 345, 211, 30);
  label("输入要找的字:", 313, 226, 62);
  m_findText = edit(kFindText, 313, 238, 62);
  button(kRange, "设置范围 (识找字)", 313, 255, 62);
  // The dictionary file and its list.
  button(kOpenDictionary, "打开/新建字库", 383, 7, 56);
  button(kSaveDictionaryAs, "字库另存为", 441, 7, 56);
  button(kReload, "编辑字库", 499, 7, 56);
  label("字库文件:", 383, 28, 36);
  m_path = edit(kPath, 420, 28, 135, wxTE_READONLY);
  {
    const wxRect r = R(383, 44, 172, 239);
    m_list = new wxListBox(this, kList, r.GetPosition(), r.GetSize(), 0, nullptr, wxLB_EXTENDED | wxLB_HSCROLL);
  }
  // The window of the captures: a group whose controls are its children;
  // the toolkit places them below the group's title, about 8 units down.
  {
    const wxRect g = R(7, 288, 370, 62);
    auto* group = new wxStaticBox(this, wxID_ANY, U("窗口相关"), g.GetPosition(), g.GetSize());
    into = group;
    shift = g.GetPosition() + ConvertDialogToPixels(wxPoint(0, 8));
    m_picker = new CMyPic(group, kPicker, this, R(16, 304, 1, 1).GetPosition());
    label("句柄:", 50, 300, 24);
    m_handle = edit(kHandle, 76, 300, 70);
    const wxRect hex = R(152, 301, 50, 10);
    m_hexBox = new wxCheckBox(group, kHex, U("16进制"), hex.GetPosition(), hex.GetSize());
    m_bind = button(kBind, "绑定", 210, 299, 50);
    label("类型:", 50, 316, 24);
    m_class = edit(kClass, 76, 316, 290, wxTE_READONLY);
    label("标题:", 50, 332, 24);
    m_title = edit(kTitle, 76, 332, 290, wxTE_READONLY);
    for (wxWindow* child : group->GetChildren()) child->Bind(wxEVT_KEY_UP, &CDictEditDlg::OnKeyUp, this);
    into = this;
    shift = wxPoint(0, 0);
  }

  for (wxWindow* v : {m_sourceView, m_binarisedView}) v->Bind(wxEVT_PAINT, &CDictEditDlg::PaintPictures, this);
  m_matrixView->Bind(wxEVT_PAINT, &CDictEditDlg::PaintMatrixView, this);
  Bind(wxEVT_BUTTON, &CDictEditDlg::OnCommand, this);
  Bind(wxEVT_CHECKBOX, &CDictEditDlg::OnCommand, this);
  Bind(wxEVT_RADIOBUTTON, &CDictEditDlg::OnCommand, this);
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowMatrixPreview(); }, kList);
  for (int k = 0; k < qk::dict::kColourRows; ++k) {
    m_colour[k]->Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) {
      UpdateSwatch(k + 1);
      BuildColorDescription();
      SaveColorRows();
    });
    m_tolerance[k]->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      BuildColorDescription();
      SaveColorRows();
    });
  }
  m_scroll->Bind(wxEVT_SCROLL_LINEUP, &CDictEditDlg::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_LINEDOWN, &CDictEditDlg::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_PAGEUP, &CDictEditDlg::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_PAGEDOWN, &CDictEditDlg::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_THUMBTRACK, &CDictEditDlg::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_THUMBRELEASE, &CDictEditDlg::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_TOP, &CDictEditDlg::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_BOTTOM, &CDictEditDlg::OnScroll, this);
  Bind(wxEVT_CHAR_HOOK, &CDictEditDlg::OnCharHook, this);
  // Delete deletes list items wherever the focus is, except in an edit,
  // where it edits the text.
  Bind(wxEVT_KEY_UP, &CDictEditDlg::OnKeyUp, this);
  for (wxWindow* child : GetChildren()) child->Bind(wxEVT_KEY_UP, &CDictEditDlg::OnKeyUp, this);
  Bind(wxEVT_CONTEXT_MENU, &CDictEditDlg::OnContextMenu, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteSelectedEntries(); }, kMenuDelete - kMenuItemOffset);
}

void CDictEditDlg::Start() {
  m_scroll->SetScrollbar(0, 1, 1, 1);
  m_scroll->Disable();
  m_previewWidth = 0;
  m_initialising = true;
  LoadColorRows();
  m_enabled[0]->SetValue(true);
  m_description->ChangeValue(m_colour[0]->GetValue() + "-" + m_tolerance[0]->GetValue());
  m_initialising = false;
  m_similarity->ChangeValue("1.0");
  m_page.platform = qk::dict::kPlatformAndroid;
  LoadDictionary();
  (m_page.platform == qk::dict::kPlatformPc ? m_pc : m_android)->SetValue(true);
  m_radiosSet = true;
  m_rangeShown->ChangeValue("0,0,2000,2000");
  m_timerPeriod[kF6Timer] = 100;
  m_timers->Start(kF6Timer, 100);
}

void CDictEditDlg::SetTimers(IDictPageTimers* timers) {
  IDictPageTimers* next = timers ? timers : m_ownTimers.get();
  for (int id : {kTrackTimer, kF6Timer}) {
    if (m_timerPeriod[id] <= 0) continue;
    m_timers->Stop(id);
    next->Start(id, m_timerPeriod[id]);
  }
  m_timers = next;
}

void CDictEditDlg::OnTimerEvent(wxTimerEvent& event) { OnPageTimer(event.GetId()); }

void CDictEditDlg::OnPageTimer(int id) {
  if (id == kTrackTimer) TrackWindowUnderCursor();
  else if (id == kF6Timer && IsShownOnScreen() && qk::screen::IsVirtualKeyDown(kF6)) CapturePicture();
}

// ---- colour rows ----

void CDictEditDlg::LoadColorRows() {
  for (int k = 0; k < qk::dict::kColourRows; ++k) {
    const wxString colourId = wxString::Format("%d", kFirstColour + k);
    const wxString toleranceId = wxString::Format("%d", kFirstTolerance + k);
    wxString colour = ReadMainSetting("RGB", "RGB" + colourId);
    wxString tolerance = ReadMainSetting("OFFSET", "OFFSET" + toleranceId);
    if (colour.empty()) colour = "000000";
    if (tolerance.empty()) tolerance = "000000";
    m_colour[k]->ChangeValue(colour);
    m_tolerance[k]->ChangeValue(tolerance);
    UpdateSwatch(k + 1);
  }
  m_path->ChangeValue(g_ideFolder + "/qksoft.txt");
}

void CDictEditDlg::SaveColorRows() {
  if (m_initialising) return;
  for (int k = 0; k < qk::dict::kColourRows; ++k) {
    WriteMainSetting("RGB", wxString::Format("RGB%d", kFirstColour + k), m_colour[k]->GetValue());
    WriteMainSetting("OFFSET", wxString::Format("OFFSET%d", kFirstTolerance + k), m_tolerance[k]->GetValue());
  }
}

std::vector<qk::dict::ColourRow> CDictEditDlg::Rows() const {
  std::vector<qk::dict::ColourRow> rows;
  for (int k = 0; k < qk::dict::kColourRows; ++k)
    rows.push_back({Units(m_colour[k]->GetValue()), Units(m_tolerance[k]->GetValue()), m_enabled[k]->GetValue()});
  return rows;
}

uint32_t CDictEditDlg::swatchColour(int row) const { return qk::dict::RowColour(Units(m_colour[row - 1]->GetValue())); }

void CDictEditDlg::UpdateSwatch(int row) {
  // The swatch shows the colour as the description reads it.
  const uint32_t rgb = swatchColour(row);
  m_swatch[row - 1]->SetColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

void CDictEditDlg::BuildColorDescription() {
  const std::u16string description = qk::dict::BuildColourDescription(Rows());
  if (description == m_lastDescription) return;
  m_lastDescription = description;
  m_description->ChangeValue(W(description));
  if (m_source) Binarize();
}

void CDictEditDlg::PickRowColor(int row) {
  bool picked = false;
  {
    CCatchColorDlg dialog(nullptr);
    picked = dialog.DoModal() == CFrozenScreenFrame::kOk;
  }
  Refresh();
  Update();
  if (!picked) return;
  // Six lower-case digits, red first.
  const uint32_t c = g_PickedColor;
  const uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  m_colour[row - 1]->SetValue(wxString::Format("%06x", rgb));
  BuildColorDescription();
  SaveColorRows();
}

// ---- pictures ----

void CDictEditDlg::Binarize() {
  const std::vector<qk::dict::ColourPair> pairs =
      qk::dict::ParseColourDescription(Units(m_description->GetValue()));
  if (!m_source) return;
  const wxSize view = m_sourceView->GetSize();
  m_binarised = qk::dict::Binarize(*m_source, pairs, view.x, view.y);
  m_binarisedShown = ShownPart(*m_binarised, view.x, view.y);
  m_binarisedView->Refresh();
  m_binarisedView->Update();
}

void CDictEditDlg::LoadPicture(const wxString& path) {
  m_source.reset();
  m_sourceShown = wxBitmap();
  m_source = qk::image::LoadPictureFile(path.utf8_string());
  if (m_source) {
    const wxSize view = m_sourceView->GetSize();
    m_sourceShown = ShownPart(*m_source, view.x, view.y);
  }
  m_sourceView->Refresh();
  m_sourceView->Update();
  Binarize();
}

void CDictEditDlg::RefreshPictures() {
  Refresh();
  Update();
}

void CDictEditDlg::PaintPictures(wxPaintEvent& event) {
  auto* view = static_cast<wxWindow*>(event.GetEventObject());
  wxPaintDC dc(view);
  const wxBitmap& shown = view == m_sourceView ? m_sourceShown : m_binarisedShown;
  const wxSize size = view->GetClientSize();
  // Black where the picture does not reach.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  if (!shown.IsOk()) {
    dc.DrawRectangle(wxPoint(0, 0), size);
    return;
  }
  if (shown.GetWidth() < size.x) dc.DrawRectangle(shown.GetWidth(), 0, size.x - shown.GetWidth(), size.y);
  if (shown.GetHeight() < size.y) dc.DrawRectangle(0, shown.GetHeight(), shown.GetWidth(), size.y - shown.GetHeight());
  dc.DrawBitmap(shown, 0, 0);
}

void CDictEditDlg::PaintMatrixView(wxPaintEvent&) {
  wxPaintDC dc(m_matrixView);
  const wxSize size = m_matrixView->GetClientSize();
  const int innerW = size.x - 2, innerH = size.y - 2;
  dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(wxPoint(0, 0), size);
  if (!m_previewShown.IsOk()) return;
  const int w = std::min(m_previewWidth, innerW);
  const int first = m_previewWidth > innerW ? m_scroll->GetThumbPosition() : 0;
  const int from = std::max(0, std::min(first, m_previewWidth - w));
  wxMemoryDC source(m_previewShown);
  dc.Blit(1, 1, w, std::min(innerH, m_previewShown.GetHeight()), &source, from, 0);
}

void CDictEditDlg::OpenPicture() {
  const wxString path = ChooseOpenFile(this, wxString(), wxString(), U("BMP 位图文件(*.bmp)|*.bmp"));
  if (!path.empty()) LoadPicture(path);
}

void CDictEditDlg::SavePicture() {
  if (!m_source) return;
  const wxString path = QkSaveFileDialog(this, SnapshotSaveName(wxDateTime::Now()), "bmp", "Save File(*.bmp)|*.bmp");
  if (path.empty()) return;
  qk::image::BitmapInfoHeader header;
  if (!qk::image::MakeBitmapInfo24(*m_source, header) ||
      !qk::image::WriteBitmapFile(header, path.utf8_string(), *m_source))
    QkMessageBox(U("创建位图文件失败，请确认文件路径是否正确！"));
}

void CDictEditDlg::EditPicture() {
  if (!m_source) {
    QkMessageBox(U("还未加载图片,请先加载图片再操作!"));
    return;
  }
  // Handed over through the user's own work folder like every other picture
  // of the assistant, not the install folder.
  const std::string file = WriteAssistantPicture(*m_source, "tempEdit.bmp");
  if (file.empty()) {
    QkMessageBox(U("加载图片出现异常!"));
    return;
  }
  if (CMyImageAssistantDlg* assistant = g_imageAssistantDlg) assistant->SendToEditor(wxString::FromUTF8(file));
}

// ---- captures ----

bool CDictEditDlg::CaptureRegion(const std::string& file, ScreenRect& rect) {
  // The assistant leaves the screen first, so that the capture freezes what
  // lies under it: up to 10 s in steps of 100 ms.
  CMyImageAssistantDlg* assistant = g_imageAssistantDlg;
  if (assistant) {
    assistant->Hide();
    wxMilliSleep(100);
    for (int i = 0; i < 100 && !Unmapped(assistant); ++i) wxMilliSleep(100);
  }
  std::error_code ec;
  std::filesystem::remove(file, ec);
  bool chosen = false;
  {
    CMyCatchScreenDlg dialog(nullptr);
    dialog.SetOutputPath(file);
    if (dialog.DoModal() == CFrozenScreenFrame::kOk) {
      const qk::image::TrackRect r = dialog.tracker().rect.Normalized();
      rect = {r.left, r.top, r.right, r.bottom};
      chosen = true;
    }
  }
  if (assistant) assistant->Show();
  return chosen;
}

void CDictEditDlg::CapturePicture() {
  const std::string file = AssistantWorkFile("tempqk.bmp");
  ScreenRect rect;
  if (file.empty() || !CaptureRegion(file, rect)) return;
  if (m_bound) {
    if (std::optional<qk::screen::WindowInfo> w = qk::screen::ReadWindow(m_windowHandle))
      rect = qk::dict::ToClient(rect, w->clientX, w->clientY);
  }
  m_region->ChangeValue(W(qk::dict::RegionText(rect)));
  LoadPicture(wxString::FromUTF8(file));
}

void CDictEditDlg::SetSearchRange() {
  qk::dict::TakePlatformFromRadios(m_page, Radios());
  if (m_page.platform == qk::dict::kPlatformPc) {
    const std::string file = AssistantWorkFile("catchRange.bmp");
    ScreenRect rect;
    if (file.empty() || !CaptureRegion(file, rect)) return;
    m_rangeShown->ChangeValue(W(qk::dict::RegionText(rect)));
    m_searchRange = qk::dict::RangeText(rect);
    return;
  }
  CMySetRectDlg dialog(this);
  if (dialog.DoModal() != wxID_OK) return;
  m_searchRange = Units(dialog.m_range);
  m_rangeShown->ChangeValue(dialog.m_rangeText);
}

// ---- window binding ----

void CDictEditDlg::OnPickStarted() {
  if (!IsShownOnScreen() || m_bound) return;
  m_timerPeriod[kTrackTimer] = 150;
  m_timers->Start(kTrackTimer, 150);
}

void CDictEditDlg::OnPickEnded() {
  if (m_timerPeriod[kTrackTimer] <= 0) return;
  m_timerPeriod[kTrackTimer] = 0;
  m_timers->Stop(kTrackTimer);
}

void CDictEditDlg::ShowHandle() {
  if (m_windowHandle == 0) m_handle->ChangeValue(wxString());
  else m_handle->ChangeValue(wxString::Format(m_hex ? "%lX" : "%lu", m_windowHandle));
}

void CDictEditDlg::TrackWindowUnderCursor() {
  const std::optional<qk::screen::WindowInfo> w = qk::screen::WindowUnderPointer();
  if (!w) return;
  m_title->ChangeValue(wxString::FromUTF8(w->title));
  m_class->ChangeValue(wxString::FromUTF8(w->className));
  m_windowHandle = w->handle;
  ShowHandle();
  // A frame of its own window over the target: nothing is drawn into it.
  qk::screen::FlashFrame(w->clientX, w->clientY, w->width, w->height, 3, 0x7D007D, 100);
}

void CDictEditDlg::ShowHandleInHex() {
  m_hex = m_hexBox->GetValue();
  ShowHandle();
}

void CDictEditDlg::BindWindow() {
  if (m_bind->GetLabel() == U("绑定")) {
    const wxString text = m_handle->GetValue();
    if (text.empty()) return;
    unsigned long handle = 0;
    if (!text.ToULong(&handle, m_hex ? 16 : 10)) handle = 0;
    m_windowHandle = handle;
    m_handle->Disable();
    m_bound = true;
    m_bind->SetLabel(U("解除绑定"));
  } else {
    m_windowHandle = 0;
    m_bound = false;
    m_bind->SetLabel(U("绑定"));
    m_handle->Enable();
  }
}

// ---- the dictionary file ----

qk::dict::PlatformRadio CDictEditDlg::Radios() const {
  if (!m_radiosSet) return qk::dict::PlatformRadio::None;
  if (m_android->GetValue()) return qk::dict::PlatformRadio::Android;
  if (m_pc->GetValue()) return qk::dict::PlatformRadio::Pc;
  return qk::dict::PlatformRadio::None;
}

void CDictEditDlg::FillListFromDictionary() {
  m_list->Clear();
  m_shown = ShownList::Dictionary;
  if (m_page.dictionary.empty()) return;
  wxArrayString items;
  for (const qk::dict::DictEntryView e : m_page.dictionary) items.Add(W(qk::dict::ListForm(e)));
  m_list->Append(items);
  SelectOnly(0);
  ShowMatrixPreview();
}

void CDictEditDlg::LoadDictionary() {
  m_page.path = m_path->GetValue().utf8_string();
  const qk::dict::LoadResult result = qk::dict::LoadDictionary(m_page, Radios());
  if (result == qk::dict::LoadResult::NoPath) return;
  FillListFromDictionary();
  if (result == qk::dict::LoadResult::WriteFailed) QkMessageBox(U("字库文件保存失败:") + m_path->GetValue());
}

void CDictEditDlg::SaveDictionary() {
  m_page.path = m_path->GetValue().utf8_string();
  if (!qk::dict::SaveDictionary(m_page, Radios())) QkMessageBox(U("字库文件保存失败:") + m_path->GetValue());
}

void CDictEditDlg::SaveDictionaryAs() {
  const qk::dict::PlatformRadio radios = Radios();
  const wxString path = QkSaveFileDialog(this, wxString(), ".txt", U("字库文件(.txt)|*.txt"));
  if (path.empty()) return;
  if (!qk::dict::SaveDictionaryAs(m_page, radios, path.utf8_string()))
    QkMessageBox(U("字库文件保存失败:") + path);
}

void CDictEditDlg::OpenDictionary() {
  const wxString path = ChooseOpenFile(this, wxString(), wxString(), U("txt文件(*.txt)|*.txt|所有文件(*.*)|*.*"));
  if (path.empty()) return;
  m_path->ChangeValue(path);
  SaveColorRows();
  LoadDictionary();
}

void CDictEditDlg::ConvertToAndroid() {
  if (!qk::dict::ConvertToAndroid(m_path->GetValue().utf8_string()))
    QkMessageBox(U("字库文件保存失败:") + m_path->GetValue());
}

void CDictEditDlg::ConvertToPc() {
  if (!qk::dict::ConvertToPc(m_path->GetValue().utf8_string()))
    QkMessageBox(U("字库文件保存失败:") + m_path->GetValue());
}

// ---- recognition tests ----

bool CDictEditDlg::RecognitionInputsReady(bool find, qk::dict::RecognitionInputs& in, std::string& similarityText) {
  qk::dict::TakePlatformFromRadios(m_page, Radios());
  if (m_page.platform == qk::dict::kPlatformAndroid && !qk::android::g_DebugAppConnected) {
    QkMessageBox(U("QK未连接手机设备,请先连接设备!"));
    return false;
  }
  m_result->ChangeValue(wxString());
  if (m_page.dictionary.empty()) {
    QkMessageBox(U("当前字库文件为空,请先制作字库再测试!"));
    return false;
  }
  if (m_path->GetValue().empty()) return false;
  const std::optional<double> similarity = qk::dict::AcceptSimilarity(Units(m_similarity->GetValue()));
  if (!similarity) {
    QkMessageBox(U("相似度输入有误,取值范围为0.5~1.0!"));
    return false;
  }
  in.similarity = *similarity;
  similarityText = m_similarity->GetValue().utf8_string();
  in.colours = qk::dict::TestColourDescription(Units(m_description->GetValue()));
  in.range = m_searchRange;
  in.dictionaryPath = Units(m_path->GetValue());
  if (find) {
    in.text = std::u16string(qk::dict::TrimBlanks(Units(m_findText->GetValue())));
    if (in.text.empty()) {
      QkMessageBox(U("请输入你要找的字,再点击找字测试按钮!"));
      return false;
    }
  }
  return true;
}

void CDictEditDlg::OcrTest() { RunRecognitionTest(false); }

void CDictEditDlg::FindTextTest() { RunRecognitionTest(true); }

void CDictEditDlg::RunRecognitionTest(bool find) {
  qk::dict::RecognitionInputs in;
  std::string similarity;
  if (!RecognitionInputsReady(find, in, similarity)) return;
  if (m_page.platform == qk::dict::kPlatformPc) {
    const std::string library = qk::ToUtf8(g_ideFolder + "/QApi.Dll");
    const std::optional<std::u16string> result =
        find ? qk::dict::RunLibraryFindText(library, in) : qk::dict::RunLibraryOcr(library, in);
    m_result->ChangeValue(U(find ? "(windows平台下找字结果):\r\n" : "(windows平台下识字结果):\r\n") +
                          (result ? W(*result) : U("加载库失败。")));
  } else {
    const std::string path = Utf8(in.dictionaryPath), range = Utf8(in.range), colours = Utf8(in.colours);
    const std::string reply = find ? qk::android::PhoneFindString(path, range, colours, similarity, Utf8(in.text))
                                   : qk::android::PhoneOcr(path, range, colours, similarity);
    m_result->ChangeValue(U(find ? "(安卓平台下找字结果):\r\n" : "(安卓平台下识字结果):\r\n") + qk::FromUtf8(reply));
  }
}

// ---- the list, the preview, naming and deleting ----

std::vector<size_t> CDictEditDlg::SelectedItems() const {
  wxArrayInt selections;
  m_list->GetSelections(selections);
  std::vector<size_t> out(selections.begin(), selections.end());
  std::sort(out.begin(), out.end());
  return out;
}

void CDictEditDlg::SelectOnly(int item) {
  m_list->DeselectAll();
  m_list->SetSelection(item);
}

void CDictEditDlg::ExtractMatrices(bool several) {
  qk::dict::ExtractMatrices(m_page, m_binarised ? &*m_binarised : nullptr, several);
}

void CDictEditDlg::ShowExtractedList() {
  if (m_page.extracted.empty()) return;
  m_list->Clear();
  m_shown = ShownList::Extracted;
  wxArrayString items;
  for (const qk::dict::DictEntry& e : m_page.extracted) items.Add(W(qk::dict::ListForm(e)));
  m_list->Append(items);
  SelectOnly(0);
  ShowMatrixPreview();
}

void CDictEditDlg::ShowMatrixPreview() {
  const std::vector<size_t> selected = SelectedItems();
  if (selected.empty()) return;
  m_name->SetFocus();
  m_name->ChangeValue(wxString());
  const std::u16string item = Units(m_list->GetString(static_cast<unsigned>(selected.front())));
  m_preview = qk::dict::MatrixPreview(qk::dict::ListItemMatrix(item));
  m_previewWidth = m_preview.width;
  m_previewShown = m_preview.empty() ? wxBitmap() : wxBitmap(qk::image::ToImage(m_preview));
  const int inner = m_matrixView->GetSize().x - 2;
  if (inner < m_previewWidth) {
    m_scroll->SetScrollbar(0, inner, m_previewWidth, inner);
    m_scroll->Enable();
  } else {
    m_scroll->Disable();
  }
  m_matrixView->Refresh();
  m_matrixView->Update();
}

void CDictEditDlg::OnScroll(wxScrollEvent& event) {
  int position = m_scroll->GetThumbPosition();
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLL_LINEUP) position = std::max(0, position - qk::dict::PreviewScrollStep(m_previewWidth));
  else if (type == wxEVT_SCROLL_LINEDOWN) position += qk::dict::PreviewScrollStep(m_previewWidth);
  else if (type == wxEVT_SCROLL_THUMBTRACK) position = event.GetPosition();
  else if (type == wxEVT_SCROLL_TOP) position = 0;
  else if (type == wxEVT_SCROLL_BOTTOM) position = m_scroll->GetRange() - m_scroll->GetThumbSize();
  else if (type == wxEVT_SCROLL_PAGEUP || type == wxEVT_SCROLL_PAGEDOWN) position = m_scroll->GetThumbPosition();
  position = std::max(0, std::min(position, m_scroll->GetRange() - m_scroll->GetThumbSize()));
  m_scroll->SetThumbPosition(position);
  m_matrixView->Refresh();
  m_matrixView->Update();
}

void CDictEditDlg::AddToDictionary() {
  const std::vector<size_t> selected = SelectedItems();
  if (selected.empty()) return;
  const size_t i = selected.front(), n = m_list->GetCount();
  const std::u16string name(qk::dict::TrimBlanks(Units(m_name->GetValue())));
  if (name.find(u'$') != std::u16string::npos) {
    QkMessageBox(U("定义字库文字不能有符号($),请重新输入!"));
    m_name->ChangeValue(wxString());
    return;
  }
  if (name.empty()) return;
  const std::optional<std::u16string> item = qk::dict::NameListItem(m_page, m_shown, i, name);
  if (!item) return;
  m_list->Delete(static_cast<unsigned>(i));
  m_list->Insert(W(*item), static_cast<unsigned>(i));
  SelectOnly(static_cast<int>(i + 1 == n ? i : i + 1));
  ShowMatrixPreview();
  m_name->ChangeValue(wxString());
  m_name->SetFocus();
  SaveDictionary();
}

void CDictEditDlg::DeleteSelectedEntries() {
  const std::vector<size_t> selected = SelectedItems();
  if (selected.empty()) return;
  const qk::dict::DeleteOutcome outcome =
      qk::dict::DeleteListItems(m_page, m_shown, selected, m_list->GetCount());
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) m_list->Delete(static_cast<unsigned>(*it));
  if (outcome.dictionaryChanged) SaveDictionary();
  if (outcome.select >= 0) {
    SelectOnly(outcome.select);
    ShowMatrixPreview();
  } else {
    m_preview = qk::image::RgbPicture();
    m_previewShown = wxBitmap();
    m_previewWidth = 0;
    m_scroll->Disable();
    RefreshPictures();
  }
}

// ---- keys, menu, commands ----

void CDictEditDlg::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_UP || key == WXK_DOWN) {
    const std::vector<size_t> selected = SelectedItems();
    if (!selected.empty()) {
      const int count = static_cast<int>(m_list->GetCount());
      const int target = key == WXK_UP ? std::max(0, static_cast<int>(selected.front()) - 1)
                                       : std::min(count - 1, static_cast<int>(selected.back()) + 1);
      SelectOnly(target);
      ShowMatrixPreview();
      return;
    }
  }
  event.Skip();
}

void CDictEditDlg::OnKeyUp(wxKeyEvent& event) {
  auto* target = wxDynamicCast(event.GetEventObject(), wxWindow);
  const int key = event.GetKeyCode();
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && target == m_name) AddToDictionary();
  else if ((key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && !wxDynamicCast(target, wxTextCtrl))
    DeleteSelectedEntries();
  event.Skip();
}

void CDictEditDlg::OnContextMenu(wxContextMenuEvent& event) {
  const wxPoint at = event.GetPosition();
  if (at == wxDefaultPosition || !GetScreenRect().Contains(at)) return;
  wxMenu menu;
  menu.Append(kMenuDelete - kMenuItemOffset, U("删除选中项"));
  menu.Append(kMenuCancel - kMenuItemOffset, U("取消"));
  PopupMenu(&menu, ScreenToClient(at));
}

void CDictEditDlg::OnCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  if (id == EnabledId(1) || (id >= EnabledId(2) && id <= EnabledId(10))) {
    BuildColorDescription();
    return;
  }
  switch (id) {
    case kLoad: OpenPicture(); break;
    case kEdit: EditPicture(); break;
    case kSave: SavePicture(); break;
    case kCapture: CapturePicture(); break;
    case kRange: SetSearchRange(); break;
    case kBind: BindWindow(); break;
    case kHex: ShowHandleInHex(); break;
    case kOpenDictionary: OpenDictionary(); break;
    case kSaveDictionaryAs: SaveDictionaryAs(); break;
    case kReload: LoadDictionary(); break;
    case kAndroid: ConvertToAndroid(); break;
    case kPc: ConvertToPc(); break;
    case kOcr: OcrTest(); break;
    case kFind: FindTextTest(); break;
    case kExtractOne: case kExtractMany:
      ExtractMatrices(id == kExtractMany);
      ShowExtractedList();
      break;
    case kAdd: AddToDictionary(); break;
    case kDelete: DeleteSelectedEntries(); break;
    default: event.Skip(); break;
  }
}
