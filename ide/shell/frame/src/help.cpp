#include "frame/help.h"

#include "base/globals.h"
#include "base/paths.h"
#include "frame/desktop.h"
#include "platform/msgbox.h"

wxString HelpIndexPath() { return JoinPath(JoinPath(g_ideFolder, "help"), "index.html"); }

bool OpenHelp() {
  const wxString path = HelpIndexPath();
  if (!PathExists(path) || IsFolder(path)) {
    QkMessageBox(wxString::FromUTF8("找不到帮助文件:\n") + path);
    return false;
  }
  return LaunchFile(path);
}
