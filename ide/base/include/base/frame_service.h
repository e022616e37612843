// What project loading, saving and creation ask of the main frame, its panes
// and the document registry. The application registers the frame's
// implementation (base/services.h); until then (and in tests) project
// management serves with defaults that work through the toolkit's document
// manager. Members may be called from any thread: an implementation hands the
// work to the UI thread.
#pragma once

#include <wx/string.h>

class IFrameService {
 public:
  virtual ~IFrameService() = default;
  // Closes the code and design documents without asking; with `all` also the
  // XML documents and the start page.
  virtual void CloseDocuments(bool all) = 0;
  // Opens or activates a source file in the code editor; false when it fails.
  virtual bool OpenCodeFile(const wxString& path) = 0;
  // Opens or activates the design view of a window, by window name.
  virtual void OpenDesignView(const wxString& windowName) = 0;
  // Rewrites the window text of every open design; false when one fails.
  virtual bool WriteDesignWindowTexts() = 0;
  // Status bar: the status text, the progress bar and its position.
  virtual void SetStatusText(const wxString& text) = 0;
  virtual void ShowProgressBar(bool show) = 0;
  virtual void SetProgressPos(int percent) = 0;
  // The main title with a device text (empty: no device).
  virtual void UpdateMainTitle(const wxString& deviceText) = 0;
  // True while a compile, build or run is active.
  virtual bool IsRunActive() = 0;
};
