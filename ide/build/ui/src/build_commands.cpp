// Compile, generate, clean, run and debug in the main frame: the commands of
// the 生成 and 调试 menus, the workers they start and the debug session over
// the frame's debugger block and events. Workers never touch a window: every
// output row, message box and marker change is handed to the UI thread.
#include "build_ui/build_commands.h"

#include <unistd.h>
#include <wx/utils.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "base/events.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "build/compile.h"
#include "build_ui/current_project.h"
#include "build/debug_session.h"
#include "build/generate_exe.h"
#include "base/settings.h"
#include "build_android/android_debug.h"
#include "build_android/android_package.h"
#include "build_android/device_link.h"
#include "build_android/phone_flows.h"
#include "build_android_ui/apk_envi_dlg.h"
#include "build_android_ui/phone_dialogs.h"
#include "platform/quit.h"
#include "platform/uithread.h"
#include "qlib/qlib.h"
#include "editor/breakpoints.h"
#include "editor/codedoc.h"
#include "editor/scintilla_wnd.h"
#include "platform/ipc.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "frame/docregistry.h"
#include "frame/frame_events.h"
#include "frame/mainframe.h"
#include "frame/outputwnd.h"

namespace {

using qk::build::IBuildHost;
using qk::build::BuildProject;
using qk::build::DebugSession;
using qk::build::RunActiveGuard;

constexpr char16_t kCloudDebugText[] = u"调试功能待实现";
constexpr char16_t kCloudBuildText[] = u"生成功能待加";

// One row of the output pane, from any thread.
void AddOutputRow(const wxString& text, bool error) {
  OnMainFrame([text, error](CMainFrame& f) {
    if (f.GetOutputWnd()) f.GetOutputWnd()->AddLine(text, error);
  }, false);
}

// The host the build steps report through: rows into the output pane (error
// rows marked), the frame's modal boxes, the menu redraw, the status bar's
// progress.
class FrameBuildHost final : public IBuildHost {
 public:
  void AddLine(const std::u16string& line, bool error) override { AddOutputRow(qk::FromU16(line), error); }
  void ClearOutput() override {
    OnMainFrame([](CMainFrame& f) {
      if (f.GetOutputWnd()) f.GetOutputWnd()->ClearOutput();
    }, false);
  }
  void MessageBox(const std::u16string& text, const std::u16string& caption, bool errorIcon) override {
    wxString t = qk::FromU16(text), c = caption.empty() ? wxString("QK") : qk::FromU16(caption);
    OnMainFrame([t, c, errorIcon](CMainFrame&) { QkMessageBoxCaption(t, c, wxOK | (errorIcon ? wxICON_ERROR : 0)); },
            true);
  }
  void RedrawMenu() override { OnMainFrame([](CMainFrame& f) { f.UpdateWindowUI(); }, false); }
  void Progress(int position) override { PostFrameMessage(WM_WORKER_STATUS, 1, position); }
};

FrameBuildHost& TheBuildHost() {
  static FrameBuildHost host;
  return host;
}

void ShowOutputPane(CMainFrame& frame) {
  frame.ShowPane(kPaneOutput, true, true);
  if (frame.GetOutputWnd()) frame.GetOutputWnd()->ActivateTab(0);
}

// The code views of every open source document.
std::vector<CQKView*> CodeViews() {
  std::vector<CQKView*> views;
  CDocRegistry* registry = DocRegistry();
  if (!registry || !registry->docManager()) return views;
  for (wxDocument* doc : registry->docManager()->GetDocumentsVector())
    for (wxView* v : doc->GetViewsVector())
      if (auto* code = dynamic_cast<CQKView*>(v); code && code->editor()) views.push_back(code);
  return views;
}

void RemoveDebugLineMarkers() {
  for (CQKView* v : CodeViews()) v->editor()->MarkerDeleteAll(kDebugLineMarker);
}

void ClearVariables(CMainFrame& frame) {
  if (frame.GetOutputWnd()) frame.GetOutputWnd()->ClearVariables();
}

// The fields of a program generation for the project, taken on the UI thread.
qk::build::ExeGeneration GenerationJob(const BuildProject& project) {
  qk::build::ExeGeneration job;
  job.stubPath = qk::ToUtf8(g_exeStubPath);
  job.uiFilePath = qk::ToUtf8(CurrentProject.uiFilePath);
  job.resourceFolder = qk::ToUtf8(JoinPath(CurrentProject.sourceFolder, "资源"));
  job.compileFolder = project.compileFolder;
  job.buildFolder = project.buildFolder;
  job.projectName = project.projectName;
  job.libraries = qk::build::InstallFolderLibraries(qk::ToUtf8(g_ideFolder));
  job.version = g_versionInfo;
  job.host = &TheBuildHost();
  // The main window carries the project's name; its icon goes into the
  // program only while its design is open.
  if (CDocRegistry* registry = DocRegistry())
    if (CDesignViewBase* main = registry->FindDesignDocByPath(CurrentProject.name))
      job.iconPath = qk::ToU16(main->GetIconPath());
  // The worker asks the UI thread to write the project file.
  job.setProjectValue = [](std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    bool written = false;
    const std::u16string s(section), k(key), v(value);
    qk::RunOnUiThreadAndWait([&] { written = SetProjectValue(qk::FromU16(s), qk::FromU16(k), qk::FromU16(v)); });
    return written;
  };
  return job;
}

// The fields of an Android package build, taken on the UI thread.
qk::android::AndroidBuildJob AndroidJob(const BuildProject& project) {
  qk::android::AndroidBuildJob job;
  job.uiFilePath = qk::ToUtf8(CurrentProject.uiFilePath);
  job.sourceFolder = project.sourceFolder;
  job.compileFolder = project.compileFolder;
  job.buildFolder = project.buildFolder;
  job.projectName = project.projectName;
  job.packageName = qk::ToUtf8(g_apkPackagePrefix);
  job.packageProblem = qk::ToUtf8(ApkPackageNameProblem(g_apkPackagePrefix));
  job.javaSetting = qk::ToUtf8(g_javaPath);
  job.ideVersion = qk::ToUtf8(g_ideVersion);
  job.environment = &FrameApkEnvironmentHost();
  return job;
}

// The phone flows' package builder, over the fields taken on the UI thread.
class ApkPackager final : public qk::android::IAndroidPackager {
 public:
  explicit ApkPackager(qk::android::AndroidBuildJob job) : job_(std::move(job)) {}
  bool BuildQapRC(const BuildProject&, uint8_t, IBuildHost& host) override {
    job_.host = &host;
    return qk::android::BuildAndroidQapRC(job_);
  }
  bool GenerateApk(const BuildProject&, uint8_t, IBuildHost& host) override {
    job_.host = &host;
    return qk::android::GenerateApk(job_);
  }

 private:
  qk::android::AndroidBuildJob job_;
};

// Compiles and packs the program; true when both succeeded.
bool CompileAndGenerate(const BuildProject& project, qk::build::ExeGeneration job, IBuildHost& host) {
  const uint8_t buildByte = qk::build::BuildByteNow();
  if (!qk::build::CompileProcess(project, buildByte, host)) return false;
  job.buildByte = buildByte;
  job.host = &host;
  return qk::build::GenerateExe(job);
}

// ---- The debug session over the frame's block and events ----

// The session and the frame objects it uses; the objects stay alive with it.
struct DebugHolder {
  std::shared_ptr<qk::ipc::NamedEvent> commandEvent, stopEvent;
  std::shared_ptr<qk::ipc::SharedMemory> mapping;
  std::unique_ptr<DebugSession> session;
};

std::mutex g_debugMutex;
std::shared_ptr<DebugHolder> g_debug;

std::shared_ptr<DebugHolder> CurrentDebug() {
  std::lock_guard<std::mutex> lock(g_debugMutex);
  return g_debug;
}

void ShowStopInFrame(CMainFrame& frame, int line, const wxString& path) {
  frame.Show(true);
  frame.Raise();
  CDocRegistry* registry = DocRegistry();
  auto* view = registry ? dynamic_cast<CQKView*>(registry->GetCodeView(path)) : nullptr;
  if (!view || !view->editor()) return;
  CScintillaWnd* editor = view->editor();
  if (line != 0) {
    RemoveDebugLineMarkers();
    editor->MarkerAdd(line - 1, kDebugLineMarker);
    view->EnsureLineUnfolded(line - 1);
  }
  ActivateViewFrame(view);
  editor->GotoPos(editor->PositionFromLine(line > 0 ? line - 1 : 0));
  frame.AppendOutputLine(qk::FromU16(qk::build::PausedLineText(line, qk::ToU16(path))));
}

// What the debug session tells: a stop and the end of a run go out on the
// notifier; prints become output rows (the program waits until they are
// shown, as a blocking window message does).
class FrameDebugListener final : public qk::build::IDebugListener {
 public:
  void OnPaused(int line, const std::u16string& path, const std::u16string& variables, bool hasVariables) override {
    qk::PublishAndWait(qk::events::DebugPaused{line, qk::FromU16(path), variables, hasVariables});
  }
  void OnPrint(const std::vector<std::u16string>& lines) override {
    OnMainFrame([lines](CMainFrame& f) {
      for (const std::u16string& l : lines) f.AppendOutputLine(qk::FromU16(l));
    }, true);
  }
  void OnOutput(const std::u16string& line) override {
    bool error = false;
    const wxString row = qk::FromU16(qk::build::ProgramOutputRow(line, &error));
    AddOutputRow(row, error);
  }
  void OnEnded(int exitCode) override { qk::Publish(qk::events::DebugEnded{exitCode}); }
  void OnFailedToStart(const std::u16string& message) override {
    wxString text = "错误:" + qk::FromU16(message);
    OnMainFrame([text](CMainFrame& f) { f.AppendOutputLine(text); }, false);
  }
};

FrameDebugListener& TheDebugListener() {
  static FrameDebugListener listener;
  return listener;
}

// The session of the frame's objects, made when first needed (UI thread).
std::shared_ptr<DebugHolder> FrameDebug(CMainFrame& frame) {
  std::shared_ptr<DebugHolder> current = CurrentDebug();
  if (current && current->mapping == frame.m_hDebugMapping) return current;
  if (!frame.m_hDebugMapping || !frame.m_hLibEvent || !frame.m_hWinEvent) return nullptr;
  auto holder = std::make_shared<DebugHolder>();
  holder->commandEvent = frame.m_hLibEvent;
  holder->stopEvent = frame.m_hWinEvent;
  holder->mapping = frame.m_hDebugMapping;
  qk::build::DebugObjects objects;
  objects.mapping = reinterpret_cast<qk::build::DEBUG_MAPPING*>(frame.m_pDebugMapping);
  objects.commandEvent = holder->commandEvent.get();
  objects.stopEvent = holder->stopEvent.get();
  objects.environmentPid = static_cast<int>(getpid());
  // The frame's debug event thread is the one waiter on the stop event.
  objects.watchStops = false;
  holder->session = std::make_unique<DebugSession>(objects, TheDebugListener());
  std::string error;
  if (!holder->session->ready(&error)) {
    frame.AppendOutputLine("错误:" + qk::FromUtf8(error));
    return nullptr;
  }
  std::shared_ptr<DebugHolder> old;
  {
    std::lock_guard<std::mutex> lock(g_debugMutex);
    old = std::move(g_debug);
    g_debug = holder;
  }
  return holder;
}

// ---- The debug session on the phone ----

// What the phone's receiver hands over, shown on the UI thread. The receiver
// waits until it was shown, unless the UI thread is closing the session
// (which joins the receiver) or the program quits.
class PhoneSessionHost final : public qk::android::IDebugSessionHost {
 public:
  void DebugPaused(int line, const std::u16string& path) override {
    const wxString p = qk::FromU16(path);
    ShowAndWait([line, p] { qk::PublishAndWait(qk::events::DebugPaused{line, p, {}, false}); });
  }
  void DeviceDump(const std::string& dump) override {
    ShowAndWait([dump] {
      if (g_mainFrame && g_mainFrame->GetOutputWnd()) g_mainFrame->GetOutputWnd()->varList()->LoadDeviceDump(dump);
    });
  }
  void PrintLines(const std::vector<std::u16string>& lines) override {
    ShowAndWait([lines] {
      if (!g_mainFrame) return;
      for (const std::u16string& l : lines) g_mainFrame->AppendOutputLine(qk::FromU16(l));
    });
  }
  // The UI thread is about to close the session: no waiting any more.
  void Closing(bool closing) {
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      state_->closing = closing;
    }
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool closing = false;
  };

  void ShowAndWait(std::function<void()> work) {
    auto done = std::make_shared<bool>(false);
    std::shared_ptr<State> state = state_;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (state->closing) return;
    }
    qk::PostToUiThread([state, work = std::move(work), done] {
      bool closing;
      {
        std::lock_guard<std::mutex> lock(state->mutex);
        closing = state->closing;
      }
      if (!closing) work();
      std::lock_guard<std::mutex> lock(state->mutex);
      *done = true;
      state->changed.notify_all();
    });
    std::unique_lock<std::mutex> lock(state->mutex);
    while (!*done && !state->closing && !g_appQuitting.load())
      state->changed.wait_for(lock, std::chrono::milliseconds(100));
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// One phone run: the session, its flags and the busy flag it holds until
// Shift+F5. `running` is set once the start command went out.
struct PhoneDebug {
  PhoneSessionHost host;
  qk::android::AndroidDebugSession session{qk::android::DebugSessionSetup{&host}};
  std::atomic<bool> sessionFlag{false};
  std::atomic<bool> running{false};
  RunActiveGuard busy;
  // The breakpoints the phone holds (UI thread), and whether a resend is on
  // its way to the UI thread.
  std::shared_ptr<const qk::build::DEBUG_MAPPING> sentBreakpoints;
  bool resendPending = false;
};

std::shared_ptr<PhoneDebug> g_phone;  // under g_debugMutex

std::shared_ptr<PhoneDebug> CurrentPhone() {
  std::lock_guard<std::mutex> lock(g_debugMutex);
  return g_phone;
}

bool IsPhoneRunning() {
  auto p = CurrentPhone();
  return p && p->running.load();
}

bool IsPhonePaused() {
  auto p = CurrentPhone();
  return p && p->running.load() && p->session.paused();
}

// The breakpoints as the frame's block holds them (UI thread).
std::shared_ptr<qk::build::DEBUG_MAPPING> BreakpointsOfFrame(CMainFrame& frame) {
  auto copy = std::make_shared<qk::build::DEBUG_MAPPING>();
  if (frame.m_pDebugMapping) *copy = *reinterpret_cast<const qk::build::DEBUG_MAPPING*>(frame.m_pDebugMapping);
  return copy;
}

// A stop the phone names may open only one of the project's own scripts.
bool IsProjectScript(const wxString& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(fs::path(qk::ToUtf8(path)), ec);
  if (ec) return false;
  const fs::path folder = fs::weakly_canonical(fs::path(qk::ToUtf8(CurrentProject.sourceFolder)), ec);
  if (ec || CurrentProject.sourceFolder.empty()) return false;
  const wxString f = qk::FromUtf8(file.string()).Lower(), d = qk::FromUtf8(folder.string()).Lower() + "/";
  return f.StartsWith(d) && f.EndsWith(".q");
}

bool PackageAccepted(const std::string& package) { return ValidateApkPackageName(qk::FromUtf8(package)); }

bool IsDebugPaused() {
  if (IsPhonePaused()) return true;
  auto d = CurrentDebug();
  return d && d->session->sessionActive() && d->session->debugPaused();
}

bool IsDebugActive() {
  if (IsPhoneRunning()) return true;
  auto d = CurrentDebug();
  return d && d->session->sessionActive();
}

// ---- Commands ----

// The common start of the compile, build and run commands: refused while a
// run is active; else every file saved, the output pane shown and the run
// flag taken (a guard that did not get it means: do nothing).
RunActiveGuard BeginRunCommand(CMainFrame& frame, const wxString& status, const wxString& tip) {
  frame.SetStatusText(status, tip);
  if (frame.m_bRunActive.load()) {
    QkMessageBox(qk::FromU16(qk::build::kBusyText));
    return {};
  }
  frame.SaveAll();
  ShowOutputPane(frame);
  RunActiveGuard busy(frame.m_bRunActive);
  if (busy.acquired()) qk::Publish(qk::events::BuildStarted{});
  return busy;
}

// The end of a worker's compile or build, told on the notifier.
void BuildDone() { qk::Publish(qk::events::BuildEnded{}); }

void SendPhoneBreakpoints(const std::shared_ptr<PhoneDebug>& phone);

// F5 on an Android project: the whole start on a worker; the session, with
// the busy flag, stays until Shift+F5 when the phone debugs.
void StartPhoneDebug(CMainFrame& frame, const BuildProject& project, RunActiveGuard busy) {
  auto phone = std::make_shared<PhoneDebug>();
  std::shared_ptr<PhoneDebug> old;
  {
    std::lock_guard<std::mutex> lock(g_debugMutex);
    old = std::move(g_phone);
    g_phone = phone;
  }
  if (old) old->host.Closing(true);
  phone->busy = std::move(busy);
  std::shared_ptr<const qk::build::DEBUG_MAPPING> breakpoints = BreakpointsOfFrame(frame);
  phone->sentBreakpoints = breakpoints;
  std::thread([project, phone, lastIp = LastConnectAddress(), breakpoints, android = AndroidJob(project)] {
    IBuildHost& host = TheBuildHost();
    ApkPackager packager(android);
    const bool running =
        qk::android::RunAndroidDebug(project, lastIp, *breakpoints, phone->session, phone->sessionFlag,
                                     FramePhoneHost(), host, &packager, PackageAccepted);
    phone->running = running;
    if (!running) {
      phone->sessionFlag = false;
      phone->busy.release();
    } else {
      // Breakpoints changed while the start was under way go now.
      qk::PostToUiThread([phone] { SendPhoneBreakpoints(phone); });
    }
    host.RedrawMenu();
    BuildDone();
  }).detach();
}

// Shift+F5 on the phone: the session ends and every flag goes idle.
void StopPhoneDebug(CMainFrame& frame, const std::shared_ptr<PhoneDebug>& phone) {
  RemoveDebugLineMarkers();
  frame.SetStatusText("停止运行", "停止运行项目");
  phone->host.Closing(true);
  phone->session.EndDebugSession();
  phone->running = false;
  phone->sessionFlag = false;
  phone->busy.release();
  frame.SetStatusText("就绪", wxString());
  ClearVariables(frame);
}

}  // namespace

void OnBuildCompile(CMainFrame& frame) {
  RunActiveGuard busy = BeginRunCommand(frame, "编译---", "编译当前项目");
  if (!busy.acquired()) return;
  std::thread([project = qk::build::CurrentBuildProject(), busy = std::move(busy)]() mutable {
    qk::build::CompileThread(project, TheBuildHost(), std::move(busy));
    BuildDone();
  }).detach();
  frame.SetStatusText("就绪", wxString());
}

void OnBuildGenerate(CMainFrame& frame) {
  RunActiveGuard busy = BeginRunCommand(frame, "生成", "生成当前项目");
  if (!busy.acquired()) return;
  const BuildProject project = qk::build::CurrentBuildProject();
  std::thread([project, job = GenerationJob(project), android = AndroidJob(project),
               busy = std::move(busy)]() mutable {
    IBuildHost& host = TheBuildHost();
    if (project.platform == Q_PLATFORM_CLOUD) {
      host.MessageBox(kCloudBuildText, u"", false);
    } else if (project.isOpen) {
      if (project.platform == Q_PLATFORM_WINDOWS) {
        CompileAndGenerate(project, job, host);
      } else if (qk::build::CompileProcess(project, qk::build::BuildByteNow(), host)) {
        android.host = &host;
        qk::android::GenerateApk(android);
      }
    }
    busy.release();
    host.RedrawMenu();
    BuildDone();
  }).detach();
  frame.SetStatusText("就绪", wxString());
}

void OnBuildClean(CMainFrame& frame) {
  frame.SetStatusText("清理", "清理当前项目");
  qk::build::CleanProject(qk::build::CurrentBuildProject(), TheBuildHost());
  frame.SetStatusText("就绪", wxString());
}

ConversionCompile CompileForConversion(CMainFrame& frame) {
  RunActiveGuard busy(frame.m_bRunActive);
  if (!busy.acquired()) {
    QkMessageBox(qk::FromU16(qk::build::kBusyText));
    return ConversionCompile::Refused;
  }
  frame.SaveAll();
  // Both directions compile with the same build byte, the one Android
  // compiles always take.
  constexpr uint8_t kConversionBuildByte = 0;
  return qk::build::CompileProject(qk::build::CurrentBuildProject(), kConversionBuildByte, TheBuildHost())
             ? ConversionCompile::Compiled
             : ConversionCompile::Failed;
}

void OnDebugStart(CMainFrame& frame) {
  RunActiveGuard busy = BeginRunCommand(frame, "运行...", "开始运行项目");
  if (!busy.acquired()) return;
  const BuildProject project = qk::build::CurrentBuildProject();
  if (project.isOpen && project.platform == Q_PLATFORM_ANDROID) {
    StartPhoneDebug(frame, project, std::move(busy));
    frame.SetStatusText("就绪", wxString());
    return;
  }
  const bool windows = project.platform == Q_PLATFORM_WINDOWS;
  std::shared_ptr<DebugHolder> debug = windows ? FrameDebug(frame) : nullptr;
  if (windows && !debug) return;  // the flag goes back with the guard
  std::thread([project, job = GenerationJob(project), debug, busy = std::move(busy)]() mutable {
    IBuildHost& host = TheBuildHost();
    if (project.platform == Q_PLATFORM_CLOUD) {
      host.MessageBox(kCloudDebugText, u"", false);
    } else if (debug && project.isOpen) {
      qk::build::CleanProject(project, host);
      if (CompileAndGenerate(project, job, host))
        debug->session->Start(qk::build::ProgramPath(project.buildFolder, project.projectName),
                              project.buildFolder, std::move(busy));
    }
    busy.release();
    host.RedrawMenu();
    BuildDone();
  }).detach();
  frame.SetStatusText("就绪", wxString());
}

void OnDebugStep(CMainFrame& frame, bool single) {
  if (IsPhonePaused()) {
    RemoveDebugLineMarkers();
    if (single) frame.SetStatusText("单步运行", "单步运行项目");
    auto phone = CurrentPhone();
    const int type = single ? qk::android::kPacketSingleStep : qk::android::kPacketProcedureStep;
    if (!phone->session.SendDebugCommand({type, 0, 0})) {
      const wxString text = single ? wxString("错误:发送单步调试指令失败") : wxString("错误:发送过程调试指令失败");
      QkMessageBox(text + ".");
      frame.SetStatusText(text, wxString());
      return;
    }
    qk::Publish(qk::events::DebugResumed{});
    ClearVariables(frame);
    frame.SetStatusText("就绪", wxString());
    return;
  }
  if (!IsDebugPaused()) return;
  RemoveDebugLineMarkers();
  if (single) frame.SetStatusText("单步运行", "单步运行项目");
  auto d = CurrentDebug();
  if (single) {
    d->session->Step();
  } else {
    d->session->Continue();
  }
  qk::Publish(qk::events::DebugResumed{});
  ClearVariables(frame);
  frame.SetStatusText("就绪", wxString());
}

void OnDebugStop(CMainFrame& frame) {
  if (auto phone = CurrentPhone(); phone && phone->running.load()) {
    StopPhoneDebug(frame, phone);
    return;
  }
  if (!IsDebugActive()) return;
  frame.SetStatusText("停止运行", "停止运行项目");
  CurrentDebug()->session->Stop();
  RemoveDebugLineMarkers();
  frame.SetStatusText("就绪", wxString());
  ClearVariables(frame);
}

void UpdateBuildCommand(CMainFrame& frame, wxUpdateUIEvent& event) {
  event.Enable(CurrentProject.open && !frame.m_bRunActive.load());
}

void UpdateProjectOpen(CMainFrame&, wxUpdateUIEvent& event) { event.Enable(CurrentProject.open); }
void UpdateDebugPaused(CMainFrame&, wxUpdateUIEvent& event) { event.Enable(IsDebugPaused()); }
void UpdateDebugActive(CMainFrame&, wxUpdateUIEvent& event) { event.Enable(IsDebugActive()); }

void OnOpenBuildFolder(CMainFrame&) { wxLaunchDefaultApplication(CurrentProject.buildFolder); }
void OnDebugMode(CMainFrame&) { QkMessageBox("选择调试模式"); }

void ShowDebugStop(const qk::events::DebugPaused& stop) {
  if (!g_mainFrame) return;
  // A stop from the phone opens only the project's own scripts; its row shows
  // either way.
  if (CurrentPhone() && !IsProjectScript(stop.path)) {
    g_mainFrame->AppendOutputLine(qk::FromU16(qk::build::PausedLineText(stop.line, qk::ToU16(stop.path))));
    return;
  }
  ShowStopInFrame(*g_mainFrame, stop.line, stop.path);
  if (stop.hasVariables && g_mainFrame->GetOutputWnd())
    g_mainFrame->GetOutputWnd()->varList()->LoadLocalDump(stop.variables);
}

void ShowDebugEnd(const qk::events::DebugEnded& end) {
  RemoveDebugLineMarkers();
  if (g_mainFrame) g_mainFrame->AppendOutputLine(qk::FromU16(qk::build::EndedLineText(end.exitCode)));
}

void TakeDebugStop() {
  if (auto d = CurrentDebug()) d->session->TakeStop();
}

bool IsDebugSessionActive() { return IsDebugActive(); }

void EndDebugSession() {
  std::shared_ptr<DebugHolder> old;
  std::shared_ptr<PhoneDebug> phone;
  {
    std::lock_guard<std::mutex> lock(g_debugMutex);
    old = std::move(g_debug);
    phone = std::move(g_phone);
  }
  if (phone) phone->host.Closing(true);
}

namespace {

bool SameBreakpoints(const qk::build::DEBUG_MAPPING& a, const qk::build::DEBUG_MAPPING& b) {
  return a.breakpointCount == b.breakpointCount &&
         std::memcmp(a.breakpoints, b.breakpoints, sizeof a.breakpoints) == 0;
}

// Sends the frame's table to the phone unless the phone holds it already.
void SendPhoneBreakpoints(const std::shared_ptr<PhoneDebug>& phone) {
  phone->resendPending = false;
  // Only the UI thread sends once the start is done; the start's worker
  // sends until then.
  if (!phone->running.load() || !g_mainFrame || CurrentPhone() != phone) return;
  std::shared_ptr<const qk::build::DEBUG_MAPPING> table = BreakpointsOfFrame(*g_mainFrame);
  if (phone->sentBreakpoints && SameBreakpoints(*phone->sentBreakpoints, *table)) return;
  if (phone->session.SendBreakpointTable(*table)) {
    phone->sentBreakpoints = std::move(table);
    return;
  }
  QkMessageBox(wxString::FromUTF8(qk::android::kBreakpointResendFailedText));
}

}  // namespace

bool ResendPhoneBreakpoints() {
  auto phone = CurrentPhone();
  if (!phone || !phone->running.load() || !g_mainFrame) return true;
  // An editor rewrites a file's breakpoints one call at a time (all removed,
  // then each added back): the phone gets the table once they are done, and
  // only when it changed, never one of the halfway tables.
  if (phone->resendPending) return true;
  phone->resendPending = true;
  qk::PostToUiThread([phone] { SendPhoneBreakpoints(phone); });
  return true;
}

void OnInstallScript(CMainFrame& frame) {
  RunActiveGuard busy = BeginRunCommand(frame, "安装", "安装脚本到APP上");
  if (!busy.acquired()) return;
  const BuildProject project = qk::build::CurrentBuildProject();
  std::thread([project, package = qk::ToUtf8(g_apkPackagePrefix), lastIp = LastConnectAddress(),
               android = AndroidJob(project), busy = std::move(busy)]() mutable {
    IBuildHost& host = TheBuildHost();
    ApkPackager packager(android);
    qk::android::InstallScript(project, package, lastIp, FramePhoneHost(), host, &packager, PackageAccepted);
    busy.release();
    host.RedrawMenu();
    BuildDone();
  }).detach();
  frame.SetStatusText("就绪", wxString());
}
