// Connects build, run and debug to the frame: the commands of the 生成 and
// 调试 menus, the stop and end of a debugged run on the notifier, the version
// fields of each opened project, and the debug event thread's pass.
#include "app/wiring.h"

#include "base/notifier.h"
#include "base/threads.h"
#include "base/events.h"
#include "build_ui/build_commands.h"
#include "build_ui/current_project.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"

namespace {
qk::Subscriptions& BuildSubscriptions() {
  static qk::Subscriptions subscriptions;
  return subscriptions;
}
}  // namespace

void InstallBuildWiring() {
  SetFrameCommand(ID_QK_COMPILE, OnBuildCompile, UpdateBuildCommand);
  SetFrameCommand(ID_QK_BUILD, OnBuildGenerate, UpdateBuildCommand);
  SetFrameCommand(ID_QK_CLEAR, OnBuildClean, UpdateBuildCommand);
  SetFrameCommand(ID_QK_DEBUGRUN, OnDebugStart, UpdateBuildCommand);
  SetFrameCommand(ID_QK_DEBUGSTEP, [](CMainFrame& f) { OnDebugStep(f, true); }, UpdateDebugPaused);
  SetFrameCommand(ID_QK_DEBUGPRO, [](CMainFrame& f) { OnDebugStep(f, false); }, UpdateDebugPaused);
  SetFrameCommand(ID_QK_DEBUGSTOP, OnDebugStop, UpdateDebugActive);
  SetFrameCommand(ID_QK_OPENBUILD, OnOpenBuildFolder, UpdateProjectOpen);
  SetFrameCommand(ID_QK_DEBUGMODE, OnDebugMode, UpdateProjectOpen);
  SetFrameCommand(ID_QK_APP_SETUP, OnInstallScript, UpdateBuildCommand);
  qk::Subscriptions& subscriptions = BuildSubscriptions();
  subscriptions.Clear();
  subscriptions.Add<qk::events::DebugPaused>(ShowDebugStop);
  subscriptions.Add<qk::events::DebugEnded>(ShowDebugEnd);
  // Every project shows its own version fields, whatever its platform.
  subscriptions.Add<qk::events::ProjectOpened>([](const qk::events::ProjectOpened&) {
    ResetProjectVersionInfo();
    LoadProjectVersionInfo();
  });
  RegisterWorkerPass(WorkerThread::DebugEvent, TakeDebugStop);
}

void EndBuildWiring() {
  RegisterWorkerPass(WorkerThread::DebugEvent, {});
  BuildSubscriptions().Clear();
  EndDebugSession();
}
