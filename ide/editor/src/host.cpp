#include "editor/host.h"

#include <wx/app.h>
#include <wx/docview.h>

#include "editor/gotoline.h"

void EditorHost::OnGoToLine(wxView* view) {
  wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  RunGoToLineDialog(parent, view);
}

namespace {
EditorHost g_nullHost;
EditorHost* g_host = nullptr;
}  // namespace

EditorHost& GetEditorHost() { return g_host ? *g_host : g_nullHost; }

EditorHost* SetEditorHost(EditorHost* host) {
  EditorHost* old = g_host;
  g_host = host;
  return old;
}
