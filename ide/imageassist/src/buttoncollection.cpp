#include "imageassist/buttoncollection.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "base/globals.h"
#include "build_android/device_link.h"
#include "build_android/device_protocol.h"
#include "build_android_ui/phone_dialogs.h"
#include "frame/colorstatic.h"
#include "imageassist/editimagedlg.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/screenspydlg.h"
#include "imageassist/snapshotview.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "platform/msgbox.h"

int g_SnapshotCount = 1;
bool g_SnapshotNewTab = false;
std::atomic<bool> g_PhoneSnapshotOk{false};

namespace {

wxString U(const char* text) { return wxString::FromUTF8(text); }

struct ButtonText {
  int id;
  const char* text;
  const char* tip;
};
const ButtonText kEditorButtons[] = {
    {CMyButtonCollection::kMove, "移动图片", "当图片无法完整显示时,可以移动图片"},
    {CMyButtonCollection::kRect, "矩形选择", "选择需要填充的区域"},
    {CMyButtonCollection::kWand, "魔法棒选择", "根据选择的颜色,智能圈出所有符合条件的区域"},
    {CMyButtonCollection::kPen, "画笔", "使用画笔填充"},
    {CMyButtonCollection::kBucket, "油漆桶", "使用油漆桶填充"},
    {CMyButtonCollection::kPicker, "取色器", "为画笔/油漆桶获取填充颜色"},
    {CMyButtonCollection::kZoomIn, "放大", "放大图片"},
    {CMyButtonCollection::kZoomOut, "缩小", "缩小图片"},
    {CMyButtonCollection::kZoomReset, "原始大小", "缩放到图片原始大小"},
    {CMyButtonCollection::kCrop, "自动裁剪", "智能裁剪图片(注:四边的颜色必须一致)"},
};
const int kSnapshotControls[] = {CMyButtonCollection::kSnapshot, CMyButtonCollection::kScreenshot,
                                 CMyButtonCollection::kSave,     CMyButtonCollection::kLoad,
                                 CMyButtonCollection::kSettingsBox, CMyButtonCollection::kCount,
                                 CMyButtonCollection::kModeA,    CMyButtonCollection::kNewTab,
                                 CMyButtonCollection::kModeB,    CMyButtonCollection::kCoordBox,
                                 CMyButtonCollection::kCoordText};
const int kPageButtons[] = {CMyButtonCollection::kPageSnapshot, CMyButtonCollection::kPageDictionary,
                            CMyButtonCollection::kPageEditor};

CMyImageAssistantDlg* Assistant() { return g_imageAssistantDlg; }

// One phone snapshot into the work file; the failure is told on the UI
// thread once the worker is done.
bool FetchPhoneSnapshot(const std::string& path) { return !path.empty() && qk::android::FetchPhoneScreen(path); }

}  // namespace

CMyButtonCollection::CMyButtonCollection(wxWindow* parent, const wxRect& rect)
    : wxPanel(parent, 318, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE | wxWANTS_CHARS) {
  auto add = [this](int id, wxWindow* w) {
    m_controls[id] = w;
    return w;
  };
  add(kPageSnapshot, new wxButton(this, kPageSnapshot, U("手机快照")));
  add(kPageDictionary, new wxButton(this, kPageDictionary, U("制作字库")));
  add(kPageEditor, new wxButton(this, kPageEditor, U("图片编辑")));
  add(kSnapshot, new wxButton(this, kSnapshot, U("快照")));
  add(kScreenshot, new wxButton(this, kScreenshot, U("截取")));
  add(kSave, new wxButton(this, kSave, U("保存")));
  add(kLoad, new wxButton(this, kLoad, U("加载本地图")));
  // The group boxes first, so the controls inside stand above them.
  add(kSettingsBox, new wxStaticBox(this, kSettingsBox, U("快照设置")));
  add(kCoordBox, new wxStaticBox(this, kCoordBox, U("坐标体系设置")));
  auto* count = new wxChoice(this, kCount);
  for (int i = 1; i <= 9; ++i) count->Append(wxString::Format(U("快照 %d次"), i));
  count->SetSelection(0);
  add(kCount, count);
  auto* modeA = new wxChoice(this, kModeA);
  for (int i = 0; i <= 2; ++i) modeA->Append(wxString::Format(U("%d 模式"), i));
  modeA->SetSelection(1);
  add(kModeA, modeA);
  add(kNewTab, new wxCheckBox(this, kNewTab, U("新窗口打开")));
  auto* modeB = new wxChoice(this, kModeB);
  for (int i = 0; i <= 3; ++i) modeB->Append(wxString::Format(U("%d 模式"), i));
  modeB->SetSelection(0);
  add(kModeB, modeB);
  add(kCoordText, new wxStaticText(this, kCoordText, U("设置快照图像获取方式，以便得到正向展示的快照。")));
  for (const ButtonText& b : kEditorButtons) {
    auto* button = add(b.id, new wxButton(this, b.id, U(b.text)));
    button->SetToolTip(U(b.tip));
  }
  auto* label = new CColorStatic(this, kSectionLabel, U("-主功能菜单区-"));
  label->SetTextColor(0x8000);
  add(kSectionLabel, label);
  m_controls[kPageSnapshot]->SetToolTip(U("用于手机快照处理的界面"));
  m_controls[kPageDictionary]->SetToolTip(U("用于制作字库的界面"));
  m_controls[kPageEditor]->SetToolTip(U("用于图片编辑的界面"));

  // The column: button 1011 is as wide as the area leaves beside the line.
  m_buttonHeight = m_controls[kSnapshot]->GetBestSize().y + 4;
  const int w = rect.width - 8;
  m_column = wxRect(0, 0, w + 5, m_buttonHeight);
  m_zoom = 1;
  Bind(wxEVT_BUTTON, &CMyButtonCollection::OnCommand, this);
  Bind(wxEVT_PAINT, &CMyButtonCollection::OnPaint, this);
  LayoutEditorPage();
  LayoutSnapshotPage();
}

wxWindow* CMyButtonCollection::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

void CMyButtonCollection::Mark(int id) {
  if (auto* button = wxDynamicCast(Control(id), wxButton)) {
    button->SetBitmap(wxBitmap(qk::image::PngResourceImage(kTickBitmap)));
    m_marked[id] = true;
    button->Refresh();
  }
}

void CMyButtonCollection::Unmark(int id) {
  if (auto* button = wxDynamicCast(Control(id), wxButton)) {
    // The toolkit keeps a button's last picture when given none: a clear
    // picture of the tick's size takes its place.
    if (m_marked[id]) {
      wxImage clear(16, 16);
      clear.InitAlpha();
      std::fill(clear.GetAlpha(), clear.GetAlpha() + 16 * 16, 0);
      button->SetBitmap(wxBitmap(clear));
    }
    m_marked[id] = false;
    button->Refresh();
  }
}

bool CMyButtonCollection::IsMarked(int id) const {
  auto it = m_marked.find(id);
  return it != m_marked.end() && it->second;
}

void CMyButtonCollection::HidePageControls() {
  for (int id : kSnapshotControls) Control(id)->Hide();
  for (const ButtonText& b : kEditorButtons) Control(b.id)->Hide();
  for (int id : kPageButtons) Unmark(id);
}

void CMyButtonCollection::ClearToolMarks() {
  for (int id = kMove; id <= kPicker; ++id) Unmark(id);
}

void CMyButtonCollection::LayoutSnapshotPage() {
  HidePageControls();
  const int W = m_column.width, h = m_buttonHeight;
  auto place = [this](int id, int x, int y, int width, int height) {
    wxWindow* w = Control(id);
    w->SetSize(x, y, width, height);
    w->Show();
  };
  static_cast<wxButton*>(Control(kSnapshot))->SetLabel(U("快照(安卓)"));
  int y = 5;
  for (int id : {kSnapshot, kScreenshot, kSave, kLoad}) {
    place(id, 0, y, W, h);
    y += h + 5;
  }
  const int listH = Control(kCount)->GetBestSize().y;
  const int checkH = Control(kNewTab)->GetBestSize().y;
  // Group "快照设置": the count, the mode and the new-tab box.
  const int box1 = y;
  int inner = box1 + 20;
  place(kCount, 5, inner, W - 10, listH);
  inner += listH + 5;
  place(kModeA, 5, inner, W - 10, listH);
  inner += listH + 5;
  place(kNewTab, 5, inner, W - 10, checkH);
  inner += checkH + 10;
  place(kSettingsBox, 0, box1, W, inner - box1);
  // Group "坐标体系设置": the orientation mode and its text.
  const int box2 = inner + 10;
  inner = box2 + 20;
  place(kModeB, 5, inner, W - 10, listH);
  inner += listH + 5;
  place(kCoordText, 5, inner, W - 10, listH + 35);
  inner += listH + 35 + 5;
  place(kCoordBox, 0, box2, W, inner - box2);
  // The page buttons at the bottom, the section label above them.
  const int bottom = GetClientSize().y;
  place(kPageEditor, 0, bottom - h - 10, W, h);
  place(kPageDictionary, 0, bottom - 2 * h - 15, W, h);
  place(kPageSnapshot, 0, bottom - 3 * h - 20, W, h);
  const int top1111 = bottom - 3 * h - 20;
  place(kSectionLabel, 0, top1111 - 18, W + 3 > GetClientSize().x ? GetClientSize().x : W + 3, 15);
  static_cast<wxStaticText*>(Control(kCoordText))->Wrap(W - 10);
  Mark(kPageSnapshot);
}

void CMyButtonCollection::LayoutEditorPage() {
  HidePageControls();
  const int W = m_column.width, h = m_buttonHeight;
  int y = 5;
  for (const ButtonText& b : kEditorButtons) {
    Control(b.id)->SetSize(0, y, W, h);
    y += h + 5;
  }
  Mark(kPageEditor);
  m_tool = 0;
}

void CMyButtonCollection::ShowSnapshotButtons() {
  HidePageControls();
  for (int id : kSnapshotControls) Control(id)->Show();
  Mark(kPageSnapshot);
}

void CMyButtonCollection::ShowEditorTools() {
  HidePageControls();
  for (const ButtonText& b : kEditorButtons) Control(b.id)->Show();
  Mark(kPageEditor);
}

void CMyButtonCollection::UpdateEditorTools(bool hasPicture) {
  for (const ButtonText& b : kEditorButtons) Control(b.id)->Enable(hasPicture);
  if (hasPicture) {
    Control(kZoomIn)->Enable(m_zoom != 8);
    Control(kZoomOut)->Enable(m_zoom != 1);
  }
}

void CMyButtonCollection::OnPaint(wxPaintEvent&) { wxPaintDC dc(this); }

void CMyButtonCollection::OnToolButton(int id) {
  ClearToolMarks();
  Mark(id);
  const int tool = id - kMove;  // 0 move ... 5 colour picker
  if (id == kMove || id == kPen || id == kBucket || id == kPicker) m_previousTool = m_tool;
  else m_previousTool = tool;
  m_tool = tool;
  if (id == kBucket || id == kPicker) Control(id)->SetBackgroundColour(wxColour(0xBC, 0xC7, 0xD8));
  CEditImageDlg* editor = Assistant() ? Assistant()->editorPage() : nullptr;
  if (!editor) return;
  if (id == kRect) editor->SelectRectangleTool();
  else if (id == kWand) editor->SelectWandTool();
  else editor->SelectTool(tool);
  Control(id)->Refresh();
}

void CMyButtonCollection::RunToolCommand(int id) {
  CEditImageDlg* editor = Assistant() ? Assistant()->editorPage() : nullptr;
  switch (id) {
    case kMove: case kRect: case kWand: case kPen: case kBucket: case kPicker:
      OnToolButton(id);
      break;
    case kZoomIn:
      ++m_zoom;
      if (m_zoom > 7) Control(kZoomIn)->Disable();
      Control(kZoomOut)->Enable();
      if (editor) editor->ZoomIn();
      break;
    case kZoomOut:
      --m_zoom;
      if (m_zoom <= 1) Control(kZoomOut)->Disable();
      Control(kZoomIn)->Enable();
      if (editor) editor->ZoomOut();
      break;
    case kZoomReset:
      m_zoom = 1;
      Control(kZoomIn)->Enable();
      Control(kZoomOut)->Disable();
      if (editor) editor->ZoomReset();
      break;
    case kCrop:
      if (editor) editor->CheckCornersAndCrop();
      break;
  }
}

void CMyButtonCollection::OnCommand(wxCommandEvent& event) {
  CMyImageAssistantDlg* assistant = Assistant();
  const int id = event.GetId();
  switch (id) {
    case kSnapshot:
      OnPhoneSnapshot();
      break;
    case kScreenshot:
      OnScreenshot();
      break;
    case kSave:
      if (assistant) {
        if (CMyShowImageDlg* view = assistant->tabs()->ActiveView()) view->SavePictureAs();
        assistant->ShowOnTop();
      }
      break;
    case kLoad: {
      const wxString path = ChooseOpenFile(this, wxString(), wxString(), U("BMP 位图文件(*.bmp)|*.bmp"));
      if (!path.empty() && assistant) assistant->AddCaptureTab(path);
      break;
    }
    case kPageSnapshot:
      if (assistant) assistant->ShowSnapshotPage();
      break;
    case kPageDictionary:
      HidePageControls();
      Mark(kPageDictionary);
      if (assistant) assistant->ShowDictionaryPage();
      break;
    case kPageEditor:
      LayoutEditorPage();
      if (assistant) assistant->ShowEditorPage();
      ShowEditorTools();
      break;
    case kMove: case kRect: case kWand: case kPen: case kBucket: case kPicker:
    case kZoomIn: case kZoomOut: case kZoomReset: case kCrop:
      RunToolCommand(id);
      break;
    default:
      event.Skip();
  }
}

void CMyButtonCollection::OnScreenshot() {
  CMyImageAssistantDlg* assistant = Assistant();
  CMyShowImageDlg* view = assistant ? assistant->tabs()->ActiveView() : nullptr;
  {
    CScreenSpyDlg dialog(this);
    if (view) dialog.SetView(view->GetScreenPosition(), view->hpos(), view->vpos());
    dialog.DoModal();
  }
  if (assistant) assistant->ShowOnTop();
}

void CMyButtonCollection::OnPhoneSnapshot() {
  CMyImageAssistantDlg* assistant = Assistant();
  if (qk::android::g_DebugAppConnected) {
    g_SnapshotCount = static_cast<wxChoice*>(Control(kCount))->GetSelection() + 1;
    qk::android::g_SnapshotModeA = static_cast<wxChoice*>(Control(kModeA))->GetSelection();
    qk::android::g_SnapshotModeB = static_cast<wxChoice*>(Control(kModeB))->GetSelection();
    g_SnapshotNewTab = static_cast<wxCheckBox*>(Control(kNewTab))->GetValue();
    if (assistant) {
      assistant->TakePhoneSnapshots();
      assistant->ShowOnTop();
    }
    return;
  }
  if (g_projectPlatform != ProjectPlatform::Android) {
    QkMessageBox(U("此功能为截取手机屏幕快照功能,仅支持安卓项目!"));
    return;
  }
  int n = qk::android::ListDevices();
  if (n == 0) {
    const std::string ip = LastConnectAddress();
    if (!ip.empty() && qk::android::ConnectWifiDevice(ip)) {
      qk::android::g_DeviceConnectMode = 1;
      n = qk::android::ListDevices();
    }
  }
  if (n == 0) {
    QkMessageBox(U("未检测到手机设备."));
  } else if (n > 1) {
    if (!qk::android::GetSelectedDeviceSerial().empty()) {
      qk::android::ForwardDevicePorts();
    } else {
      CMyDevicesListDlg dialog(assistant ? static_cast<wxWindow*>(assistant) : this);
      dialog.ShowModal();
    }
  }
}

void CMyImageAssistantDlg::TakePhoneSnapshots() {
  if (!qk::android::g_DebugAppConnected) {
    QkMessageBox(U("QK助手未连接设备,请先连接设备!"));
    return;
  }
  const std::string path = SnapshotFilePath();
  for (int i = 0; i < g_SnapshotCount; ++i) {
    RunUnderProgress(this, U("正在获取快照..."), [&path] { g_PhoneSnapshotOk = FetchPhoneSnapshot(path); });
    if (!g_PhoneSnapshotOk) {
      QkMessageBox(U("获取手机快照失败!"));
      continue;
    }
    AddSnapshotTab(wxString::FromUTF8(path));
  }
}
