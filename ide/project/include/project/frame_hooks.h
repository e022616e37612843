// What project loading, saving and creation need of the main frame, its panes
// and the document registry. The frame points these at its own members when
// it is created; until then (and in tests) the defaults below serve: the
// document ones work through the toolkit's document manager, the others do
// nothing.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

struct ProjectFrameHooks {
  // Documents (document registry).
  // Closes the code and design documents without asking; with `all` also the
  // XML documents and the start page.
  std::function<void(bool all)> closeDocuments;
  // Opens or activates a source file in the code editor; false when it fails.
  std::function<bool(const wxString& path)> openCodeFile;
  // Opens or activates the design view of a window, by window name.
  std::function<void(const wxString& windowName)> openDesignView;
  // Rewrites the window text of every open design; false when one fails.
  std::function<bool()> writeDesignWindowTexts;

  // Status bar.
  std::function<void(const wxString& text)> setStatusText;
  std::function<void(bool show)> showProgressBar;
  std::function<void(int percent)> setProgressPos;
  // The main title with a device text (empty: no device).
  std::function<void(const wxString& deviceText)> updateMainTitle;

  // Code intelligence and navigation.
  std::function<void()> clearPluginLists;
  std::function<void(const wxString& path)> scanComPlugins;
  std::function<void()> clearNavigationHistory;
  // A saved source's function and global nodes in the project tree.
  std::function<void(const wxString& path)> refreshFileFunctions;

  // Build subsystem: the version fields of generated Windows programs.
  std::function<void()> resetVersionInfo;
  std::function<void()> loadVersionInfo;
  // True while a compile, build or run is active.
  std::function<bool()> isRunActive;

  // Project tree and the platform-dependent panes.
  std::function<void()> clearProjectTree;
  std::function<void(int platform)> switchPlatformUi;
  std::function<void()> clearTreeDigests;
  std::function<void()> fillProjectTree;
};

// The application's top window; null without a GUI application.
wxWindow* ProjectTopWindow();

// The hooks, with the defaults in every member the frame has not set.
ProjectFrameHooks& GetProjectFrameHooks();
// Puts every member back to its default (tests).
void ResetProjectFrameHooks();
