// Connects the subsystems above the frame to it and to each other at start-up:
// frame commands, pane factories, notifier subscriptions and service
// registrations. The wiring does nothing else.
#pragma once

// Project management: its service and the frame service it asks, the recent
// list and its commands.
void InstallProjectWiring();
// The panes and commands of the views above the frame: properties pane,
// toolbox, image assistant (made before this is called).
void InstallViewWiring();
// The properties pane as the designer's host and as the properties service.
void InstallDesignerWiring();
// The image assistant, made hidden when first asked for.
class CMyImageAssistantDlg;
CMyImageAssistantDlg& ImageAssistant();
// The code editor: the frame as the editor's host (status texts, output rows,
// the breakpoint table in the debugger block, navigation).
void InstallEditorWiring();
// Code intelligence: the symbol index fed when a project opens and a source
// is saved, emptied when all documents close; the frame's plug-in list
// emptied and filled as a project's sources load. Installed once the
// document registry is registered.
void InstallIntelligenceWiring();
// Compile, generate, clean, run and debug: the commands, the stop and end of
// a debugged run, the debug event thread's pass.
void InstallBuildWiring();
// The Android device link: its start-up, the adb server restart, the classic
// save-all command's enabling and the heartbeat pass with the device in the
// title.
void InstallAndroidWiring();
// Ends the heartbeat pass and waits for the link's start-up work.
void EndAndroidWiring();
// The options dialog as the frame's "选项" command.
void InstallOptionsWiring();
// Ends the debug session of the build wiring (a running program is ended).
void EndBuildWiring();
// The language catalogue's windows: the library pane, the function
// description pane, the Win32 API browser and the keyword conversion.
void InstallCatalogueWiring();
class CMainFrame;
class CMyWin32ApiShowDlg;
// The frame's Win32 API browser, made hidden as the frame's child when first
// asked for.
CMyWin32ApiShowDlg* Win32ApiBrowser(CMainFrame& frame);
// The first-run notice, the update check and news with their alert.
void InstallHomeWiring();
