// What the main frame forwards to the subsystems that own the work. The frame
// is the hub of the environment, but it only forwards: each subsystem installs
// its command handlers, message handlers and pane windows here at start-up, and
// the frame hands every request on. A command with nothing installed does
// nothing. UI thread only.
#pragma once

#include <functional>

class CMainFrame;
class wxThreadEvent;
class wxUpdateUIEvent;
class wxWindow;

using FrameCommand = std::function<void(CMainFrame& frame)>;
using FrameCommandUpdate = std::function<void(CMainFrame& frame, wxUpdateUIEvent& event)>;

// Installs the handler of command `id` (and, optionally, its update handler,
// which decides enabling and check marks).
void SetFrameCommand(int id, FrameCommand run, FrameCommandUpdate update = {});
bool HasFrameCommand(int id);
// Runs the installed handler; false when there is none.
bool RunFrameCommand(CMainFrame& frame, int id);
// Runs the installed update handler; false when there is none.
bool UpdateFrameCommand(CMainFrame& frame, int id, wxUpdateUIEvent& event);

// The handler of a frame message (WM_DEBUG_PAUSED, WM_SHOW_NEWS, WM_DEBUG_PRINT).
using FrameMessageHandler = std::function<void(CMainFrame& frame, wxThreadEvent& event)>;
void SetFrameMessageHandler(int message, FrameMessageHandler handler);
bool RunFrameMessageHandler(CMainFrame& frame, int message, wxThreadEvent& event);

// The window a subsystem puts into one of the frame's docking panes (the
// project tree, the library pane, the function description pane, the
// properties pane, the toolbox). Without one the pane stays empty.
using PaneFactory = std::function<wxWindow*(wxWindow* parent)>;
void SetPaneFactory(int paneId, PaneFactory factory);
PaneFactory GetPaneFactory(int paneId);

// Forgets everything installed (tests).
void ClearFrameServices();

// Makes `window` turn the menu items it shows back into their commands: an
// item chosen sends the command of its id, and an item's update asks the
// command's update handlers.
class wxEvtHandler;
void ForwardMenuItems(wxWindow* window);
