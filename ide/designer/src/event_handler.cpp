#include "designer/event_handler.h"

#include <wx/filefn.h>

#include "base/code_editor_host.h"
#include "base/globals.h"
#include "base/services.h"
#include "designcore/handlers.h"
#include "frame/mainframe.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wxtext.h"

void GoToEventHandler(const std::u16string& handler, int eventType) {
  const wxString window = g_mainFrame ? g_mainFrame->m_strCurDesign : wxString();
  const wxString path = JoinPath(CurrentProject.sourceFolder, window + ".q");
  if (window.empty() || !wxFileExists(path)) {
    QkMessageBox(wxString::FromUTF8("不能定位项目文件!"));
    return;
  }
  CodeEditorHost* editor = qk::FindService<CodeEditorHost>();
  if (!editor || !editor->ShowSource(path)) return;
  int line = FindFunctionLine(editor->Text(), handler);
  if (line != -1) {
    editor->FocusEditor();
    editor->GoToLine(line);
    return;
  }
  // The project's own window bears the project's name.
  const bool mainWindow = window.CmpNoCase(CurrentProject.name) == 0;
  const std::u16string stub = HandlerStub(CurrentProject.language, eventType, mainWindow, handler, qk::ToU16(window));
  editor->Append(WideToUtf8(stub));
  editor->Save();
  editor->FocusEditor();
  // An unsaved stub stays in the editor, whose text is searched: the caret
  // goes into the function all the same.
  if (stub.empty()) return;
  line = FindFunctionLine(editor->Text(), handler);
  if (line != -1) editor->GoToLine(line + 2);
}
