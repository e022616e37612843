#include "editor/host.h"

#include <wx/app.h>
#include <wx/docview.h>

#include "base/services.h"
#include "editor/gotoline.h"

void EditorHost::OnGoToLine(wxView* view) {
  wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  RunGoToLineDialog(parent, view);
}

namespace {
EditorHost g_nullHost;
}  // namespace

EditorHost& GetEditorHost() {
  EditorHost* host = qk::FindService<EditorHost>();
  return host ? *host : g_nullHost;
}

EditorHost* SetEditorHost(EditorHost* host) { return qk::RegisterService<EditorHost>(host); }
