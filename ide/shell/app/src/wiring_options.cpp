// The options dialog as the frame's "选项" command.
#include "app/wiring.h"

#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "options/settingdlg.h"

void InstallOptionsWiring() { SetFrameCommand(ID_BUTTON_QKSETTING, [](CMainFrame&) { RunOptionsDialog(); }); }
