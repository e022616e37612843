// The objects a debugged Windows program shares with the environment: the
// block "FMapdebuger<pid>" and the events "LibEdebuger<pid>" (the environment
// signals the program) and "WinEdebuger<pid>" (the program signals a pause).
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>

#include "platform/ipc.h"
#include "platform/msgbox.h"
#include "frame/mainframe.h"
#include "base/threads.h"

namespace {
// The objects of the frame alive now. Should the process end without the frame
// being destroyed (exit() from anywhere), their names are still removed.
std::weak_ptr<qk::ipc::NamedEvent> g_exitLib, g_exitWin;
std::weak_ptr<qk::ipc::SharedMemory> g_exitMapping;

void RemoveNamesAtExit() {
  if (auto e = g_exitLib.lock()) e->RemoveName();
  if (auto e = g_exitWin.lock()) e->RemoveName();
  if (auto m = g_exitMapping.lock()) m->RemoveName();
}
}  // namespace

std::string CMainFrame::DebugObjectName(const char* base) {
  return std::string(base) + std::to_string(static_cast<unsigned long>(wxGetProcessId()));
}

void CMainFrame::CreateDebuggerObjects() {
  if (!m_hLibEvent) {
    auto event = std::make_shared<qk::ipc::NamedEvent>();
    if (event->Create(DebugObjectName("LibEdebuger"))) m_hLibEvent = event;
  }
  if (!m_hWinEvent) {
    auto event = std::make_shared<qk::ipc::NamedEvent>();
    if (event->Create(DebugObjectName("WinEdebuger"))) m_hWinEvent = event;
  }
  auto mapping = std::make_shared<qk::ipc::SharedMemory>();
  if (!mapping->Create(DebugObjectName("FMapdebuger"), kDebugMappingSize)) {
    QkMessageBox("创建映射文件失败");
  } else {
    m_hDebugMapping = mapping;
    m_pDebugMapping = mapping->data();
    // Where the program sends its print text: the environment's process id
    // names the channel (in place of a window handle).
    int32_t pid = static_cast<int32_t>(wxGetProcessId());
    int32_t none = -1;
    std::memcpy(m_pDebugMapping, &pid, sizeof pid);
    std::memcpy(m_pDebugMapping + kDebugMappingTailOffset, &none, sizeof none);
  }
  static const bool registered = std::atexit(RemoveNamesAtExit) == 0;
  (void)registered;
  g_exitLib = m_hLibEvent;
  g_exitWin = m_hWinEvent;
  g_exitMapping = m_hDebugMapping;

  // The debug event thread waits on the pause event in slices, so it sees the
  // quit flag; the event stays alive as long as the wait may use it.
  if (std::shared_ptr<qk::ipc::NamedEvent> event = m_hWinEvent)
    RegisterDebugEventWait([event](int ms) { return event->Wait(ms); });
}
