// The commands of the find and replace dialog as pure code: find next,
// replace, replace all and find all in the three scopes, the position in the
// list of hits that find next and replace go on from, and the histories of
// find and replace texts. The dialog (find_dialog.h) reads its controls into
// a FindRequest and calls these; the environment (views, documents, the
// frame's list of hits, the find tab) and the settings come through two
// interfaces, so the whole logic runs without a display in tests.
#pragma once

#include <wx/string.h>

#include <vector>

#include "base/globals.h"
#include "editor/find_search.h"
#include "frame/findresult.h"

class ITextModel;

// An open editing view as the commands see it.
class IFindView {
 public:
  virtual ~IFindView() = default;
  virtual ITextModel& text() = 0;
  // The document's file.
  virtual wxString path() const = 0;
  // True for an XML view (.xml, .qwin), false for a code view (.q).
  virtual bool isXml() const = 0;
  // Caret to the start of the line (from 1), editor focused.
  virtual void GoToLine(int line) = 0;
};

// What the commands ask of the environment. The views it returns stay valid
// until the next BeginCommand.
class IFindEnvironment {
 public:
  virtual ~IFindEnvironment() = default;
  // A new command begins.
  virtual void BeginCommand() {}
  // Whether a document window is open at all.
  virtual bool HasDocumentWindow() = 0;
  // The active view when it is a code or an XML view; null for other kinds.
  virtual IFindView* ActiveView() = 0;
  // Every open editing view: code views in document order, then XML views.
  virtual std::vector<IFindView*> OpenViews() = 0;
  // The view of the file, opened when it is not open; null when that failed.
  virtual IFindView* ShowCodeView(const wxString& path) = 0;
  virtual IFindView* ShowXmlView(const wxString& path) = 0;
  // The open project's source folder; empty when no project is open.
  virtual wxString ProjectSourceFolder() = 0;
  virtual ProjectPlatform Platform() = 0;
  // The frame's list of hits.
  virtual std::vector<FIND_RESULT>& Results() = 0;
  // Lists the hits in the output pane's find tab.
  virtual void FindInFiles() = 0;
  // Ends the row writer of an earlier find all before the list changes.
  virtual void StopRowWriter() = 0;
};

// Where the histories are kept: keys of one settings section.
class IFindSettings {
 public:
  virtual ~IFindSettings() = default;
  virtual wxString Read(const wxString& key) = 0;
  virtual void Write(const wxString& key, const wxString& value) = 0;
};

// The histories in MainSettings.ini, section "Found/Replace".
class MainSettingsFindStore : public IFindSettings {
 public:
  wxString Read(const wxString& key) override;
  void Write(const wxString& key, const wxString& value) override;
};

// The scopes, in the order of the scope box.
enum FindScope { kScopeDocument = 0, kScopeOpenDocuments = 1, kScopeProject = 2 };

// What the dialog's controls hold when a command starts.
struct FindRequest {
  wxString findText;
  wxString replaceText;
  bool matchCase = false;
  bool wholeWord = false;
  int scope = kScopeDocument;
};

// The histories keep this many texts in the settings.
constexpr int kFindHistoryLimit = 5;

// The search options of a request: kFindMatchCase and kFindWholeWord.
int FindFlagsOf(const FindRequest& request);

class CFindReplaceCommands {
 public:
  CFindReplaceCommands(IFindEnvironment& env, IFindSettings& settings);

  void FindNext(const FindRequest& request);
  void Replace(const FindRequest& request);
  void ReplaceAll(const FindRequest& request);
  void FindAll(const FindRequest& request);

  // Showing or hiding the dialog: the histories are read again (the boxes
  // then start empty); with an editing view active, a selection shorter than
  // 1023 bytes becomes the find text (empty without one) while a longer one
  // leaves `findText` as it was. False when no editing view is active: the
  // boxes then stay empty.
  bool OnShowWindow(wxString& findText);

  // The histories, most recent first.
  void LoadHistory();
  // The texts the two boxes show after a command: each goes first (an empty
  // find text is not recorded; an empty replace text is), then at most
  // kFindHistoryLimit of each are written.
  void SaveHistory(const wxString& findBoxText, const wxString& replaceBoxText);
  const std::vector<wxString>& findHistory() const { return m_findHistory; }
  const std::vector<wxString>& replaceHistory() const { return m_replaceHistory; }
  // Set whenever a command saved the histories (the dialog then fills its
  // lists again); cleared by the caller.
  bool historySaved = false;

  const wxString& lastFindText() const { return m_lastFindText; }
  unsigned resultIndex() const { return m_resultIndex; }
  const CharClassTable& charClass() const { return m_charClass; }

 private:
  // Start: false when the command does nothing more.
  bool Start(const FindRequest& request, bool needText);
  int Prepare(const FindRequest& request);
  // Collect by scope; false when the scope's view search stopped early in
  // the current-document scope. `closed` is the closed-file search to run
  // (scope 2); `xmlViewsToo` false leaves open XML views out.
  enum class ClosedSearch { None, Disk, XmlDisk, Bytes };
  bool Collect(const FindRequest& request, int flags, ClosedSearch closed, bool xmlViewsToo = true);
  bool SearchView(IFindView& view, int flags);
  // Chooses the hit to work on and shows it; null when nothing was shown.
  IFindView* GoToCurrentHit(const FindRequest& request);
  IFindView* ShowHitView(const FIND_RESULT& hit);
  // The view a hit's file opens in (by its ending); null for none.
  IFindView* ViewOfHit(const wxString& path);
  void WorkedOn(const FIND_RESULT& hit, int nextPos);

  IFindEnvironment& m_env;
  IFindSettings& m_settings;
  std::vector<wxString> m_findHistory;
  std::vector<wxString> m_replaceHistory;
  IFindView* m_activeView = nullptr;
  wxString m_lastFindText;
  unsigned m_resultIndex = 0;
  CharClassTable m_charClass;
  // The hit find next or replace worked on last, for the find text, scope
  // and options it was found with: the next click goes on behind it.
  wxString m_lastKey;
  wxString m_lastPath;
  int m_lastPos = -1;
};
