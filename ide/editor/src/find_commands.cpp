#include "editor/find_commands.h"

#include <algorithm>

#include "base/settings.h"
#include "editor/find_view.h"
#include "editor/text_model.h"
#include "frame/outputrows.h"
#include "platform/text.h"
#include "platform/wxtext.h"

namespace {

const wxString kHistorySection = "Found/Replace";

bool EndsWithNoCase(const wxString& path, const char* ending) { return path.Lower().EndsWith(ending); }

// Puts `text` first: an entry already first stays, one further down trades
// places with the first, a new one goes in front.
void PutFirst(std::vector<wxString>& history, const wxString& text) {
  auto it = std::find(history.begin(), history.end(), text);
  if (it == history.end()) history.insert(history.begin(), text);
  else if (it != history.begin()) std::iter_swap(history.begin(), it);
}

}  // namespace

wxString MainSettingsFindStore::Read(const wxString& key) { return ReadMainSetting(kHistorySection, key); }

void MainSettingsFindStore::Write(const wxString& key, const wxString& value) {
  WriteMainSetting(kHistorySection, key, value);
}

int FindFlagsOf(const FindRequest& request) {
  return (request.matchCase ? kFindMatchCase : 0) | (request.wholeWord ? kFindWholeWord : 0);
}

CFindReplaceCommands::CFindReplaceCommands(IFindEnvironment& env, IFindSettings& settings)
    : m_env(env), m_settings(settings), m_charClass(BuildCharClassTable()) {}

// ---------------------------------------------------------------------------
// Histories

void CFindReplaceCommands::LoadHistory() {
  auto load = [this](std::vector<wxString>& history, const char* countKey, const char* key) {
    history.clear();
    // Whatever the file holds, at most the stored maximum is read.
    const int count = std::clamp(ReadRowNumber(m_settings.Read(countKey)), 0, kFindHistoryLimit);
    for (int i = 0; i < count; ++i) history.push_back(m_settings.Read(wxString::Format("%s[%d]", key, i)));
  };
  load(m_findHistory, "FoundNum", "Found");
  load(m_replaceHistory, "ReplaceNum", "Replace");
}

void CFindReplaceCommands::SaveHistory(const wxString& findBoxText, const wxString& replaceBoxText) {
  if (!findBoxText.empty()) PutFirst(m_findHistory, findBoxText);
  PutFirst(m_replaceHistory, replaceBoxText);
  auto write = [this](const std::vector<wxString>& history, const char* countKey, const char* key) {
    const int n = std::min<int>(static_cast<int>(history.size()), kFindHistoryLimit);
    m_settings.Write(countKey, wxString::Format("%d", n));
    for (int i = 0; i < n; ++i) m_settings.Write(wxString::Format("%s[%d]", key, i), history[i]);
  };
  write(m_findHistory, "FoundNum", "Found");
  write(m_replaceHistory, "ReplaceNum", "Replace");
  historySaved = true;
}

bool CFindReplaceCommands::OnShowWindow(wxString& findText) {
  LoadHistory();
  m_env.BeginCommand();
  if (!m_env.HasDocumentWindow()) return false;
  IFindView* view = m_env.ActiveView();
  if (!view) return false;
  ITextModel& text = view->text();
  const int start = text.SelectionStart(), end = text.SelectionEnd();
  // The selection is taken when it and its terminator fit 1024 bytes.
  if (end - start + 1 < kMaxFindLineBytes) findText = qk::FromU16(Utf8ToWide(text.TextRange(start, end)));
  return true;
}

// ---------------------------------------------------------------------------
// Steps shared by the commands

bool CFindReplaceCommands::Start(const FindRequest& request, bool needText) {
  m_env.BeginCommand();
  m_activeView = nullptr;
  if (needText && request.findText.empty()) return false;
  if (!m_env.HasDocumentWindow()) return false;
  m_activeView = m_env.ActiveView();
  // The current document must be an editing view; other scopes go on.
  return request.scope != kScopeDocument || m_activeView;
}

int CFindReplaceCommands::Prepare(const FindRequest& request) {
  m_env.Results().clear();
  m_lastFindText = request.findText;
  return FindFlagsOf(request);
}

bool CFindReplaceCommands::SearchView(IFindView& view, int flags) {
  std::vector<FIND_RESULT>& results = m_env.Results();
  return view.isXml() ? xmlview::FindAllInView(view.text(), view.path(), m_lastFindText, flags, results)
                      : FindAllInText(view.text(), view.path(), m_lastFindText, flags, results);
}

bool CFindReplaceCommands::Collect(const FindRequest& request, int flags, ClosedSearch closed, bool xmlViewsToo) {
  if (request.scope == kScopeDocument) return m_activeView && SearchView(*m_activeView, flags);
  if (request.scope == kScopeOpenDocuments) {
    for (IFindView* view : m_env.OpenViews()) SearchView(*view, flags);
    return true;
  }
  std::vector<wxString> files;
  CollectProjectSourceFiles(m_env.ProjectSourceFolder(), files);
  for (IFindView* view : m_env.OpenViews()) {
    if (!xmlViewsToo && view->isXml()) continue;
    SearchView(*view, flags);
    const wxString path = view->path();
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
  }
  std::vector<FIND_RESULT>& results = m_env.Results();
  switch (closed) {
    case ClosedSearch::Disk: FindAllInFileOnDisk(files, m_lastFindText, flags, results); break;
    case ClosedSearch::XmlDisk: FindAllInXmlFileOnDisk(files, m_lastFindText, flags, results); break;
    case ClosedSearch::Bytes: FindAllInFileBytes(flags, m_charClass, files, m_lastFindText, results); break;
    case ClosedSearch::None: break;
  }
  return true;
}

IFindView* CFindReplaceCommands::ViewOfHit(const wxString& path) {
  if (EndsWithNoCase(path, ".q")) return m_env.ShowCodeView(path);
  // A Windows project's .qwin is no XML text: its hits are shown nowhere.
  if (EndsWithNoCase(path, ".xml") || (EndsWithNoCase(path, ".qwin") && m_env.Platform() == ProjectPlatform::Android))
    return m_env.ShowXmlView(path);
  return nullptr;
}

IFindView* CFindReplaceCommands::ShowHitView(const FIND_RESULT& hit) {
  IFindView* view = ViewOfHit(hit.path);
  if (!view) return nullptr;
  view->GoToLine(hit.line);
  if (view->isXml()) xmlview::SetSelection(view->text(), hit.start, hit.end);
  else view->text().SetSel(hit.start, hit.end);
  return view;
}

IFindView* CFindReplaceCommands::GoToCurrentHit(const FindRequest& request) {
  const std::vector<FIND_RESULT>& hits = m_env.Results();
  const wxString key = wxString::Format("%d|%d|%d|", request.scope, request.matchCase ? 1 : 0, request.wholeWord ? 1 : 0) +
                       m_lastFindText;
  // Another text, scope or option set starts at its first hit.
  if (key != m_lastKey) {
    m_lastKey = key;
    m_lastPath.clear();
    m_resultIndex = 0;
  }
  size_t index = m_resultIndex;
  if (!m_lastPath.empty()) {
    // Behind the hit worked on last: the list was collected again, and a
    // replacement has taken hits out of it or moved the ones behind.
    long behind = -1, lastOfFile = -1;
    for (size_t i = 0; i < hits.size(); ++i) {
      if (hits[i].path != m_lastPath) continue;
      if (behind < 0 && hits[i].start >= m_lastPos) behind = static_cast<long>(i);
      lastOfFile = static_cast<long>(i);
    }
    if (behind >= 0) index = static_cast<size_t>(behind);
    else if (lastOfFile >= 0) index = static_cast<size_t>(lastOfFile + 1);
  }
  if (index >= hits.size()) index = 0;
  m_resultIndex = static_cast<unsigned>(index);
  return ShowHitView(hits[index]);
}

void CFindReplaceCommands::WorkedOn(const FIND_RESULT& hit, int nextPos) {
  m_lastPath = hit.path;
  m_lastPos = nextPos;
  ++m_resultIndex;
}

// ---------------------------------------------------------------------------
// The four commands

void CFindReplaceCommands::FindNext(const FindRequest& request) {
  if (!Start(request, true)) return;
  const int flags = Prepare(request);
  if (!Collect(request, flags, ClosedSearch::Disk) && request.scope == kScopeDocument) return;
  if (m_env.Results().empty()) return;
  GoToCurrentHit(request);
  const FIND_RESULT hit = m_env.Results()[m_resultIndex];
  SaveHistory(request.findText, request.replaceText);
  WorkedOn(hit, hit.start + 1);
}

void CFindReplaceCommands::Replace(const FindRequest& request) {
  if (!Start(request, false)) return;
  const int flags = Prepare(request);
  if (request.scope == kScopeDocument) {
    if (m_activeView->isXml()) xmlview::ReplaceNext(m_activeView->text(), m_lastFindText, request.replaceText, flags);
    else ReplaceNextInText(m_activeView->text(), m_lastFindText, request.replaceText, flags, false);
    SaveHistory(request.findText, request.replaceText);
    return;
  }
  const ClosedSearch closed = !m_activeView ? ClosedSearch::None
                              : m_activeView->isXml() ? ClosedSearch::XmlDisk
                                                      : ClosedSearch::Disk;
  Collect(request, flags, closed);
  if (request.scope == kScopeProject && !m_activeView) return;
  if (m_env.Results().empty()) return;
  IFindView* view = GoToCurrentHit(request);
  const FIND_RESULT hit = m_env.Results()[m_resultIndex];
  int nextPos = hit.start + 1;
  if (view) {
    const bool replaced =
        view->isXml() ? xmlview::ReplaceNext(view->text(), m_lastFindText, request.replaceText, flags)
                      : ReplaceNextInText(view->text(), m_lastFindText, request.replaceText, flags, false);
    if (replaced) nextPos = hit.start + static_cast<int>(qk::ToUtf8(request.replaceText).size());
  }
  SaveHistory(request.findText, request.replaceText);
  WorkedOn(hit, nextPos);
}

void CFindReplaceCommands::ReplaceAll(const FindRequest& request) {
  if (!Start(request, false)) return;
  const int flags = Prepare(request);
  auto replaceIn = [&](IFindView& view) {
    if (view.isXml()) xmlview::ReplaceAllInView(view.text(), m_lastFindText, request.replaceText, flags);
    else ReplaceAllInText(view.text(), m_lastFindText, request.replaceText, flags, false);
  };
  if (request.scope == kScopeDocument) {
    replaceIn(*m_activeView);
    SaveHistory(request.findText, request.replaceText);
    return;
  }
  if (request.scope == kScopeOpenDocuments) {
    for (IFindView* view : m_env.OpenViews()) replaceIn(*view);
    SaveHistory(request.findText, request.replaceText);
    return;
  }
  const ClosedSearch closed = !m_activeView ? ClosedSearch::None
                              : m_activeView->isXml() ? ClosedSearch::XmlDisk
                                                      : ClosedSearch::Disk;
  Collect(request, flags, closed, false);
  if (m_env.Results().empty()) return;
  // Each file once, in its editor, left modified and unsaved.
  const std::vector<FIND_RESULT> hits = m_env.Results();
  wxString lastReplaced;
  for (const FIND_RESULT& hit : hits) {
    if (!lastReplaced.empty() && hit.path.CmpNoCase(lastReplaced) == 0) continue;
    IFindView* view = ViewOfHit(hit.path);
    if (!view) continue;
    replaceIn(*view);
    lastReplaced = hit.path;
  }
  SaveHistory(request.findText, request.replaceText);
}

void CFindReplaceCommands::FindAll(const FindRequest& request) {
  if (!Start(request, true)) return;
  // The rows of an earlier find all are written from their own copy of the
  // hits; they end before the list is made anew.
  m_env.StopRowWriter();
  const int flags = Prepare(request);
  const bool complete = Collect(request, flags, ClosedSearch::Bytes);
  const bool any = !m_env.Results().empty();
  if (request.scope == kScopeProject || (any && (complete || request.scope == kScopeOpenDocuments))) {
    m_env.FindInFiles();
    SaveHistory(request.findText, request.replaceText);
  }
}
