// The phone dialogs under Xvfb against the fake adb and the fake phone:
// buttons clicked and keys typed through the X server, the dialogs' timers
// fired by the test, screenshots saved.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "adb_scenario.h"
#include "base/globals.h"
#include "base/settings.h"
#include "build_android/device_link.h"
#include "build_android_ui/phone_dialogs.h"
#include "fake_phone.h"
#include "fake_tip_timers.h"
#include "frame/colorstatic.h"
#include "gui_test.h"
#include "temp_dir.h"
#include "x_input.h"

namespace {

using qk::test::PumpEvents;
using qk::test::PumpUntil;

wxString U(const char* text) { return wxString::FromUTF8(text); }

std::string Getprop(const std::string& serial, const std::string& prop) {
  return "-s " + serial + " shell getprop " + prop;
}

class PhoneDialogTest : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    scenario = std::make_unique<fakephone::AdbScenario>(dir.str());
    scenario->Phone(phone.controlPort());
    qk::android::DeviceLinkSetup setup;
    setup.adbPath = scenario->adbPath();
    setup.debugAppApk = dir.str() + "/apk/QTestApp.apk";
    setup.requestPort = phone.requestPort();
    setup.heartbeatPort = phone.heartbeatPort();
    qk::android::SetDeviceLinkSetup(setup);
    qk::android::SetSelectedDeviceSerial("");
    qk::android::g_DebugAppConnected = false;
    savedSettings = g_settingsPath;
    g_settingsPath = wxString::FromUTF8(dir.str() + "/MainSettings.ini");
  }
  void TearDown() override {
    g_settingsPath = savedSettings;
    qk::android::SetDeviceLinkSetup({});
    GuiTest::TearDown();
  }
  void AddPhone(const std::string& serial, const std::string& version) {
    scenario->Rule(Getprop(serial, "ro.product.brand"), {"Brand"});
    scenario->Rule(Getprop(serial, "ro.product.model"), {serial});
    scenario->Rule(Getprop(serial, "ro.build.version.release"), {"12"});
    scenario->Rule("-s " + serial + " shell dumpsys package app.test.dev", {"  versionName=" + version});
  }
  wxPoint Centre(wxWindow* w) { return wxPoint(w->GetSize().x / 2, w->GetSize().y / 2); }
  void Click(wxWindow* w) {
    qk::test::ClickAt(w, Centre(w));
    PumpEvents(80);
  }
  std::vector<wxString> Texts() const {
    std::vector<wxString> texts;
    for (const auto& b : boxes.boxes()) texts.push_back(b.text);
    return texts;
  }

  qk::test::TempDir dir;
  wxString savedSettings;
  fakephone::FakePhone phone;
  std::unique_ptr<fakephone::AdbScenario> scenario;
  qk::test::FakeTipTimers timers;
};

TEST_F(PhoneDialogTest, TheDeviceListShowsTheTableReversed) {
  scenario->Rule("devices", {"List of devices attached", "S1\tdevice", "S2\tdevice", ""});
  AddPhone("S1", "3.1");
  AddPhone("S2", "未知");
  ASSERT_EQ(qk::android::ListDevices(), 2);
  CMyDevicesListDlg dialog(nullptr);
  dialog.Show();
  qk::test::FocusTopLevel(&dialog);
  PumpEvents(100);
  wxListCtrl* list = dialog.list();
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(list->GetItemText(0, 1), "S2");
  EXPECT_EQ(list->GetItemText(1, 1), "S1");
  EXPECT_EQ(list->GetItemText(0, 3), U("未知"));
  EXPECT_EQ(list->GetItemText(1, 0), "Brand - S1");
  const char* const heads[] = {"名称", "序列号", "系统版本", "调试QKAPP版本"};
  const int widths[] = {100, 170, 70, 120};
  for (int c = 0; c < 4; ++c) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(c, item);
    EXPECT_EQ(item.GetText(), U(heads[c]));
    EXPECT_EQ(list->GetColumnWidth(c), widths[c]);
  }
  EXPECT_TRUE(dialog.versionLine()->GetLabel().StartsWith(U("本地调试QKAPP版本号: ")));
  qk::test::SaveScreenshot(&dialog, "device_list");
  // "连接" without a row: the box, and the dialog stays.
  Click(dialog.FindWindow(CMyDevicesListDlg::kConnectId));
  EXPECT_EQ(Texts(), std::vector<wxString>{U("请先选择要连接的设备,再点击连接!")});
  EXPECT_TRUE(dialog.IsShown());
  // A double-click below the rows does nothing.
  const wxPoint below(40, list->GetClientSize().y - 10);
  qk::test::ClickAt(list, below);
  qk::test::ClickAt(list, below);
  PumpEvents(100);
  EXPECT_EQ(dialog.chosenRow(), -1);
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(PhoneDialogTest, SelectOnlyChoosesWithoutConnecting) {
  scenario->Rule("devices", {"List of devices attached", "S1\tdevice", "S2\tdevice", ""});
  AddPhone("S1", "3.1");
  AddPhone("S2", "3.1");
  ASSERT_EQ(qk::android::ListDevices(), 2);
  qk::android::g_DeviceDialogSelectOnly = true;
  CMyDevicesListDlg dialog(nullptr);
  int result = 0;
  qk::test::TimerSteps steps([&] {
    if (!dialog.IsShown()) return false;
    dialog.list()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    qk::test::ClickAt(dialog.FindWindow(CMyDevicesListDlg::kConnectId),
                      Centre(dialog.FindWindow(CMyDevicesListDlg::kConnectId)));
    return true;
  });
  result = dialog.ShowModal();
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(qk::android::GetSelectedDeviceSerial(), "S1");
  EXPECT_FALSE(qk::android::g_DeviceDialogSelectOnly.load());
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PhoneDialogTest, TheUpdateDialogInstallsOrGivesUp) {
  struct Case {
    std::vector<std::string> answer;
    int delayMs;
    int result;
  } cases[] = {{{"Success"}, 0, wxID_OK}, {{"Failure [X]"}, 0, wxID_CANCEL}, {{"Success"}, 1500, wxID_CANCEL}};
  qk::android::SetSelectedDeviceSerial("S1");
  for (const Case& c : cases) {
    scenario->ClearRules().Rule("-s S1 install -r*", c.answer, 0, c.delayMs);
    CMyUpdataApkDlg dialog(nullptr, "3.1", U("未知"));
    EXPECT_EQ(dialog.hintText()->GetLabel(), U("提示：调试QKAPP版本不对应，请点击更新继续操作，否则点取消退出操作！"));
    EXPECT_EQ(dialog.localText()->GetLabel(), U("本地调试QKAPP版本:  3.1 "));
    EXPECT_EQ(dialog.phoneText()->GetLabel(), U("手机调试QKAPP版本:  未知 "));
    EXPECT_EQ(dialog.localText()->textColour(), 0x000000FFu);
    EXPECT_EQ(dialog.phoneText()->textColour(), 0x00FF0000u);
    EXPECT_FALSE(dialog.gauge()->IsShown());
    int fired = 0;
    bool clicked = false, shotRunning = false;
    qk::test::TimerSteps steps([&] {
      if (!dialog.IsShown()) return false;
      if (!clicked) {
        if (c.delayMs == 0) qk::test::SaveScreenshot(&dialog, "update_dialog");
        EXPECT_EQ(qk::test::LayoutFaults(&dialog), std::vector<std::string>{});
        qk::test::ClickAt(dialog.FindWindow(CMyUpdataApkDlg::kUpdateId),
                          Centre(dialog.FindWindow(CMyUpdataApkDlg::kUpdateId)));
        clicked = true;
        return false;
      }
      if (c.delayMs && dialog.gauge()->IsShown() && !shotRunning) {
        // The bar shows in its own row below the texts.
        EXPECT_EQ(qk::test::LayoutFaults(&dialog), std::vector<std::string>{});
        EXPECT_GT(dialog.gauge()->GetPosition().y, dialog.phoneText()->GetRect().GetBottom());
        qk::test::SaveScreenshot(&dialog, "update_running");
        shotRunning = true;
      }
      if (!timers.RunningId(dialog.timerClient())) return false;
      // Without a delay the install is waited for; with one, the limit comes first.
      if (c.delayMs == 0 && !qk::android::g_DebugAppUpdateDone.load()) return false;
      while (dialog.IsModal() && fired < 1000 && timers.Fire(dialog.timerClient(), CMyUpdataApkDlg::kTimerId)) ++fired;
      return true;
    }, 20);
    EXPECT_EQ(dialog.ShowModal(), c.result) << c.answer[0] << c.delayMs;
    if (c.delayMs) EXPECT_EQ(fired, 400);
  }
}

TEST_F(PhoneDialogTest, WifiAddressesAndHistory) {
  for (int n = 1; n <= 5; ++n) WriteMainSetting("IPHISTORY", wxString::Format("IP%d", n), wxString::Format("10.0.0.%d", n));
  WriteMainSetting("LASTCONNECT", "IP", "junk;rm");
  scenario->Rule("connect 10.0.0.8", {"unable to connect to 10.0.0.8:5555"}, 0, 400);
  scenario->Rule("connect 10.0.0.6", {"connected to 10.0.0.6:5555"});
  {
    CQKWirelessConnectDlg dialog(nullptr);
    dialog.Show();
    qk::test::FocusTopLevel(&dialog);
    PumpEvents(100);
    EXPECT_EQ(dialog.address()->GetValue(), "192.168.0.0");
    EXPECT_EQ(dialog.historyList()->GetCount(), 5u);
    EXPECT_EQ(dialog.hint()->textColour(), 0x00327906u);
    // Every control in the window, the five addresses without scrolling.
    EXPECT_EQ(qk::test::LayoutFaults(&dialog), std::vector<std::string>{});
    const wxSize listRoom = dialog.historyList()->GetClientSize();
    EXPECT_GE(listRoom.y, 5 * (dialog.historyList()->GetCharHeight() + 10));
    qk::test::SaveScreenshot(&dialog, "wifi_dialog");
    wxWindow* connect = dialog.FindWindow(CQKWirelessConnectDlg::kConnectId);
    for (const char* bad : {"192.168.0.0", "0.0.0.0", "1.2.3"}) {
      dialog.address()->ChangeValue(bad);
      Click(connect);
    }
    EXPECT_EQ(Texts(), std::vector<wxString>(3, U("请输入远端设备的IP地址")));
    // Typed letters do not enter the field.
    dialog.address()->SetFocus();
    dialog.address()->SelectAll();
    qk::test::TypeText("10a.0.0.8");
    PumpEvents(100);
    EXPECT_EQ(dialog.address()->GetValue(), "10.0.0.8");
    // A failed connect: the dots at each tick, the reasons, the dialog stays.
    std::vector<wxString> shown;
    qk::test::TimerSteps ticks([&] {
      if (!timers.RunningId(dialog.timerClient())) return false;
      for (int i = 0; i < 4; ++i) {
        timers.Fire(dialog.timerClient(), CQKWirelessConnectDlg::kTimerId);
        shown.push_back(dialog.statusLine()->GetLabel());
      }
      return true;
    }, 20);
    Click(connect);
    EXPECT_TRUE(PumpUntil([&] { return boxes.boxes().size() == 4; }, 5000));
    const wxString ip = U("正在连接IP:10.0.0.8");
    EXPECT_EQ(shown, (std::vector<wxString>{ip + " .", ip + " ..", ip + " ...", ip + " ."}));
    EXPECT_EQ(dialog.statusLine()->GetLabel(), U("连接失败"));
    EXPECT_TRUE(boxes.boxes().back().text.StartsWith(U("连接失败可能有以下原因：\n1、")));
    EXPECT_TRUE(dialog.IsShown());
    // The status line took its own row: the list kept its room.
    EXPECT_TRUE(dialog.statusLine()->IsShown());
    EXPECT_EQ(dialog.historyList()->GetClientSize(), listRoom);
    EXPECT_EQ(qk::test::LayoutFaults(&dialog), std::vector<std::string>{});
    qk::test::SaveScreenshot(&dialog, "wifi_failed");
    // A sixth address drops the first. The phone's debug app answers.
    qk::android::SetSelectedDeviceSerial("10.0.0.6:5555");
    dialog.address()->ChangeValue("10.0.0.6");
    int result = 0;
    dialog.Hide();
    qk::test::TimerSteps go([&] {
      if (!dialog.IsShown()) return false;
      Click(connect);
      return true;
    });
    result = dialog.ShowModal();
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.history(), (std::vector<std::string>{"10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5", "10.0.0.6"}));
  }
  EXPECT_EQ(ReadMainSetting("LASTCONNECT", "IP"), "10.0.0.6");
  EXPECT_EQ(ReadMainSetting("IPHISTORY", "IP1"), "10.0.0.2");
  EXPECT_EQ(ReadMainSetting("IPHISTORY", "IP5"), "10.0.0.6");
  // Fewer entries empty the keys above them.
  WriteMainSetting("IPHISTORY", "IP1", "");
  WriteMainSetting("IPHISTORY", "IP2", "");
  { CQKWirelessConnectDlg dialog(nullptr); EXPECT_EQ(dialog.history().size(), 3u); }
  EXPECT_EQ(ReadMainSetting("IPHISTORY", "IP1"), "10.0.0.4");
  EXPECT_EQ(ReadMainSetting("IPHISTORY", "IP4"), "");
}

TEST_F(PhoneDialogTest, TheAppListTreeAndItsQuery) {
  PhoneAppListText().clear();
  CPackageSelectDlg dialog(nullptr);
  dialog.Show();
  qk::test::FocusTopLevel(&dialog);
  PumpEvents(100);
  wxTreeCtrl* tree = dialog.tree();
  EXPECT_FALSE(dialog.ParseAppList(""));
  EXPECT_EQ(Texts(), std::vector<wxString>{U("获取APP信息失败")});
  EXPECT_TRUE(dialog.ParseAppList("-1"));
  EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem()), 0u);
  ASSERT_TRUE(dialog.ParseAppList("{A,a.b,.Main,.S1,.S2}{B,c.d,.M,}"));
  EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 2u);
  EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), true), 2u + 5u + 3u);
  tree->ExpandAll();
  PumpEvents(50);
  // By app name, typed and run with Enter.
  dialog.queryEdit()->SetFocus();
  dialog.queryEdit()->ChangeValue(U("程序"));
  qk::test::TapKeys({"Return"});
  PumpEvents(150);
  EXPECT_TRUE(dialog.IsShown()) << "Enter runs the query, it does not close";
  EXPECT_EQ(dialog.results()->GetItemCount(), 2);
  EXPECT_EQ(dialog.resultBox()->GetLabel(), U("查询结果:2个"));
  EXPECT_EQ(dialog.results()->GetItemText(0), U("程序名: A"));
  EXPECT_EQ(dialog.results()->GetItemText(1), U("程序名: B"));
  // The package query respects case.
  static_cast<wxRadioButton*>(dialog.FindWindow(CPackageSelectDlg::kByPackageId))->SetValue(true);
  dialog.queryEdit()->ChangeValue("A.B");
  dialog.RunQuery();
  EXPECT_EQ(dialog.results()->GetItemCount(), 0);
  static_cast<wxRadioButton*>(dialog.FindWindow(CPackageSelectDlg::kByActivityId))->SetValue(true);
  dialog.queryEdit()->ChangeValue(".S");
  dialog.RunQuery();
  EXPECT_EQ(dialog.results()->GetItemCount(), 2);
  // A result row selects its tree item and fills the boxes without prefixes.
  dialog.results()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  PumpEvents(50);
  EXPECT_EQ(dialog.field(0)->GetValue(), "A");
  EXPECT_EQ(dialog.field(1)->GetValue(), "a.b");
  EXPECT_EQ(dialog.field(2)->GetValue(), ".Main");
  EXPECT_EQ(dialog.field(3)->GetValue(), ".S2");
  EXPECT_EQ(dialog.results()->GetItemText(1), ".S2");
  qk::test::SaveScreenshot(&dialog, "app_list");
  // Refresh without a phone.
  Click(dialog.FindWindow(CPackageSelectDlg::kRefreshId));
  EXPECT_EQ(Texts().back(), U("请先连接手机设备再操作!"));
  dialog.Hide();
  // Reopening shows the cached tree without asking the phone.
  const int asked = phone.requestConnections();
  CPackageSelectDlg again(nullptr);
  EXPECT_EQ(again.tree()->GetChildrenCount(again.tree()->GetRootItem(), false), 2u);
  EXPECT_EQ(phone.requestConnections(), asked);
}

TEST_F(PhoneDialogTest, RefreshReadsThePhonesList) {
  PhoneAppListText().clear();
  qk::android::SetSelectedDeviceSerial("S1");
  qk::android::g_DebugAppConnected = true;
  const std::string list = "{X,p.q}";
  phone.ScriptRequest({fakephone::Read(13), fakephone::SendLength(static_cast<int32_t>(list.size())),
                       fakephone::Send(list)});
  CPackageSelectDlg dialog(nullptr);
  dialog.Show();
  PumpEvents(50);
  Click(dialog.FindWindow(CPackageSelectDlg::kRefreshId));
  EXPECT_TRUE(PumpUntil([&] { return dialog.tree()->GetCount() > 0; }, 5000));
  EXPECT_EQ(PhoneAppListText(), list);
  EXPECT_EQ(dialog.tree()->GetChildrenCount(dialog.tree()->GetRootItem(), true), 5u);
  // The other screen is found; a refresh empties the results with the tree.
  static_cast<wxRadioButton*>(dialog.FindWindow(CPackageSelectDlg::kByActivityId))->SetValue(true);
  dialog.queryEdit()->ChangeValue("p.q");
  dialog.RunQuery();
  EXPECT_EQ(dialog.results()->GetItemCount(), 1);
  qk::android::g_DebugAppConnected = false;
  dialog.FillTree({});
  EXPECT_EQ(dialog.results()->GetItemCount(), 0);
}

}  // namespace
