// The main window's line as main.qwin of the current project holds it.
#pragma once

#include <string>

#include "base/globals.h"
#include "formfile/ui_file.h"
#include "formtext/window_table.h"

inline std::u16string MainWindowLineOnDisk() {
  WINDOW_TABLE read;
  LoadUiFile(read, CurrentProject.uiFilePath);
  const int i = FindWindowEntry(read, u"demo");
  if (i < 0) return u"<none>";
  const std::u16string& t = read.entries[uint32_t(i)].formText;
  return t.substr(0, t.find(u'\n'));
}
