// Connects the subsystems that sit above the frame to it at start-up: each
// function installs its subsystem's handlers into the frame's services.
#pragma once

// The code editor: the frame as the editor's host (status texts, output rows,
// the breakpoint table in the debugger block, navigation).
void InstallEditorWiring();
// Compile, generate, clean, run and debug: the commands and the debug session.
void InstallBuildWiring();
// Ends the debug session of the build wiring (a running program is ended).
void EndBuildWiring();
