// Speed of the phone dialogs and the debug start, each beside a baseline:
//   - an app list of 2 000 records (about 200 KB) parsed and shown in the
//     tree, against filling the same tree from records split beforehand;
//   - a query over its app items, against a plain substring scan of the
//     same item texts;
//   - the debug start from a made package to ">正在调试中..." with the fake
//     phone, against the same exchanges with the phone replayed alone.
// Each figure is the median of a few runs.
#include <wx/app.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "adb_scenario.h"
#include "build_android/android_debug.h"
#include "build_android/device_link.h"
#include "build_android_ui/phone_dialogs.h"
#include "fake_phone.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(int runs, const std::function<double()>& once) {
  std::vector<double> v;
  for (int i = 0; i < runs; ++i) v.push_back(once());
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double MsSince(Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); }

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

struct NoHost : qk::android::IPhoneFlowHost {
  void Output(const std::string&, bool) override {}
  void Progress(int) override {}
  void Status(const std::string&) override {}
  void MessageBox(const std::string&, const std::string&) override {}
  void SetTitleDevice(const std::string&) override {}
  bool ChooseDevice() override { return false; }
  bool Wait(int) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "no display (run under xvfb-run -a)\n");
    return 1;
  }
  wxTheApp->CallOnInit();

  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "{应用" + std::to_string(i) + ",com.example.app" + std::to_string(i) + ",.MainActivity,.Settings" +
            std::to_string(i) + ",.About}";
  auto* dialog = new CPackageSelectDlg(nullptr);
  dialog->Show();
  const std::vector<qk::android::PHONE_APP_RECORD> split = qk::android::ParseAppList(text);
  const double shown = Median(5, [&] {
    const auto t = Clock::now();
    dialog->ParseAppList(text);
    return MsSince(t);
  });
  const double filled = Median(5, [&] {
    const auto t = Clock::now();
    dialog->FillTree(split);
    return MsSince(t);
  });
  std::printf("app list, %zu bytes, 2000 records: parsed and shown %.2f ms, tree from split records %.2f ms (%.2fx)\n",
              text.size(), shown, filled, shown / filled);

  dialog->queryEdit()->ChangeValue(wxString::FromUTF8("应用1"));
  std::vector<wxString> items;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId a = dialog->tree()->GetFirstChild(dialog->tree()->GetRootItem(), cookie); a.IsOk();
       a = dialog->tree()->GetNextChild(dialog->tree()->GetRootItem(), cookie))
    items.push_back(dialog->tree()->GetItemText(a));
  const double query = Median(7, [&] {
    const auto t = Clock::now();
    dialog->RunQuery();
    return MsSince(t);
  });
  size_t hits = 0;
  const wxString q = wxString::FromUTF8("应用1");
  const double scan = Median(7, [&] {
    const auto t = Clock::now();
    std::vector<wxString> found;
    for (const wxString& s : items)
      if (s.Find(q) != wxNOT_FOUND) found.push_back(s);
    hits = found.size();
    return MsSince(t);
  });
  std::printf("query over 2000 apps (%zu hits): %.3f ms, plain substring scan %.3f ms (%.2fx)\n", hits, query, scan,
              query / scan);
  dialog->Destroy();

  // The debug start against the fake phone.
  const std::string folder = "/tmp/qk_android_ui_bench";
  std::system(("mkdir -p " + folder).c_str());
  std::ofstream(folder + "/qap.rc", std::ios::binary) << std::string(200000, 'p');
  fakephone::FakePhone phone;
  fakephone::AdbScenario scenario(folder);
  scenario.Phone(phone.controlPort());
  qk::android::DeviceLinkSetup setup;
  setup.adbPath = scenario.adbPath();
  setup.requestPort = phone.requestPort();
  setup.heartbeatPort = phone.heartbeatPort();
  qk::android::SetDeviceLinkSetup(setup);
  qk::android::SetSelectedDeviceSerial("S1");
  qk::android::g_DebugAppConnected = true;
  qk::build::BuildProject project;
  project.isOpen = true;
  project.platform = 1;
  project.buildFolder = folder;
  qk::build::DEBUG_MAPPING mapping{};
  auto script = [&] {
    phone.ScriptRequest({fakephone::Read(11), fakephone::Send("ok"), fakephone::ReadSome(), fakephone::Send("x:30123")});
  };
  NoHost host;
  const double start = Median(5, [&] {
    script();
    qk::android::AndroidDebugSession session;
    std::atomic<bool> flag{false};
    const auto t = Clock::now();
    qk::android::SendAndroidDebugData(project, mapping, session, flag, host,
                                      [](const std::string&) { return true; });
    return MsSince(t);
  });
  const double replay = Median(5, [&] {
    script();
    qk::android::AndroidDebugSession session;
    const auto t = Clock::now();
    session.OpenDebugSession();
    session.SendDebugFile(folder + "/qap.rc");
    session.SendBreakpointTable(mapping);
    session.SendDebugCommand({qk::android::kPacketStart, 0, 0});
    return MsSince(t);
  });
  std::printf("debug start to \">正在调试中...\": %.2f ms, the exchanges replayed alone %.2f ms (%.2fx)\n", start,
              replay, start / replay);
  qk::android::SetDeviceLinkSetup({});
  wxEntryCleanup();
  return 0;
}
