// The phone dialogs. Workers never touch a window: each gets what it needs by
// value before it starts, and the dialog reads its result once the progress
// dialog saw WorkerDoneFlag.
#include "build_android_ui/phone_dialogs.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valtext.h>

#include <thread>

#include "base/frame_service.h"
#include "base/services.h"
#include "base/settings.h"
#include "build_android/adb_output.h"
#include "build_android/device_link.h"
#include "build_android/device_protocol.h"
#include "frame/colorstatic.h"
#include "frame/frame_events.h"
#include "frame/mainframe.h"
#include "frame/outputwnd.h"
#include "frame/progressdlg.h"
#include "platform/msgbox.h"
#include "platform/quit.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"

namespace {

using qk::android::IPhoneFlowHost;

IPhoneWaiter* g_waiter = nullptr;

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

class FrameHost final : public IPhoneFlowHost {
 public:
  void Output(const std::string& line, bool error) override {
    const wxString text = qk::FromUtf8(line);
    OnMainFrame([text, error](CMainFrame& f) {
      if (f.GetOutputWnd()) f.GetOutputWnd()->AddLine(text, error);
    }, true);
  }
  void Progress(int position) override { PostFrameMessage(WM_WORKER_STATUS, 1, position); }
  void Status(const std::string& text) override { PostFrameMessage(WM_WORKER_STATUS, 0, 0, qk::FromUtf8(text)); }
  void MessageBox(const std::string& text, const std::string& caption) override {
    const wxString t = qk::FromUtf8(text), c = qk::FromUtf8(caption);
    qk::RunOnUiThreadAndWait([t, c] {
      if (c.empty()) QkMessageBox(t);
      else QkMessageBoxCaption(t, c);
    });
  }
  void SetTitleDevice(const std::string& device) override {
    if (IFrameService* frame = qk::FindService<IFrameService>()) frame->UpdateMainTitle(qk::FromUtf8(device));
  }
  bool ChooseDevice() override {
    bool ok = false;
    qk::RunOnUiThreadAndWait([&ok] {
      CMyDevicesListDlg dialog(g_mainFrame);
      ok = dialog.ShowModal() == wxID_OK;
    });
    return ok;
  }
  bool Wait(int ms) override { return g_waiter ? g_waiter->Wait(ms) : !qk::SleepUnlessQuitting(ms); }
};

wxStaticText* Label(wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text)); }

wxString U(const char* text) { return wxString::FromUTF8(text); }

}  // namespace

void RunUnderProgress(wxWindow* parent, const wxString& text, const std::function<void()>& work) {
  WorkerDoneFlag = false;
  std::thread worker([&] {
    work();
    WorkerDoneFlag = true;
  });
  CMyProgressDlg progress(parent);
  progress.SetText(text);
  progress.DoModal();
  worker.join();
}

IPhoneWaiter* SetPhoneWaiter(IPhoneWaiter* waiter) {
  IPhoneWaiter* previous = g_waiter;
  g_waiter = waiter;
  return previous;
}

IPhoneFlowHost& FramePhoneHost() {
  static FrameHost host;
  return host;
}

std::string LastConnectAddress() { return qk::android::UsableAddress(Utf8(ReadMainSetting("LASTCONNECT", "IP"))); }

std::string& PhoneAppListText() {
  static std::string text;
  return text;
}

// ---- Device list ----

CMyDevicesListDlg::CMyDevicesListDlg(wxWindow* parent)
    : wxDialog(parent, 323, U("设备选择器"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(Label(this, "选择一个正在运行的设备"), 0, wxALIGN_CENTER_VERTICAL);
  head->AddStretchSpacer();
  m_version = new wxStaticText(this, kVersionId,
                               wxString::Format(U("本地调试QKAPP版本号: %s"),
                                                qk::FromUtf8(qk::android::GetLocalDebugAppVersion())),
                               wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
  head->Add(m_version, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(head, 0, wxEXPAND | wxALL, 8);
  m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(480, 200), wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  m_list->InsertColumn(0, U("名称"), wxLIST_FORMAT_CENTRE, 100);
  m_list->InsertColumn(1, U("序列号"), wxLIST_FORMAT_CENTRE, 170);
  m_list->InsertColumn(2, U("系统版本"), wxLIST_FORMAT_CENTRE, 70);
  m_list->InsertColumn(3, U("调试QKAPP版本"), wxLIST_FORMAT_CENTRE, 120);
  top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* connect = new wxButton(this, kConnectId, U("连接"));
  connect->SetDefault();
  buttons->Add(connect, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, U("取消")));
  top->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  FillDeviceList(qk::android::GetDeviceTable());
  m_nChoose = -1;
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &CMyDevicesListDlg::OnDblclkDeviceList, this, kListId);
  Bind(wxEVT_BUTTON, &CMyDevicesListDlg::OnBnClickedConnect, this, kConnectId);
  CentreOnParent();
}

void CMyDevicesListDlg::FillDeviceList(const std::vector<qk::android::DEVICE_RECORD>& table) {
  m_list->DeleteAllItems();
  for (const qk::android::DEVICE_RECORD& r : table) {
    const long row = m_list->InsertItem(0, qk::FromUtf8(r.name));
    m_list->SetItem(row, 1, qk::FromUtf8(r.serial));
    m_list->SetItem(row, 2, qk::FromUtf8(r.osVersion));
    m_list->SetItem(row, 3, qk::FromUtf8(r.debugAppVersion));
  }
}

wxString CMyDevicesListDlg::Cell(int column) const { return m_list->GetItemText(m_nChoose, column); }

void CMyDevicesListDlg::OnDblclkDeviceList(wxListEvent& event) {
  if (event.GetIndex() < 0) return;
  m_nChoose = static_cast<int>(event.GetIndex());
  ConnectSelectedDevice();
}

void CMyDevicesListDlg::OnBnClickedConnect(wxCommandEvent&) {
  if (m_list->GetItemCount() == 0) {
    EndModal(wxID_CANCEL);
    return;
  }
  const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row < 0) {
    QkMessageBox(U(qk::android::kChooseRowFirstText));
    return;
  }
  m_nChoose = static_cast<int>(row);
  ConnectSelectedDevice();
}

void CMyDevicesListDlg::ConnectSelectedDevice() {
  const std::string serial = Utf8(Cell(1));
  if (qk::android::g_DeviceDialogSelectOnly.exchange(false)) {
    qk::android::SetSelectedDeviceSerial(serial);
    EndModal(wxID_OK);
    return;
  }
  qk::android::SetSelectedDeviceSerial(serial);
  if (!CheckDebugAppVersion()) {
    EndModal(wxID_CANCEL);
    return;
  }
  qk::android::DeviceConnectJob job;
  job.serial = serial;
  job.name = Utf8(Cell(0));
  for (int i = 0; i < m_list->GetItemCount(); ++i)
    if (i != m_nChoose) job.otherSerials.push_back(Utf8(m_list->GetItemText(i, 1)));
  const std::string previous = qk::android::GetLastDeviceSerial();
  qk::android::SetLastDevice(previous, job.name);
  RunUnderProgress(this, U("正在USB连接设备:") + Cell(0),
                   [job] { qk::android::DeviceConnectWorker(job, FramePhoneHost()); });
  qk::android::SetLastDevice(serial, job.name);
  EndModal(wxID_OK);
}

bool CMyDevicesListDlg::CheckDebugAppVersion() {
  const wxString local = qk::FromUtf8(qk::android::GetLocalDebugAppVersion());
  const wxString phone = Cell(3);
  if (phone.CmpNoCase(local) == 0) return true;
  CMyUpdataApkDlg update(this, local, phone);
  return update.ShowModal() == wxID_OK;
}

// ---- Debug app update ----

CMyUpdataApkDlg::CMyUpdataApkDlg(wxWindow* parent, const wxString& localVersion, const wxString& phoneVersion)
    : wxDialog(parent, 324, U("更新软件")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_hint = new CColorStatic(this, 1078, U("提示：调试QKAPP版本不对应，请点击更新继续操作，否则点取消退出操作！"));
  m_local = new CColorStatic(this, 1073, wxString::Format(U("本地调试QKAPP版本:  %s "), localVersion));
  m_phone = new CColorStatic(this, 1074, wxString::Format(U("手机调试QKAPP版本:  %s "), phoneVersion));
  m_local->SetTextColor(0x000000FF);
  m_phone->SetTextColor(0x00FF0000);
  top->Add(m_hint, 0, wxEXPAND | wxALL, 8);
  top->Add(m_local, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(m_phone, 0, wxEXPAND | wxALL, 8);
  m_gauge = new wxGauge(this, 1079, 100, wxDefaultPosition, wxSize(360, 18));
  m_gauge->SetValue(1);
  m_gauge->Hide();
  // The bar's room is kept while it is hidden: showing it moves nothing.
  top->Add(m_gauge, 0, wxEXPAND | wxLEFT | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* update = new wxButton(this, kUpdateId, U("更新"));
  update->SetDefault();
  buttons->Add(update, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, U("取消")));
  top->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  m_timer = MakeTipTimer(*this);
  Bind(wxEVT_BUTTON, &CMyUpdataApkDlg::OnBnClickedUpdate, this, kUpdateId);
  CentreOnParent();
}

CMyUpdataApkDlg::~CMyUpdataApkDlg() {
  if (m_timer) m_timer->Stop();
}

namespace {
// The bar's position across updates: it runs to 150 (full from 100) and starts again.
int g_UpdateProgressPos = 0;
}  // namespace

void CMyUpdataApkDlg::OnBnClickedUpdate(wxCommandEvent&) {
  m_gauge->Show();
  Layout();
  FindWindow(kUpdateId)->Disable();
  m_elapsedMs = 0;
  m_timer->Start(kTimerId, kTimerMs);
  qk::android::g_DebugAppUpdateDone = false;
  // The worker goes on until adb returns, also after the dialog gave up.
  std::thread([] {
    qk::android::InstallDebugApp();
    qk::android::g_DebugAppUpdateDone = true;
  }).detach();
}

void CMyUpdataApkDlg::OnTipTimer(int id) {
  if (id != kTimerId) return;
  g_UpdateProgressPos += 10;
  m_gauge->SetValue(std::min(g_UpdateProgressPos, 100));
  if (g_UpdateProgressPos > 150) g_UpdateProgressPos = 0;
  m_elapsedMs += kTimerMs;
  if (qk::android::g_DebugAppUpdateDone.load()) {
    m_timer->Stop();
    EndModal(qk::android::g_InstallSucceeded.load() ? wxID_OK : wxID_CANCEL);
  } else if (m_elapsedMs >= kLimitMs) {
    m_timer->Stop();
    EndModal(wxID_CANCEL);
  }
}

// ---- Wi-Fi connect ----

CQKWirelessConnectDlg::CQKWirelessConnectDlg(wxWindow* parent) : wxDialog(parent, 350, U("WIFI连接")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* connectBox = new wxStaticBoxSizer(wxVERTICAL, this, U("连接远端设备(局域网)"));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(Label(connectBox->GetStaticBox(), "请输入远端设备的IP地址:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
  digits.SetCharIncludes("0123456789.");
  m_ip = new wxTextCtrl(connectBox->GetStaticBox(), kAddressId, wxString(), wxDefaultPosition, wxSize(150, -1), 0,
                        digits);
  m_ip->SetMaxLength(15);
  row->Add(m_ip, 0, wxRIGHT, 6);
  m_connect = new wxButton(connectBox->GetStaticBox(), kConnectId, U("连接"));
  m_connect->SetDefault();
  row->Add(m_connect, 0, wxRIGHT, 6);
  row->Add(new wxButton(connectBox->GetStaticBox(), wxID_CANCEL, U("取消")));
  connectBox->Add(row, 0, wxALL, 6);
  m_hint = new CColorStatic(connectBox->GetStaticBox(), 1106, wxString(), wxDefaultPosition, wxSize(460, -1));
  connectBox->Add(m_hint, 0, wxEXPAND | wxALL, 6);
  top->Add(connectBox, 0, wxEXPAND | wxALL, 8);
  auto* historyBox = new wxStaticBoxSizer(wxVERTICAL, this, U("连接过的远端设备地址(最多保存5个,超出5个自动删除第1个)"));
  // Room for the five addresses the history keeps.
  const int rowHeight = GetCharHeight() + 10;
  m_history = new wxListBox(historyBox->GetStaticBox(), kHistoryId, wxDefaultPosition,
                            wxSize(-1, static_cast<int>(qk::android::kIpHistoryMax) * rowHeight + 8));
  historyBox->Add(m_history, 1, wxEXPAND | wxALL, 6);
  top->Add(historyBox, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  // The status line's row is kept while it is hidden: a connect's status
  // squeezes nothing.
  m_statusLine = new CColorStatic(this, 1107, wxString(), wxDefaultPosition, wxSize(460, GetCharHeight() + 4));
  top->Add(m_statusLine, 0, wxEXPAND | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 8);

  for (int n = 1; n <= 5; ++n) {
    const wxString value = ReadMainSetting("IPHISTORY", wxString::Format("IP%d", n));
    if (value.empty()) continue;
    m_entries.push_back(Utf8(value));
    m_history->Append(value);
  }
  const std::string last = LastConnectAddress();
  m_ip->ChangeValue(last.empty() ? wxString("192.168.0.0") : qk::FromUtf8(last));
  m_hint->SetTextColor(0x00327906);
  m_statusLine->SetTextColor(0x00327906);
  m_statusLine->SetLabel(wxString());
  m_statusLine->Hide();
  m_hint->SetLabel(U("注意:要连接手机的IP地址必须与PC在同一个局域网(网关)内，否则不能正常连接。"));
  // Sized once the hint has its text.
  SetSizerAndFit(top);
  m_timer = MakeTipTimer(*this);
  Bind(wxEVT_BUTTON, &CQKWirelessConnectDlg::OnBnClickedConnect, this, kConnectId);
  Bind(wxEVT_LISTBOX_DCLICK, &CQKWirelessConnectDlg::OnDblclkHistory, this, kHistoryId);
  CentreOnParent();
}

CQKWirelessConnectDlg::~CQKWirelessConnectDlg() {
  if (m_timer) m_timer->Stop();
  // Every slot is written, the unused ones emptied, so a dropped address
  // does not come back at the next opening.
  for (size_t i = 0; i < qk::android::kIpHistoryMax; ++i)
    WriteMainSetting("IPHISTORY", wxString::Format("IP%d", static_cast<int>(i + 1)),
                     i < m_entries.size() ? qk::FromUtf8(m_entries[i]) : wxString());
}

void CQKWirelessConnectDlg::OnBnClickedConnect(wxCommandEvent&) { Connect(); }

void CQKWirelessConnectDlg::OnDblclkHistory(wxCommandEvent&) {
  const int selected = m_history->GetSelection();
  if (selected == wxNOT_FOUND) return;
  m_ip->ChangeValue(m_history->GetString(static_cast<unsigned>(selected)));
  Connect();
}

void CQKWirelessConnectDlg::Connect() {
  const std::string ip = Utf8(m_ip->GetValue().Strip(wxString::both));
  if (!qk::android::IsDottedQuad(ip) || ip == "0.0.0.0" || ip == "192.168.0.0") {
    QkMessageBox(U(qk::android::kWifiEnterAddressText));
    return;
  }
  m_connect->Disable();
  m_statusText = U("正在连接IP:") + qk::FromUtf8(ip);
  m_phase = 0;
  m_timer->Start(kTimerId, kTimerMs);
  m_statusLine->SetLabel(m_statusText);
  m_statusLine->Show();
  Layout();
  std::atomic<bool> connected{false};
  RunUnderProgress(this, U("正在WIFI连接IP:") + qk::FromUtf8(ip),
                   [&connected, ip] { connected = qk::android::ConnectWifiDevice(ip); });
  m_timer->Stop();
  m_connect->Enable();
  if (!connected.load()) {
    m_statusText = U("连接失败");
    m_statusLine->SetLabel(m_statusText);
    m_statusLine->Refresh();
    QkMessageBox(qk::FromUtf8(qk::android::WifiFailureText()));
    return;
  }
  m_statusText = U("连接成功");
  m_statusLine->SetLabel(m_statusText);
  AddToHistory(ip);
  WriteMainSetting("LASTCONNECT", "IP", qk::FromUtf8(ip));
  qk::android::ForwardDevicePorts();
  EndModal(qk::android::PingDebugApp() ? wxID_OK : wxID_CANCEL);
}

void CQKWirelessConnectDlg::AddToHistory(const std::string& ip) {
  qk::android::AddToIpHistory(m_entries, ip);
  m_history->Clear();
  for (const std::string& e : m_entries) m_history->Append(qk::FromUtf8(e));
}

void CQKWirelessConnectDlg::OnTipTimer(int id) {
  if (id != kTimerId) return;
  static const char* const kDots[] = {" .", " ..", " ..."};
  m_statusLine->SetLabel(m_statusText + kDots[m_phase]);
  m_statusLine->Refresh();
  m_phase = (m_phase + 1) % 3;
}

// ---- App list ----

namespace {

enum AppItemKind { kAppItem = 1, kPackageItem, kStartItem, kOthersItem, kOtherItem };

class AppItemData : public wxTreeItemData {
 public:
  explicit AppItemData(int kind) : kind(kind) {}
  int kind;
};

int KindOf(wxTreeCtrl* tree, const wxTreeItemId& item) {
  auto* data = item.IsOk() ? dynamic_cast<AppItemData*>(tree->GetItemData(item)) : nullptr;
  return data ? data->kind : 0;
}

// The result list: a virtual list whose rows are the query's matches, so a
// query of a thousand hits costs a count and a redraw, not a thousand inserts.
class ResultList final : public wxListCtrl {
 public:
  ResultList(wxWindow* parent, wxWindowID id, const std::vector<const CPackageSelectDlg::QueryItem*>& rows)
      : wxListCtrl(parent, id, wxDefaultPosition, wxSize(-1, 140),
                   wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxLC_VIRTUAL),
        rows_(rows) {}
  wxString OnGetItemText(long item, long) const override {
    return item >= 0 && static_cast<size_t>(item) < rows_.size() ? rows_[static_cast<size_t>(item)]->text
                                                                 : wxString();
  }

 private:
  const std::vector<const CPackageSelectDlg::QueryItem*>& rows_;
};

}  // namespace

CPackageSelectDlg::CPackageSelectDlg(wxWindow* parent)
    : wxDialog(parent, 383, U("包名查询"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  m_tree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxSize(300, 420),
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
  m_tree->AddRoot("root");
  top->Add(m_tree, 1, wxEXPAND | wxALL, 8);
  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* current = new wxStaticBoxSizer(wxVERTICAL, this, U("当前选择项"));
  auto* grid = new wxFlexGridSizer(2, 4, 6);
  grid->AddGrowableCol(1);
  static const char* const kLabels[] = {"程序名:", "包名:", "启动界面:", "其他界面:"};
  for (int i = 0; i < 4; ++i) {
    grid->Add(Label(current->GetStaticBox(), kLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
    m_fields[i] = new wxTextCtrl(current->GetStaticBox(), 1188 + i, wxString(), wxDefaultPosition, wxSize(260, -1),
                                 wxTE_READONLY);
    grid->Add(m_fields[i], 1, wxEXPAND);
  }
  current->Add(grid, 0, wxEXPAND | wxALL, 6);
  right->Add(current, 0, wxEXPAND | wxBOTTOM, 6);
  right->Add(new wxButton(this, kRefreshId, U("刷新")), 0, wxBOTTOM, 6);
  auto* queryBox = new wxStaticBoxSizer(wxVERTICAL, this, U("查询操作"));
  auto* condition = new wxStaticBoxSizer(wxHORIZONTAL, queryBox->GetStaticBox(), U("查询条件"));
  m_byApp = new wxRadioButton(condition->GetStaticBox(), kByAppId, U("程序名"), wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP);
  m_byPackage = new wxRadioButton(condition->GetStaticBox(), kByPackageId, U("包名"));
  m_byActivity = new wxRadioButton(condition->GetStaticBox(), kByActivityId, U("界面名"));
  condition->Add(m_byApp, 0, wxALL, 4);
  condition->Add(m_byPackage, 0, wxALL, 4);
  condition->Add(m_byActivity, 0, wxALL, 4);
  queryBox->Add(condition, 0, wxEXPAND | wxALL, 4);
  auto* queryRow = new wxBoxSizer(wxHORIZONTAL);
  queryRow->Add(Label(queryBox->GetStaticBox(), "查询内容:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_query = new wxTextCtrl(queryBox->GetStaticBox(), kQueryEditId, wxString(), wxDefaultPosition, wxSize(180, -1),
                           wxTE_PROCESS_ENTER);
  queryRow->Add(m_query, 1, wxRIGHT, 4);
  auto* query = new wxButton(queryBox->GetStaticBox(), kQueryId, U("查询"));
  queryRow->Add(query);
  queryBox->Add(queryRow, 0, wxEXPAND | wxALL, 4);
  right->Add(queryBox, 0, wxEXPAND | wxBOTTOM, 6);
  auto* resultSizer = new wxStaticBoxSizer(wxVERTICAL, this, U("查询结果"));
  m_resultBox = resultSizer->GetStaticBox();
  m_resultBox->SetId(kResultBoxId);
  m_results = new ResultList(m_resultBox, kResultListId, m_matches);
  m_results->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 360);
  resultSizer->Add(m_results, 1, wxEXPAND | wxALL, 4);
  right->Add(resultSizer, 1, wxEXPAND);
  right->Add(new wxButton(this, wxID_CANCEL, U("关闭")), 0, wxALIGN_RIGHT | wxTOP, 6);
  top->Add(right, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  // Enter runs the query instead of closing the dialog.
  query->SetDefault();
  SetAffirmativeId(wxID_NONE);
  if (!PhoneAppListText().empty()) FillTree(qk::android::ParseAppList(PhoneAppListText()));
  m_byApp->SetValue(true);
  Bind(wxEVT_BUTTON, &CPackageSelectDlg::OnBnClickedRefresh, this, kRefreshId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunQuery(); }, kQueryId);
  Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { RunQuery(); }, kQueryEditId);
  Bind(wxEVT_TREE_SEL_CHANGED, &CPackageSelectDlg::OnTvnSelchangedTree, this, kTreeId);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CPackageSelectDlg::OnNMClickResultList, this, kResultListId);
  CentreOnParent();
}

bool CPackageSelectDlg::ParseAppList(const std::string& text) {
  if (text.empty()) {
    QkMessageBox(U(qk::android::kAppListFailedText));
    return false;
  }
  PhoneAppListText() = text;
  FillTree(qk::android::ParseAppList(text));
  return true;
}

void CPackageSelectDlg::FillTree(const std::vector<qk::android::PHONE_APP_RECORD>& records) {
  ClearResults();
  m_appItems.clear();
  m_packageItems.clear();
  m_activityItems.clear();
  m_tree->Freeze();
  m_tree->DeleteChildren(m_tree->GetRootItem());
  for (const qk::android::PHONE_APP_RECORD& app : records) AddAppItem(app);
  m_tree->Thaw();
}

void CPackageSelectDlg::AddAppItem(const qk::android::PHONE_APP_RECORD& app) {
  const wxTreeItemId root = m_tree->GetRootItem();
  auto append = [this](const wxTreeItemId& parent, const wxString& text, int kind,
                       std::vector<QueryItem>* queried) {
    const wxTreeItemId id = m_tree->AppendItem(parent, text, -1, -1, new AppItemData(kind));
    if (queried) queried->push_back({text, id.GetID()});
    return id;
  };
  const wxTreeItemId item = append(root, U("程序名: ") + qk::FromUtf8(app.name), kAppItem, &m_appItems);
  append(item, U("包名: ") + qk::FromUtf8(app.package), kPackageItem, &m_packageItems);
  append(item, U("启动界面: ") + qk::FromUtf8(app.startActivity), kStartItem, &m_activityItems);
  const wxTreeItemId others = append(item, U("其他界面"), kOthersItem, nullptr);
  for (const std::string& other : app.others) append(others, qk::FromUtf8(other), kOtherItem, &m_activityItems);
}

void CPackageSelectDlg::ClearResults() {
  m_matches.clear();
  m_results->SetItemCount(0);
  m_results->Refresh();
}

void CPackageSelectDlg::OnBnClickedRefresh(wxCommandEvent&) {
  if (!qk::android::g_DebugAppConnected.load()) {
    QkMessageBox(U(qk::android::kConnectPhoneFirstText));
    return;
  }
  FillTree({});
  PhoneAppListText().clear();
  std::string text;
  std::vector<qk::android::PHONE_APP_RECORD> records;
  RunUnderProgress(this, U("正在读取程序信息"), [&text, &records] {
    text = qk::android::GetPhoneAppList();
    records = qk::android::ParseAppList(text);
  });
  if (text.empty()) {
    QkMessageBox(U(qk::android::kAppListFailedText));
    return;
  }
  PhoneAppListText() = text;
  FillTree(records);
}

void CPackageSelectDlg::OnTvnSelchangedTree(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  wxTreeItemIdValue cookie;
  switch (KindOf(m_tree, item)) {
    case kAppItem: {
      const wxTreeItemId package = m_tree->GetFirstChild(item, cookie);
      ShowSelection(m_tree->GetItemText(item), m_tree->GetItemText(package),
                    m_tree->GetItemText(m_tree->GetNextSibling(package)), wxString());
      break;
    }
    case kPackageItem:
      ShowSelection(m_tree->GetItemText(m_tree->GetItemParent(item)), m_tree->GetItemText(item),
                    m_tree->GetItemText(m_tree->GetNextSibling(item)), wxString());
      break;
    case kStartItem:
      ShowSelection(m_tree->GetItemText(m_tree->GetItemParent(item)),
                    m_tree->GetItemText(m_tree->GetPrevSibling(item)), m_tree->GetItemText(item), wxString());
      break;
    case kOtherItem: {
      const wxTreeItemId others = m_tree->GetItemParent(item);
      const wxTreeItemId start = m_tree->GetPrevSibling(others);
      ShowSelection(m_tree->GetItemText(m_tree->GetItemParent(others)),
                    m_tree->GetItemText(m_tree->GetPrevSibling(start)), m_tree->GetItemText(start),
                    m_tree->GetItemText(item));
      break;
    }
    default:
      break;
  }
}

void CPackageSelectDlg::ShowSelection(wxString app, wxString package, wxString activity, wxString other) {
  app.Replace(U("程序名:"), wxString());
  package.Replace(U("包名:"), wxString());
  activity.Replace(U("启动界面:"), wxString());
  wxString* texts[] = {&app, &package, &activity, &other};
  for (int i = 0; i < 4; ++i) m_fields[i]->ChangeValue(texts[i]->Strip(wxString::both));
}

void CPackageSelectDlg::RunQuery() {
  const wxString query = m_query->GetValue().Strip(wxString::both);
  const std::vector<QueryItem>& items =
      m_byApp->GetValue() ? m_appItems : m_byPackage->GetValue() ? m_packageItems : m_activityItems;
  m_matches.clear();
  for (const QueryItem& item : items)
    if (query.empty() || item.text.Find(query) != wxNOT_FOUND) m_matches.push_back(&item);
  m_results->SetItemCount(static_cast<long>(m_matches.size()));
  m_results->Refresh();
  m_resultBox->SetLabel(wxString::Format(U("查询结果:%d个"), static_cast<int>(m_matches.size())));
}

void CPackageSelectDlg::OnNMClickResultList(wxListEvent& event) {
  const long row = event.GetIndex();
  if (row < 0 || static_cast<size_t>(row) >= m_matches.size()) return;
  m_tree->SelectItem(wxTreeItemId(m_matches[static_cast<size_t>(row)]->item));
}
