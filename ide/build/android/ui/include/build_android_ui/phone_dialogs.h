// The phone dialogs of the environment: the device list (323), the debug-app
// update (324), the Wi-Fi connect (350) and the app list (383), the host the
// phone flows report through (rows, progress and boxes of the frame, the
// device list shown from a worker), and the commands of the 安卓 page.
#pragma once

#include <wx/dialog.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "build_android/device_link.h"
#include "build_android/phone_flows.h"
#include "frame/tiptimer.h"

class CColorStatic;
class CMainFrame;
class wxButton;
class wxGauge;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;
class wxTreeItemId;
class wxUpdateUIEvent;

// How the flows wait between heartbeats: the program sleeps (ending early
// when it quits); a test installs one that moves its clock on instead.
class IPhoneWaiter {
 public:
  virtual ~IPhoneWaiter() = default;
  virtual bool Wait(int ms) = 0;
};
// Installs `waiter` (null: sleeping); returns the previous one.
IPhoneWaiter* SetPhoneWaiter(IPhoneWaiter* waiter);

// The flows' host in the frame: rows into the output pane, the frame's
// progress display and status, boxes and the device list on the UI thread
// (the calling worker waits), the device in the main title.
qk::android::IPhoneFlowHost& FramePhoneHost();

// Runs `work` on a worker while the modal progress dialog shows `text`.
void RunUnderProgress(wxWindow* parent, const wxString& text, const std::function<void()>& work);

// The "LASTCONNECT"/"IP" setting when it is a dotted quad (UI thread).
std::string LastConnectAddress();

class CMyDevicesListDlg : public wxDialog {
 public:
  explicit CMyDevicesListDlg(wxWindow* parent);
  wxListCtrl* list() const { return m_list; }
  wxStaticText* versionLine() const { return m_version; }
  int chosenRow() const { return m_nChoose; }

  static constexpr int kListId = 1070;
  static constexpr int kVersionId = 1071;
  static constexpr int kConnectId = 1072;

 private:
  void FillDeviceList(const std::vector<qk::android::DEVICE_RECORD>& table);
  void OnDblclkDeviceList(wxListEvent& event);
  void OnBnClickedConnect(wxCommandEvent& event);
  void ConnectSelectedDevice();
  bool CheckDebugAppVersion();
  wxString Cell(int column) const;

  wxListCtrl* m_list = nullptr;
  wxStaticText* m_version = nullptr;
  int m_nChoose = -1;
};

class CMyUpdataApkDlg : public wxDialog, private ITipTimerClient {
 public:
  CMyUpdataApkDlg(wxWindow* parent, const wxString& localVersion, const wxString& phoneVersion);
  ~CMyUpdataApkDlg() override;
  CColorStatic* localText() const { return m_local; }
  CColorStatic* phoneText() const { return m_phone; }
  CColorStatic* hintText() const { return m_hint; }
  wxGauge* gauge() const { return m_gauge; }
  ITipTimerClient& timerClient() { return *this; }

  static constexpr int kUpdateId = 1077;
  static constexpr int kTimerId = 101;
  static constexpr int kTimerMs = 100;
  static constexpr int kLimitMs = 40000;

 private:
  void OnBnClickedUpdate(wxCommandEvent& event);
  void OnTipTimer(int id) override;

  CColorStatic *m_local = nullptr, *m_phone = nullptr, *m_hint = nullptr;
  wxGauge* m_gauge = nullptr;
  std::unique_ptr<ITipTimer> m_timer;
  int m_elapsedMs = 0;
};

class CQKWirelessConnectDlg : public wxDialog, private ITipTimerClient {
 public:
  explicit CQKWirelessConnectDlg(wxWindow* parent);
  ~CQKWirelessConnectDlg() override;
  wxTextCtrl* address() const { return m_ip; }
  wxListBox* historyList() const { return m_history; }
  CColorStatic* statusLine() const { return m_statusLine; }
  CColorStatic* hint() const { return m_hint; }
  const std::vector<std::string>& history() const { return m_entries; }
  ITipTimerClient& timerClient() { return *this; }

  static constexpr int kAddressId = 1103;
  static constexpr int kHistoryId = 1086;
  static constexpr int kConnectId = 1072;
  static constexpr int kTimerId = 102;
  static constexpr int kTimerMs = 400;

 private:
  void OnBnClickedConnect(wxCommandEvent& event);
  void OnDblclkHistory(wxCommandEvent& event);
  void Connect();
  void OnTipTimer(int id) override;
  void AddToHistory(const std::string& ip);

  wxTextCtrl* m_ip = nullptr;
  wxListBox* m_history = nullptr;
  CColorStatic* m_hint = nullptr;
  CColorStatic* m_statusLine = nullptr;
  wxButton* m_connect = nullptr;
  wxString m_statusText;
  int m_phase = 0;
  std::vector<std::string> m_entries;
  std::unique_ptr<ITipTimer> m_timer;
};

class CPackageSelectDlg : public wxDialog {
 public:
  explicit CPackageSelectDlg(wxWindow* parent);
  wxTreeCtrl* tree() const { return m_tree; }
  wxListCtrl* results() const { return m_results; }
  wxStaticBox* resultBox() const { return m_resultBox; }
  wxTextCtrl* field(int i) const { return m_fields[i]; }  // 0 app, 1 package, 2 start, 3 other
  wxTextCtrl* queryEdit() const { return m_query; }

  // Rebuilds the tree from a list text: false (and the box) for an empty text.
  bool ParseAppList(const std::string& text);
  // Fills the tree from parsed records (the tree emptied first).
  void FillTree(const std::vector<qk::android::PHONE_APP_RECORD>& records);
  void RunQuery();

  static constexpr int kTreeId = 1187;
  static constexpr int kRefreshId = 1111;
  static constexpr int kQueryId = 1112;
  static constexpr int kByAppId = 1192, kByPackageId = 1193, kByActivityId = 1194;
  static constexpr int kQueryEditId = 1195;
  static constexpr int kResultBoxId = 1196;
  static constexpr int kResultListId = 1086;

  // A tree item's text as a query meets it.
  struct QueryItem {
    wxString text;
    void* item;  // the tree item
  };

 private:
  void AddAppItem(const qk::android::PHONE_APP_RECORD& app);
  void OnBnClickedRefresh(wxCommandEvent& event);
  void OnTvnSelchangedTree(wxTreeEvent& event);
  void OnNMClickResultList(wxListEvent& event);
  void ShowSelection(wxString app, wxString package, wxString activity, wxString other);

  void ClearResults();

  wxTreeCtrl* m_tree = nullptr;
  // The texts a query looks through, in the tree's order: the app items, the
  // package items, and the start and other screens.
  std::vector<QueryItem> m_appItems, m_packageItems, m_activityItems;
  std::vector<const QueryItem*> m_matches;  // the result rows
  wxListCtrl* m_results = nullptr;          // virtual: its rows are m_matches
  wxStaticBox* m_resultBox = nullptr;
  wxTextCtrl* m_fields[4] = {};
  wxTextCtrl* m_query = nullptr;
  wxRadioButton *m_byApp = nullptr, *m_byPackage = nullptr, *m_byActivity = nullptr;
};

// The last app list read from the phone (UI thread; empty at start).
std::string& PhoneAppListText();

// Commands of the 安卓 page.
void OnDeviceManager(CMainFrame& frame);
void OnDisconnectDevice(CMainFrame& frame);
void UpdateDisconnectDevice(CMainFrame& frame, wxUpdateUIEvent& event);
void OnWifiConnect(CMainFrame& frame);
void OnInstallDebugApp(CMainFrame& frame);
void OnPhoneAppList(CMainFrame& frame);
