// The Android device link in a real main frame under Xvfb: the 重启服务
// command, the classic save-all enabled only while a project is loaded and
// the phone's debug app answers, the device in the title from the heartbeat
// thread, and the phone's commands end to end (F5, F7, F8, F9 and Shift+F5
// pressed through the X server on an Android project, the device manager and
// the disconnect) — against the fake adb and the fake phone.
#include <wx/listctrl.h>
#include <wx/window.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "adb_scenario.h"
#include "app/wiring.h"
#include "base/events.h"
#include "base/frame_service.h"
#include "base/notifier.h"
#include "base/services.h"
#include "base/threads.h"
#include "build_android/device_link.h"
#include "fake_phone.h"
#include "frame/frame_ids.h"
#include "frame_fixture.h"
#include "platform/msgbox.h"
#include "platform/quit.h"
#include "project/current_project.h"
#include "build/debug_mapping.h"
#include "build_android/android_debug.h"
#include "build_android/phone_flows.h"
#include "build_android_ui/phone_dialogs.h"
#include "editor/breakpoints.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "frame/outputwnd.h"
#include "frame/varlist.h"
#include "platform/wxtext.h"
#include "x_input.h"

namespace {

using qk::test::PumpEvents;
using qk::test::PumpUntil;

// The frame service as the heartbeat meets it: the device texts of the title.
class TitleRecorder final : public IFrameService {
 public:
  void CloseDocuments(bool) override {}
  bool OpenCodeFile(const wxString&) override { return false; }
  void OpenDesignView(const wxString&) override {}
  bool WriteDesignWindowTexts() override { return true; }
  void SetStatusText(const wxString&) override {}
  void ShowProgressBar(bool) override {}
  void SetProgressPos(int) override {}
  void UpdateMainTitle(const wxString& deviceText) override {
    std::lock_guard<std::mutex> lock(mutex);
    titles.push_back(deviceText);
  }
  bool IsRunActive() override { return false; }
  wxString Last() {
    std::lock_guard<std::mutex> lock(mutex);
    return titles.empty() ? wxString("<none>") : titles.back();
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return titles.size();
  }
  std::mutex mutex;
  std::vector<wxString> titles;
};

class AndroidWiringTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    SetMessageBoxHandler([this](const wxString& text, const wxString&, long style) {
      boxes.push_back(text);
      return DefaultMessageBoxAnswer(style);
    });
    InstallAndroidWiring();
    scenario = std::make_unique<fakephone::AdbScenario>(dir.str());
    scenario->Phone(phone.controlPort());
    qk::android::DeviceLinkSetup setup = qk::android::GetDeviceLinkSetup();
    setup.adbPath = scenario->adbPath();
    setup.requestPort = phone.requestPort();
    setup.heartbeatPort = phone.heartbeatPort();
    qk::android::SetDeviceLinkSetup(setup);
    qk::android::SetSelectedDeviceSerial("");
    qk::android::g_DebugAppConnected = false;
  }
  void TearDown() override {
    EndAndroidWiring();
    qk::android::SetDeviceLinkSetup({});
    SetMessageBoxHandler({});
    g_projectLoaded = false;
    FrameTest::TearDown();
  }

  qk::test::TempDir dir;
  fakephone::FakePhone phone;
  std::unique_ptr<fakephone::AdbScenario> scenario;
  std::vector<wxString> boxes;
};

TEST_F(AndroidWiringTest, RestartingTheAdbServerFromTheRibbonCommand) {
  Command(ID_RESETADBSERVER);
  EXPECT_EQ(scenario->Log(), (std::vector<std::string>{"kill-server", "start-server"}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], wxString::FromUTF8("完成服务重启!"));
}

TEST_F(AndroidWiringTest, ClassicSaveAllNeedsAProjectAndTheDebugApp) {
  struct {
    bool project, connected, enabled;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const auto& c : cases) {
    g_projectLoaded = c.project;
    qk::android::g_DebugAppConnected = c.connected;
    EXPECT_EQ(Enabled(ID_SAVE_ALL_CLASSIC), c.enabled) << c.project << c.connected;
  }
}

TEST_F(AndroidWiringTest, TheTitleShowsTheDeviceWhileTheDebugAppAnswers) {
  TitleRecorder recorder;
  qk::ScopedService<IFrameService> service(&recorder);
  qk::android::SetSelectedDeviceSerial("S1");
  ASSERT_TRUE(qk::android::ForwardDevicePorts());
  qk::Publish(qk::events::ProjectOpened{ProjectPlatform::Android, "/tmp/a.qkproj"});
  PumpEvents(20);
  StartLongLivedThreads();
  EXPECT_TRUE(PumpUntil([&] { return recorder.Last() == "S1"; }, 5000)) << recorder.Last();
  EXPECT_TRUE(qk::android::g_DebugAppConnected.load());
  g_projectLoaded = true;
  EXPECT_TRUE(Enabled(ID_SAVE_ALL_CLASSIC));
  // The phone stops answering.
  phone.SetHeartbeat("no");
  EXPECT_TRUE(PumpUntil([&] { return recorder.Last() == ""; }, 5000)) << recorder.Last();
  EXPECT_FALSE(Enabled(ID_SAVE_ALL_CLASSIC));
  // A Windows project: the empty device text without asking the phone.
  phone.SetHeartbeat("OK");
  qk::Publish(qk::events::ProjectOpened{ProjectPlatform::Windows, "/tmp/w.qkproj"});
  PumpEvents(20);
  const int asked = phone.heartbeatConnections();
  const size_t before = recorder.Count();
  EXPECT_TRUE(PumpUntil([&] { return recorder.Count() >= before + 2; }, 5000));
  EXPECT_EQ(recorder.Last(), "");
  EXPECT_LE(phone.heartbeatConnections(), asked + 1);
  EXPECT_EQ(StopLongLivedThreads(2000), 0);
  qk::ResetQuitForTests();
}

// ---- The phone's commands end to end ----

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Line 3 and line 4 are where the phone stops.
constexpr char kPhoneScript[] =
    "var a = 5\n"
    "var b = 6\n"
    "a = a + 1\n"
    "a = a + 2\n"
    "print(a)\n";

int32_t Int32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<int32_t>(v);
}

// The phone's waits between heartbeats, recorded and not slept.
class RecordingWaiter final : public IPhoneWaiter {
 public:
  bool Wait(int ms) override {
    std::lock_guard<std::mutex> lock(mutex);
    waits.push_back(ms);
    return true;
  }
  std::vector<int> Waits() {
    std::lock_guard<std::mutex> lock(mutex);
    return waits;
  }
  std::mutex mutex;
  std::vector<int> waits;
};

class PhoneWiringTest : public AndroidWiringTest {
 protected:
  void SetUp() override {
    AndroidWiringTest::SetUp();
    InstallBuildWiring();
    UseCodeEditor();
    entry = UseDemoProject(project, kPhoneScript);
    g_projectPlatform = ProjectPlatform::Android;
    g_apkPackagePrefix = "app.test.user";
    qk::android::SetSelectedDeviceSerial("S1");
    previousWaiter = SetPhoneWaiter(&waiter);
  }
  void TearDown() override {
    if (Enabled(ID_QK_DEBUGSTOP)) {
      phone.ScriptRequest({fakephone::ReadSome(), fakephone::Send("ok")});
      Command(ID_QK_DEBUGSTOP);
    }
    EndBuildWiring();
    GetEditorHost().ClearBreakpoints();
    SetPhoneWaiter(previousWaiter);
    AndroidWiringTest::TearDown();
    SetEditorHost(nullptr);
  }

  qk::build::DEBUG_MAPPING* Block() const {
    return reinterpret_cast<qk::build::DEBUG_MAPPING*>(frame->m_pDebugMapping);
  }
  BreakpointTable Table() const { return BreakpointTable(&Block()->breakpointCount, Block()->breakpoints); }
  Lines OutputRows() const {
    Lines rows;
    CQKListCtrl* list = frame->GetOutputWnd()->outputList();
    for (size_t i = 0; i < list->RowCount(); ++i) rows.push_back(std::string(list->RowText(i).utf8_str()));
    return rows;
  }
  bool HasRow(const std::string& row) const {
    const Lines rows = OutputRows();
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
  // The rows from the first one equal to `first` on.
  Lines RowsFrom(const std::string& first) const {
    const Lines rows = OutputRows();
    return Lines(std::find(rows.begin(), rows.end(), first), rows.end());
  }
  CQKView* ViewOf(const wxString& path) const {
    for (wxDocument* doc : manager->GetDocumentsVector())
      for (wxView* v : doc->GetViewsVector())
        if (auto* code = dynamic_cast<CQKView*>(v); code && doc->GetFilename() == path) return code;
    return nullptr;
  }
  size_t OpenDocuments() const { return manager->GetDocumentsVector().size(); }
  bool Enabled(int id) const { return const_cast<PhoneWiringTest*>(this)->FrameTest::Enabled(id); }
  bool Idle() const { return !Enabled(ID_QK_DEBUGSTOP) && !Enabled(ID_QK_DEBUGSTEP) && !frame->m_bRunActive.load(); }
  void Keys(std::initializer_list<std::string> keys) {
    qk::test::FocusTopLevel(frame);
    qk::test::TapKeys(keys);
    PumpEvents(50);
  }
  // A stop packet of the session: the line, then the path.
  void PhoneStops(int32_t session, int32_t line, const std::string& path) {
    std::string body(4, '\0');
    for (int i = 0; i < 4; ++i) body[i] = static_cast<char>((line >> (8 * i)) & 0xFF);
    ASSERT_TRUE(phone.ChannelSend(fakephone::Packet(qk::android::kPacketPaused, session, body + path)));
  }
  // The packets the phone received, each as "type length session" (a
  // breakpoint table followed by "#" and its count).
  Lines Packets() {
    const std::string bytes = phone.ChannelBytes();
    Lines packets;
    size_t at = 0;
    while (at + 12 <= bytes.size()) {
      const int32_t type = Int32At(bytes, at), length = Int32At(bytes, at + 4);
      std::string text = std::to_string(type) + " " + std::to_string(length) + " " + std::to_string(Int32At(bytes, at + 8));
      size_t body = 0;
      if (type == qk::android::kPacketFile) body = 260 + static_cast<size_t>(length);
      if (type == qk::android::kPacketBreakpoints) {
        body = static_cast<size_t>(length);
        if (at + 16 <= bytes.size()) text += " #" + std::to_string(Int32At(bytes, at + 12));
      }
      if (at + 12 + body > bytes.size()) break;
      packets.push_back(text);
      at += 12 + body;
    }
    return packets;
  }
  void ScriptSessionOpen() {
    phone.ScriptRequest({fakephone::Read(11), fakephone::Send("ok"), fakephone::ReadSome(),
                         fakephone::Send("x:30123")});
  }

  qk::test::TempDir project;
  fs::path entry;
  RecordingWaiter waiter;
  IPhoneWaiter* previousWaiter = nullptr;
};

TEST_F(PhoneWiringTest, F5DebugsOnThePhoneStepsTakesNewBreakpointsAndShiftF5EndsIt) {
  qk::android::g_DebugAppConnected = true;
  const wxString entryPath = qk::FromUtf8(entry.string());
  ASSERT_TRUE(Table().Add(BreakpointKeyPath(entryPath), 3));
  ScriptSessionOpen();
  Keys({"F5"});
  ASSERT_TRUE(PumpUntil([&] { return HasRow(">正在调试中...") || HasRow(qk::android::kDebugFailedEnd); }, 20000))
      << ::testing::PrintToString(OutputRows());
  EXPECT_EQ(RowsFrom("代码编译成功。"),
            (Lines{"代码编译成功。", ">开始发送调试数据...", ">调试数据发送成功...", ">正在调试中..."}));

  // The phone received the script package, the table and the start, in order.
  const std::string qap = qk::test::ReadBytes(project.path() / "demo/生成/qap.rc");
  ASSERT_FALSE(qap.empty());
  ASSERT_TRUE(PumpUntil([&] { return Packets().size() >= 3; }));
  const std::string bytes = phone.ChannelBytes();
  const int32_t session = Int32At(bytes, 8);
  const std::string file = std::to_string(qk::android::kPacketFile) + " " + std::to_string(qap.size()) + " " +
                           std::to_string(session);
  const std::string table = std::to_string(qk::android::kPacketBreakpoints) + " " +
                            std::to_string(qk::android::kBreakpointTableBytes) + " 0 #";
  const std::string start = std::to_string(qk::android::kPacketStart) + " 0 0";
  const std::string single = std::to_string(qk::android::kPacketSingleStep) + " 0 0";
  const std::string procedure = std::to_string(qk::android::kPacketProcedureStep) + " 0 0";
  EXPECT_EQ(Packets(), (Lines{file, table + "1", start}));
  EXPECT_EQ(bytes.substr(12 + 260, qap.size()), qap);
  EXPECT_TRUE(Enabled(ID_QK_DEBUGSTOP));
  EXPECT_FALSE(Enabled(ID_QK_DEBUGSTEP));
  EXPECT_TRUE(frame->m_bRunActive.load());

  // F8 and F7 while it runs send nothing.
  Keys({"F8"});
  Keys({"F7"});
  PumpEvents(200);
  EXPECT_EQ(Packets().size(), 3u);

  // A stop opens the file with the stop line marked and the stop row.
  PhoneStops(session, 3, entry.string());
  ASSERT_TRUE(PumpUntil([&] { return Enabled(ID_QK_DEBUGSTEP); }));
  CQKView* view = ViewOf(entryPath);
  ASSERT_NE(view, nullptr);
  CScintillaWnd* editor = view->editor();
  EXPECT_EQ(editor->MarkerNext(0, kDebugLineMask), 2);
  EXPECT_EQ(editor->GetCurrentLine(), 2);
  EXPECT_TRUE(HasRow("程序暂停在 3 行 \t文件:" + entry.string())) << ::testing::PrintToString(OutputRows());
  // The variables the phone sends are listed.
  ASSERT_TRUE(phone.ChannelSend(fakephone::Packet(
      qk::android::kPacketVariables, session,
      entry.string() + "\xA5\xA6" "3\xA5\xA6" "a\xA5\xA6int\xA5\xA6" "5\xA5\xA6")));
  ASSERT_TRUE(PumpUntil([&] { return frame->GetOutputWnd()->varList()->GetItemCount() == 1; }));
  PumpEvents(100);
  qk::test::SaveScreenshot(frame, "phone_paused");
  EXPECT_EQ(Packets().size(), 3u) << ::testing::PrintToString(Packets());

  // F8: the single step; the marker and the variables go; nothing more until the next stop.
  Keys({"F8"});
  ASSERT_TRUE(PumpUntil([&] { return Packets().size() >= 4; }));
  EXPECT_EQ(Packets().back(), single);
  EXPECT_EQ(editor->MarkerNext(0, kDebugLineMask), -1);
  EXPECT_EQ(frame->GetOutputWnd()->varList()->GetItemCount(), 0);
  EXPECT_FALSE(Enabled(ID_QK_DEBUGSTEP));
  Keys({"F8"});
  PumpEvents(200);
  EXPECT_EQ(Packets().size(), 4u) << ::testing::PrintToString(Packets());

  // F7 after the next stop: the procedure step.
  PhoneStops(session, 4, entry.string());
  ASSERT_TRUE(PumpUntil([&] { return Enabled(ID_QK_DEBUGSTEP); }));
  EXPECT_EQ(editor->MarkerNext(0, kDebugLineMask), 3);
  Keys({"F7"});
  ASSERT_TRUE(PumpUntil([&] { return Packets().size() >= 5; }));
  EXPECT_EQ(Packets().back(), procedure);
  EXPECT_EQ(editor->MarkerNext(0, kDebugLineMask), -1);

  // F9 while it runs: the whole table goes to the phone at once.
  editor->GotoLine(4);
  editor->SetFocus();
  qk::test::TapKeys({"F9"});
  ASSERT_TRUE(PumpUntil([&] { return Packets().size() >= 6; }));
  EXPECT_EQ(Packets(), (Lines{file, table + "1", start, single, procedure, table + "2"}));
  EXPECT_EQ(Block()->breakpointCount, 2);
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

  // A stop naming a file outside the project opens nothing; its row and the
  // paused state still follow.
  const size_t documents = OpenDocuments();
  PhoneStops(session, 1, "/etc/passwd");
  ASSERT_TRUE(PumpUntil([&] { return HasRow("程序暂停在 1 行 \t文件:/etc/passwd"); }))
      << ::testing::PrintToString(OutputRows());
  PumpEvents(100);
  EXPECT_EQ(OpenDocuments(), documents);
  EXPECT_EQ(ViewOf("/etc/passwd"), nullptr);
  EXPECT_TRUE(PumpUntil([&] { return Enabled(ID_QK_DEBUGSTEP); }));

  // The channel lost: a breakpoint added now stays in the local table and the
  // failed send is told.
  phone.CloseChannel();
  PumpEvents(200);
  editor->GotoLine(0);
  editor->SetFocus();
  qk::test::TapKeys({"F9"});
  const wxString resendFailed = wxString::FromUTF8(qk::android::kBreakpointResendFailedText);
  ASSERT_TRUE(PumpUntil([&] { return !boxes.empty() && boxes.back() == resendFailed; }, 3000))
      << ::testing::PrintToString(boxes);
  EXPECT_EQ(Block()->breakpointCount, 3);
  const size_t told = boxes.size();

  // Shift+F5: the end goes to the phone and every flag is idle.
  phone.ScriptRequest({fakephone::ReadSome(), fakephone::Send("ok")});
  const size_t asked = phone.RequestBytes().size();
  Keys({"Shift_L", "F5"});
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EXPECT_EQ(phone.RequestBytes().substr(asked), "qkdebugend");
  EXPECT_EQ(frame->GetOutputWnd()->varList()->GetItemCount(), 0);
  EXPECT_EQ(editor->MarkerNext(0, kDebugLineMask), -1);
  EXPECT_TRUE(Enabled(ID_QK_DEBUGRUN));
  // F9 now changes only the local table.
  editor->GotoLine(1);
  editor->SetFocus();
  qk::test::TapKeys({"F9"});
  PumpEvents(200);
  EXPECT_EQ(Block()->breakpointCount, 4);
  EXPECT_EQ(boxes.size(), told);
}

TEST_F(PhoneWiringTest, DisconnectIsEnabledExactlyWhileTheDebugAppAnswers) {
  TitleRecorder recorder;
  qk::ScopedService<IFrameService> service(&recorder);
  for (bool connected : {false, true, false}) {
    qk::android::g_DebugAppConnected = connected;
    EXPECT_EQ(Enabled(ID_BTN_DISCONNECT), connected);
  }
  qk::android::g_DebugAppConnected = true;
  Command(ID_BTN_DISCONNECT);
  EXPECT_EQ(recorder.Last(), "");
  const Lines log = scenario->Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "-s S1 forward --remove tcp:12580"), log.end())
      << ::testing::PrintToString(log);
}

TEST_F(PhoneWiringTest, TheDeviceManagerClosesWithOkAfterTwentyFailedHeartbeats) {
  TitleRecorder recorder;
  qk::ScopedService<IFrameService> service(&recorder);
  qk::android::SetSelectedDeviceSerial("");
  qk::android::SetLastDevice("", "");
  const std::string local = qk::android::GetLocalDebugAppVersion();
  scenario->Rule("devices", {"List of devices attached", "S1\tdevice", "S2\tdevice", ""});
  for (const char* serial : {"S1", "S2"}) {
    const std::string s = serial;
    scenario->Rule("-s " + s + " shell getprop ro.product.brand", {"Brand"});
    scenario->Rule("-s " + s + " shell getprop ro.product.model", {s});
    scenario->Rule("-s " + s + " shell getprop ro.build.version.release", {"12"});
    scenario->Rule("-s " + s + " shell dumpsys package app.test.dev", {"  versionName=" + local});
  }
  phone.SetHeartbeat("no");
  int result = 0;
  bool clicked = false;
  qk::test::TimerSteps steps([&] {
    CMyDevicesListDlg* dialog = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CMyDevicesListDlg*>(w); d && d->IsShown()) dialog = d;
    if (!dialog) return clicked;
    if (clicked) return false;
    dialog->Bind(wxEVT_DESTROY, [&result, dialog](wxWindowDestroyEvent& e) {
      if (e.GetEventObject() == dialog) result = dialog->GetReturnCode();
      e.Skip();
    });
    // The second row is the first device of the table.
    dialog->list()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    qk::test::SaveScreenshot(dialog, "device_manager");
    wxWindow* connect = dialog->FindWindow(CMyDevicesListDlg::kConnectId);
    qk::test::ClickAt(connect, wxPoint(connect->GetSize().x / 2, connect->GetSize().y / 2));
    clicked = true;
    return false;
  });
  Command(ID_DEVICES_MANAGE);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(boxes, std::vector<wxString>{wxString::FromUTF8(qk::android::kDebugAppStartFailedText)});
  // A wait after the start, then twenty heartbeats a second apart.
  EXPECT_EQ(waiter.Waits(), std::vector<int>(21, 1000));
  EXPECT_EQ(qk::android::GetSelectedDeviceSerial(), "S1");
  EXPECT_EQ(recorder.Last(), "");
  const Lines log = scenario->Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "-s S1 shell am start -n app.test.dev/.StartActivity"), log.end())
      << ::testing::PrintToString(log);
}

}  // namespace
