// Connects the language catalogue's windows: the library pane and the
// function description pane as pane windows, the Win32 API browser (made
// hidden, as the frame's child, when first asked for) behind the command
// "WIN32", the keyword conversion
// commands of the code views, and the library tree's switch to the opened
// project's platform.
#include <wx/docview.h>
#include <wx/toplevel.h>

#include "app/app.h"
#include "app/wiring.h"
#include "base/events.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/services.h"
#include "catalogue/symbol_index.h"
#include "catalogue_panes/classview.h"
#include "catalogue_panes/fundecwnd.h"
#include "catalogue_panes/win32apidlg.h"
#include "editor/codedoc.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "formfile/window_write.h"
#include "frame/mainframe.h"
#include "platform/wxtext.h"

namespace {

qk::Subscriptions g_catalogueSubscriptions;

bool HighColourIcons() {
  CQKApp* app = TheApp();
  return !app || app->m_bHighColourIcons;
}

// The code view of the active document window, if it shows one.
CQKView* ActiveCodeView(CMainFrame& frame) {
  wxDocManager* manager = frame.GetDocumentManager();
  return manager ? dynamic_cast<CQKView*>(manager->GetCurrentView()) : nullptr;
}

void UpdateConversion(CMainFrame& frame, wxUpdateUIEvent& event) { event.Enable(ActiveCodeView(frame) != nullptr); }

// The window text writer asks the symbol index whether a handler exists.
class SymbolIndexFunctions : public IProjectFunctionIndex {
 public:
  bool HoldsProjectFiles() const override {
    const std::string folder = qk::ToUtf8(CurrentProject.sourceFolder);
    if (folder.empty()) return false;
    for (const SYMBOL_FILE& file : g_symbolIndex)
      if (file.path.compare(0, folder.size(), folder) == 0) return true;
    return false;
  }
  bool FunctionExists(std::u16string_view name) const override { return SymbolFunctionExists(qk::ToUtf8(qk::FromU16(name))); }
};
SymbolIndexFunctions g_symbolIndexFunctions;

}  // namespace

CMyWin32ApiShowDlg* Win32ApiBrowser(CMainFrame& frame) {
  for (wxWindow* child : frame.GetChildren())
    if (auto* browser = dynamic_cast<CMyWin32ApiShowDlg*>(child)) return browser;
  // Lives as long as the frame, hidden between uses; made on the first ask so
  // that its tree of thousands of calls does not hold back the start.
  return new CMyWin32ApiShowDlg(&frame, HighColourIcons());
}

void InstallCatalogueWiring() {
  qk::RegisterService<IProjectFunctionIndex>(&g_symbolIndexFunctions);
  SetPaneFactory(kPaneClassView, [](wxWindow* parent) -> wxWindow* {
    return new CClassView(parent, kPaneClassView, HighColourIcons());
  });
  SetPaneFactory(kPaneFunctionDescription,
                 [](wxWindow* parent) -> wxWindow* { return new CQKFunDecWnd(parent, kPaneFunctionDescription); });
  SetFrameCommand(ID_BTN_WIN32, [](CMainFrame& frame) {
    if (CMyWin32ApiShowDlg* browser = Win32ApiBrowser(frame)) {
      browser->Show();
      browser->CentreOnParent();
      browser->Raise();
    }
  });
  SetFrameCommand(ID_BTN_ENTOCH, [](CMainFrame& frame) {
    if (CQKView* view = ActiveCodeView(frame)) view->ConvertEnglishToChinese();
  }, UpdateConversion);
  SetFrameCommand(ID_BTN_CHTOEN, [](CMainFrame& frame) {
    if (CQKView* view = ActiveCodeView(frame)) view->ConvertChineseToEnglish();
  }, UpdateConversion);
  // After every project load the library shows the root of its platform only
  // (none for a cloud project).
  g_catalogueSubscriptions.Clear();
  g_catalogueSubscriptions.Add<qk::events::ProjectOpened>([](const qk::events::ProjectOpened& e) {
    if (!g_mainFrame) return;
    auto* view = dynamic_cast<CClassView*>(g_mainFrame->GetPaneWindow(kPaneClassView));
    if (!view) return;
    view->ClearTree();
    if (e.platform == ProjectPlatform::Windows) view->BuildWindowsRoot();
    else if (e.platform == ProjectPlatform::Android) view->BuildAndroidRoot();
  });
}
