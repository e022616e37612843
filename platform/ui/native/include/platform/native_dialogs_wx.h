// The toolkit's message box, folder chooser and file choosers, installed behind
// the seams of platform/native_dialogs.h.
#pragma once

void InstallNativeDialogs();
