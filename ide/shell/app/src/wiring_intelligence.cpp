// Connects code intelligence to the project's life: the plug-in list is
// emptied at each project load, filled as its sources load and forgets a
// deleted source; the symbol index is emptied when a project opens and fed by
// the project tree's fill, and emptied with the closing of all documents; the plug-in descriptions
// come from the install folder's plugins folder.
#include "app/wiring.h"

#include "base/events.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "catalogue/symbol_index.h"
#include "editor/code_text.h"
#include "frame/docregistry.h"
#include "frame/frame_services.h"
#include "frame/mainframe.h"
#include "intelligence.h"
#include "platform/wxtext.h"
#include "project/project_tree.h"
#include "project/symbol_feeder.h"

namespace {

qk::Subscriptions g_intelligenceSubscriptions;
// True between a load's first source and its ProjectOpened: the list was
// emptied for this load already.
bool g_scanningProjectSources = false;

void ClearFramePlugins() {
  if (ComPluginList* list = FramePlugins()) list->clear();
}

}  // namespace

ComPluginList* FramePlugins() { return g_mainFrame ? g_mainFrame->m_comPlugins.get() : nullptr; }

void ScanFramePlugins(const wxString& path) {
  ComPluginList* list = FramePlugins();
  if (!list) return;
  ScanComPlugins(*list, qk::ToUtf8(path),
                 [](std::u16string_view line, int k) { return IsInStringOrComment(line, k); });
}

void InstallIntelligenceWiring() {
  SetPluginDescriptionFolder(qk::ToUtf8(JoinPath(g_ideFolder, "plugins")));
  if (CDocRegistry* registry = DocRegistry())
    registry->onAllDocumentsClosed = [] { EraseSymbolFiles(g_symbolIndex.begin(), g_symbolIndex.end()); };
  g_intelligenceSubscriptions.Clear();
  g_intelligenceSubscriptions.Add<qk::events::ProjectClosed>([](const qk::events::ProjectClosed&) {
    ClearFramePlugins();
    g_scanningProjectSources = false;
  });
  g_intelligenceSubscriptions.Add<qk::events::ProjectSourceLoaded>([](const qk::events::ProjectSourceLoaded& e) {
    if (!g_scanningProjectSources) {
      ClearFramePlugins();
      g_scanningProjectSources = true;
    }
    ScanFramePlugins(e.path);
  });
  g_intelligenceSubscriptions.Add<qk::events::ProjectOpened>([](const qk::events::ProjectOpened&) {
    // A project whose sources were not scanned while loading keeps no
    // plug-ins of the one before.
    if (!g_scanningProjectSources) ClearFramePlugins();
    g_scanningProjectSources = false;
    // Every load starts the index afresh, so completion and go to
    // definition never answer from the project before; the project tree
    // feeds every top-level source as it fills.
    GetSymbolFeeder().ClearDigests();
    GetProjectTree().Fill();
  });
  // A deleted source uses no plug-in any more.
  g_intelligenceSubscriptions.Add<qk::events::SourceFileDeleted>([](const qk::events::SourceFileDeleted& e) {
    if (ComPluginList* list = FramePlugins()) ForgetPluginFile(*list, qk::ToUtf8(e.path));
  });
}
