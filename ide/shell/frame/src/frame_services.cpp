#include "frame/frame_services.h"

#include <wx/event.h>
#include <wx/window.h>

#include <map>

#include "frame/frame_ids.h"

namespace {
struct Command {
  FrameCommand run;
  FrameCommandUpdate update;
};
std::map<int, Command>& Commands() {
  static std::map<int, Command> commands;
  return commands;
}
std::map<int, FrameMessageHandler>& Messages() {
  static std::map<int, FrameMessageHandler> messages;
  return messages;
}
std::map<int, PaneFactory>& Panes() {
  static std::map<int, PaneFactory> panes;
  return panes;
}
}  // namespace

void SetFrameCommand(int id, FrameCommand run, FrameCommandUpdate update) {
  Commands()[id] = Command{std::move(run), std::move(update)};
}

bool HasFrameCommand(int id) {
  auto it = Commands().find(id);
  return it != Commands().end() && it->second.run;
}

bool RunFrameCommand(CMainFrame& frame, int id) {
  auto it = Commands().find(id);
  if (it == Commands().end() || !it->second.run) return false;
  // A copy: the handler may install another one while it runs.
  FrameCommand run = it->second.run;
  run(frame);
  return true;
}

bool UpdateFrameCommand(CMainFrame& frame, int id, wxUpdateUIEvent& event) {
  auto it = Commands().find(id);
  if (it == Commands().end() || !it->second.update) return false;
  FrameCommandUpdate update = it->second.update;
  update(frame, event);
  return true;
}

void SetFrameMessageHandler(int message, FrameMessageHandler handler) { Messages()[message] = std::move(handler); }

bool RunFrameMessageHandler(CMainFrame& frame, int message, wxThreadEvent& event) {
  auto it = Messages().find(message);
  if (it == Messages().end() || !it->second) return false;
  FrameMessageHandler handler = it->second;
  handler(frame, event);
  return true;
}

void SetPaneFactory(int paneId, PaneFactory factory) { Panes()[paneId] = std::move(factory); }

PaneFactory GetPaneFactory(int paneId) {
  auto it = Panes().find(paneId);
  return it == Panes().end() ? PaneFactory() : it->second;
}

void ClearFrameServices() {
  Commands().clear();
  Messages().clear();
  Panes().clear();
}

void ForwardMenuItems(wxWindow* window) {
  // The item ids a shifted command can have: 32767 - 30000 up to 59999 - 30000.
  const int first = 0x7FFF - kMenuItemIdShift, last = 0x7FFF - 1;
  window->Bind(
      wxEVT_MENU,
      [window](wxCommandEvent& e) {
        int command = CommandOfMenuItem(e.GetId());
        if (command == e.GetId()) return e.Skip();
        wxCommandEvent forwarded(wxEVT_MENU, command);
        forwarded.SetEventObject(window);
        forwarded.SetInt(e.GetInt());
        window->ProcessWindowEvent(forwarded);
      },
      first, last);
  window->Bind(
      wxEVT_UPDATE_UI,
      [window](wxUpdateUIEvent& e) {
        int command = CommandOfMenuItem(e.GetId());
        if (command == e.GetId()) return e.Skip();
        wxUpdateUIEvent asked(command);
        asked.SetEventObject(window);
        window->ProcessWindowEvent(asked);
        if (asked.GetSetChecked()) e.Check(asked.GetChecked());
        if (asked.GetSetEnabled()) e.Enable(asked.GetEnabled());
        if (asked.GetSetText()) e.SetText(asked.GetText());
      },
      first, last);
}
