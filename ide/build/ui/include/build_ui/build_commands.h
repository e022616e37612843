// The frame's build and debug commands: compile, generate and clean on
// workers with output rows; F5 builds and starts the program under the debug
// session over the frame's debugger block and events; F8, F7 and Shift+F5.
// The application installs them as frame commands and subscribes the stop and
// end handlers; the debug event thread runs TakeDebugStop after each signal.
#pragma once

#include "base/events.h"
#include "editor/conversion.h"

class CMainFrame;
class wxUpdateUIEvent;

void OnBuildCompile(CMainFrame& frame);
void OnBuildGenerate(CMainFrame& frame);
void OnBuildClean(CMainFrame& frame);
void OnDebugStart(CMainFrame& frame);
// F7 (single) or F8: only while the program is stopped.
void OnDebugStep(CMainFrame& frame, bool single);
void OnDebugStop(CMainFrame& frame);
void OnOpenBuildFolder(CMainFrame& frame);
// The compile a keyword conversion waits for, on the UI thread: refused with
// the busy message while a compile, build or run is active; else everything
// modified is saved and the project compiled, holding the busy flag.
ConversionCompile CompileForConversion(CMainFrame& frame);
void OnDebugMode(CMainFrame& frame);

// Enabled while a project is open and no run is active.
void UpdateBuildCommand(CMainFrame& frame, wxUpdateUIEvent& event);
void UpdateProjectOpen(CMainFrame& frame, wxUpdateUIEvent& event);
void UpdateDebugPaused(CMainFrame& frame, wxUpdateUIEvent& event);
void UpdateDebugActive(CMainFrame& frame, wxUpdateUIEvent& event);

// A stop of the debugged program, shown in the frame: the frame raised, the
// file open at the line with the debug marker, the stop row, the variables.
void ShowDebugStop(const qk::events::DebugPaused& stop);
// The end of a run: the debug markers go.
void ShowDebugEnd(const qk::events::DebugEnded& end);

// The debug event thread's pass: takes one signal of the stop event.
void TakeDebugStop();
// Ends the debug session (a running program is ended).
void EndDebugSession();
// Whether a program is being debugged now.
bool IsDebugSessionActive();
// While the phone debugs: the breakpoint table goes to the phone once the UI
// thread is next free, when it differs from the one the phone holds (a
// failed send shows the box; the local table keeps the change). True: the
// local change stands either way.
bool ResendPhoneBreakpoints();
// 生成 > 安装: the script's APK built, installed on a phone and started.
void OnInstallScript(CMainFrame& frame);
