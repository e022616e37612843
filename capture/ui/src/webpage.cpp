#include <wx/statbox.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "capture/resources.h"
#include "capture/webmatch.h"
#include "capture/windows.h"
#include "platform/windows_x11.h"

namespace lx {

wxPoint g_webElementPosition;

namespace {

enum : int {
  ID_FINDER = 1157,
  ID_HINT = 1158,
  ID_HANDLE = 1159,
  ID_TITLE = 1160,
  ID_FEATURE = 1170,
  ID_RESULT = 1173,
  ID_POSITION = 1174,
  ID_ADDRESS = 1175,
  ID_OPEN = 1176,
};

constexpr int kTimerRead = 1;

// The nine keys' fields, labels and check boxes, in key order.
struct KeyControls {
  int field;
  const char* label;
  int box;
  const char* boxText;
};
const KeyControls kKeys[kKeyCount] = {
    {1161, "标签(tag):", 1171, "tag"},      {1162, "标识符(id):", 1172, "id"},  {1163, "名称(name):", 1005, "name"},
    {1164, "类型(type):", 1006, "type"},    {1165, "值(value):", 1007, "value"}, {1166, "索引(index):", 1008, "index"},
    {1169, "类名(class):", 1009, "class"},  {1168, "文字(txt):", 1010, "txt"},   {1167, "框架索引(frame):", 1011, "frame"},
};

wxString U(const char* s) { return wxString::FromUTF8(s); }

}  // namespace

CMyCatchHtmlElementClass::CMyCatchHtmlElementClass(wxWindow* parent) : wxPanel(parent) {
  SetMinSize(wxSize(560, 440));
  m_finder = new CMyPic(this, ID_FINDER, this, wxPoint(10, 8), LxPickLook());
  m_hint = new CColorStatic(this, ID_HINT, wxString(), wxPoint(56, 8), wxSize(490, 36));
  m_hint->SetWrapped(true);
  new wxStaticText(this, wxID_ANY, U("窗口句柄:"), wxPoint(10, 56));
  new wxTextCtrl(this, ID_HANDLE, wxString(), wxPoint(76, 52), wxSize(110, -1), wxTE_READONLY);
  new wxStaticText(this, wxID_ANY, U("网页标题:"), wxPoint(196, 56));
  new wxTextCtrl(this, ID_TITLE, wxString(), wxPoint(262, 52), wxSize(284, -1), wxTE_READONLY);
  m_address = new wxTextCtrl(this, ID_ADDRESS, wxString(), wxPoint(10, 86), wxSize(436, -1), wxTE_PROCESS_ENTER);
  new wxButton(this, ID_OPEN, U("打开网页"), wxPoint(456, 84), wxSize(90, 28));

  new wxStaticBox(this, wxID_ANY, U("生成特征字符串"), wxPoint(8, 118), wxSize(540, 216));
  // Two columns of key rows, then the text row across the box.
  const int order[] = {kKeyTag, kKeyId, kKeyName, kKeyType, kKeyValue, kKeyIndex, kKeyClass, kKeyFrame};
  for (int i = 0; i < 8; ++i) {
    const KeyControls& k = kKeys[order[i]];
    const int x = i % 2 ? 276 : 16, y = 140 + (i / 2) * 30;
    new wxStaticText(this, wxID_ANY, U(k.label), wxPoint(x, y + 4));
    new wxTextCtrl(this, k.field, wxString(), wxPoint(x + 100, y), wxSize(90, -1), wxTE_READONLY);
    new wxCheckBox(this, k.box, U(k.boxText), wxPoint(x + 194, y + 4));
  }
  const KeyControls& t = kKeys[kKeyTxt];
  new wxStaticText(this, wxID_ANY, U(t.label), wxPoint(16, 264));
  new wxTextCtrl(this, t.field, wxString(), wxPoint(116, 260), wxSize(350, 64), wxTE_READONLY | wxTE_MULTILINE);
  new wxCheckBox(this, t.box, U(t.boxText), wxPoint(470, 264));

  new wxStaticText(this, wxID_ANY, U("元素坐标(x|y)："), wxPoint(10, 346));
  new wxTextCtrl(this, ID_POSITION, wxString(), wxPoint(120, 342), wxSize(120, -1), wxTE_READONLY);
  new wxStaticText(this, wxID_ANY, U("特征字符串:"), wxPoint(10, 378));
  new wxTextCtrl(this, ID_FEATURE, wxString(), wxPoint(120, 374), wxSize(426, -1), wxTE_READONLY);
  m_result = new CColorStatic(this, ID_RESULT, wxString(), wxPoint(10, 408), wxSize(536, 20));

  m_hint->SetTextColor(kLxHintColour);
  m_hint->SetLabel(U("<-- 拖动图标到网页，获取鼠标当前的元素内容！首次获取元素时，可能会有一点延时，之后就好了,"
                     "只支持LXPryx网页窗口"));
  m_result->SetTextColor(kLxHintColour);
  SetResult(U("查找结果:特征字符串找到 0 个"));
  for (const KeyControls& k : kKeys) check(k.box)->Disable();

  m_timer = qk::MakeUiTimer(this, kTimerRead);
  for (const KeyControls& k : kKeys)
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { BoxClicked(event.GetId()); }, k.box);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenPage(); }, ID_OPEN);
  m_address->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OpenPage(); });
}

CMyCatchHtmlElementClass::~CMyCatchHtmlElementClass() {
  m_timer.reset();
  if (m_browser) m_browser->Destroy();
}

void CMyCatchHtmlElementClass::SetResult(const wxString& text) {
  m_results.push_back(text);
  m_result->SetLabel(text);
  m_result->Refresh();
  m_result->Update();
}

std::vector<wxString> CMyCatchHtmlElementClass::TakeResultTexts() {
  std::vector<wxString> out;
  out.swap(m_results);
  return out;
}

void CMyCatchHtmlElementClass::OpenPage() {
  const wxString url = m_address->GetValue().Strip(wxString::both);
  if (url.empty()) return;
  // The weak reference forgets a window the user closed.
  if (!m_browser) m_browser = new CLxWebFrame(nullptr);
  m_browser->Open(url);
  m_browser->Show();
  m_browser->Raise();
}

void CMyCatchHtmlElementClass::OnPickStarted() {
  if (IsShownOnScreen()) m_timer->Start(200);
}

void CMyCatchHtmlElementClass::OnPickEnded() { m_timer->Stop(); }

void CMyCatchHtmlElementClass::OnUiTimer(int id) {
  if (id == kTimerRead) ReadElementUnderCursor();
}

void CMyCatchHtmlElementClass::Reset() {
  for (const KeyControls& k : kKeys) {
    check(k.box)->SetValue(false);
    check(k.box)->Disable();
    box(k.field)->ChangeValue(wxString());
  }
  box(ID_FEATURE)->ChangeValue(wxString());
  box(ID_TITLE)->ChangeValue(wxString());
}

void CMyCatchHtmlElementClass::Fill(int field, int boxId, const wxString& text) {
  box(field)->ChangeValue(text);
  check(boxId)->Enable(!text.empty());
}

void CMyCatchHtmlElementClass::ReadElementUnderCursor() {
  Reset();
  const std::optional<qk::screen::WindowInfo> under = qk::screen::WindowUnderPointer();
  const unsigned long handle = under ? under->handle : 0;
  box(ID_HANDLE)->ChangeValue(wxString::Format("%d", static_cast<int>(handle)));
  CLxWebFrame* frame = CLxWebFrame::OfWindow(handle);
  if (!frame) {
    SetResult(U("目标窗口非LXPryx网页窗口!"));
    return;
  }
  g_webElementPosition = wxPoint(0, 0);
  SetResult(wxString());
  m_frameCounter = -1;
  wxWebView* view = frame->view();
  if (!view) {
    SetResult(U("获取目标窗口信息失败!"));
    return;
  }
  if (frame->loading()) {
    SetResult(U("获取目标窗口标题信息失败!"));
    return;
  }
  const wxPoint client = view->ScreenToClient(wxGetMousePosition());
  std::string answer;
  if (!frame->Run(WebPointCall(client.x, client.y), answer)) {
    SetResult(U("获取目标窗口信息失败!"));
    return;
  }
  const WebPointRead read = ReadWebPoint(answer);
  if (read.state == WebPointState::NoScript || read.state == WebPointState::NotHtml) {
    SetResult(U("获取目标窗口标题信息失败!"));
    return;
  }
  box(ID_TITLE)->ChangeValue(read.title);
  if (read.state == WebPointState::NoElement) {
    SetResult(U("获取pElement信息失败!"));
    return;
  }
  if (read.state == WebPointState::ElementFailed) {
    SetResult(U("获取网页内元素信息失败!"));
    return;
  }
  g_webElementPosition = wxPoint(read.x, read.y);
  m_frameCounter = read.frame;
  const WebElement& e = read.element;
  Fill(kKeys[kKeyTag].field, kKeys[kKeyTag].box, e.tag);
  Fill(kKeys[kKeyId].field, kKeys[kKeyId].box, e.id);
  Fill(kKeys[kKeyTxt].field, kKeys[kKeyTxt].box, e.text);
  Fill(kKeys[kKeyClass].field, kKeys[kKeyClass].box, e.className);
  Fill(kKeys[kKeyType].field, kKeys[kKeyType].box, e.type);
  Fill(kKeys[kKeyName].field, kKeys[kKeyName].box, e.name);
  Fill(kKeys[kKeyValue].field, kKeys[kKeyValue].box, e.value);
  box(kKeys[kKeyIndex].field)->ChangeValue(wxString::Format("%d", read.index));
  check(kKeys[kKeyIndex].box)->Enable();
  if (read.frame != -1) {
    box(kKeys[kKeyFrame].field)->ChangeValue(wxString::Format("%d", read.frame));
    check(kKeys[kKeyFrame].box)->Enable();
  }
  box(ID_POSITION)->ChangeValue(wxString::Format("%d|%d", g_webElementPosition.x, g_webElementPosition.y));
}

void CMyCatchHtmlElementClass::BoxClicked(int id) {
  if (id == kKeys[kKeyTag].box) {
    if (!check(id)->GetValue()) check(kKeys[kKeyIndex].box)->SetValue(false);
  } else if (id == kKeys[kKeyIndex].box) {
    if (check(id)->GetValue() && !check(kKeys[kKeyTag].box)->GetValue()) check(kKeys[kKeyTag].box)->SetValue(true);
  }
  m_feature.clear();
  Rebuild();
}

void CMyCatchHtmlElementClass::Rebuild() {
  SetResult(U("提示:匹配过程中,请稍等……"));
  wxBeginBusyCursor();
  std::array<wxString, kKeyCount> fields;
  std::array<bool, kKeyCount> ticked{};
  for (int k = 0; k < kKeyCount; ++k) {
    wxCheckBox* b = check(kKeys[k].box);
    ticked[static_cast<size_t>(k)] = b->IsEnabled() && b->GetValue();
    fields[static_cast<size_t>(k)] = box(kKeys[k].field)->GetValue();
  }
  m_feature = BuildFeatureString(fields, ticked);
  box(ID_FEATURE)->ChangeValue(m_feature);
  int count = 0;
  long handle = 0;
  box(ID_HANDLE)->GetValue().ToLong(&handle);
  // The handle box holds the window id as a signed number.
  if (CLxWebFrame* frame = CLxWebFrame::OfWindow(static_cast<unsigned long>(static_cast<unsigned int>(handle)))) {
    std::string snapshot;
    if (!frame->loading() && frame->Run(WebSnapshotCall(m_feature), snapshot))
      if (const std::optional<WebDocument> page = ReadWebModel(snapshot)) count = CountMatches(*page, m_feature);
  }
  wxString text = wxString::Format(U("查找结果:与特征字符串匹配的找到 %d 个"), count);
  if (FeatureValuesAmbiguous(fields, ticked)) text += U(" (特征值含有&或关键字,匹配结果可能不准)");
  SetResult(text);
  wxEndBusyCursor();
}

}  // namespace lx
