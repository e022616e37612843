// The Android device link in a real main frame under Xvfb: the 重启服务
// command, the classic save-all enabled only while a project is loaded and
// the phone's debug app answers, and the device in the title from the
// heartbeat thread — against the fake adb and the fake phone.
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

}  // namespace
