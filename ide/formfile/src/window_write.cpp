#include "formfile/window_write.h"

#include <filesystem>

#include "base/globals.h"
#include "base/services.h"
#include "formfile/ui_file.h"
#include "formtext/line_reader.h"
#include "formtext/window_table.h"
#include "platform/wxtext.h"
#include "qlib/qlib.h"

namespace fs = std::filesystem;

namespace {

std::u16string_view LeadingBlanksRemoved(std::u16string_view name) {
  while (!name.empty() && (name.front() == u' ' || name.front() == u'\t')) name.remove_prefix(1);
  return name;
}

// The function names of a listing's functions part ("prototype:line|" items,
// the name before the first "(").
void AppendFunctionNames(std::u16string_view listing, std::u16string& names) {
  const size_t mark = listing.find(u"####");
  if (mark == std::u16string_view::npos) return;
  std::u16string_view part = listing.substr(mark + 4);
  while (!part.empty()) {
    const size_t bar = part.find(u'|');
    const std::u16string_view item = part.substr(0, bar);
    const size_t paren = item.find(u'(');
    if (paren != std::u16string_view::npos && paren > 0) {
      names += item.substr(0, paren);
      names += u'\n';
    }
    if (bar == std::u16string_view::npos) break;
    part.remove_prefix(bar + 1);
  }
}

}  // namespace

ProjectFunctions::ProjectFunctions() {
  index_ = qk::FindService<IProjectFunctionIndex>();
  if (index_ && index_->HoldsProjectFiles()) return;
  index_ = nullptr;
  // No index of this project yet: every .q source of the project is listed,
  // so the writer never drops the entries generated programs bind through.
  listed_.assign(1, u'\n');
  std::error_code ec;
  const fs::path folder = fs::u8path(qk::ToUtf8(CurrentProject.sourceFolder));
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".q") continue;
    QGetFunAndGlobalvarInfo info(it->path().u16string().c_str());
    AppendFunctionNames(info.getBuff(), listed_);
  }
}

bool ProjectFunctions::FunctionExists(std::u16string_view name) const {
  name = LeadingBlanksRemoved(name);
  if (name.empty()) return false;
  if (index_) return index_->FunctionExists(name);
  std::u16string needle = u"\n";
  needle += name;
  needle += u'\n';
  return listed_.find(needle) != std::u16string::npos;
}

bool ProjectHasFunction(std::u16string_view, std::u16string_view handler) {
  return ProjectFunctions().FunctionExists(handler);
}

std::u16string BuildProjectWindowText(const DesignModel& model, const IFunctionQuery& functions) {
  WindowTextProject project;
  project.projectName = qk::ToU16(CurrentProject.name);
  project.functions = &functions;
  return BuildWindowText(model, project);
}

bool StoreWindowText(const DesignModel& model, const IFunctionQuery& functions) {
  WINDOW_TABLE& table = GetWindowTable();
  const int index = FindWindowEntry(table, model.window.name);
  if (index < 0) return false;
  // Both texts are built before the entry changes.
  std::u16string text = BuildProjectWindowText(model, functions);
  std::u16string locked = BuildLockedList(model);
  WINDOW_ENTRY& entry = table.entries[static_cast<uint32_t>(index)];
  entry.formText = std::move(text);
  entry.lockedList = std::move(locked);
  return true;
}

bool WriteWindowText(const DesignModel& model) {
  const ProjectFunctions functions;
  if (!StoreWindowText(model, functions)) return true;
  return SaveUiFile(GetWindowTable(), CurrentProject.uiFilePath);
}

namespace {

// The window of a text's first line: title, client size and properties (the
// switches, when the line holds them, go to their globals).
WindowRecord ReadWindowLine(const std::u16string& text) {
  std::u16string rest = text.substr(0, text.find_first_of(u"\r\n"));
  TakeWord(rest);
  TakeWordBeforeSpace(rest);
  WindowRecord window;
  window.title = TakeQuoted(rest);
  Rect rect;
  TakeRect(rest, rect);
  window.clientWidth = rect.Width();
  window.clientHeight = rect.Height();
  ApplyWindowTextProperties(window, rest);
  return window;
}

}  // namespace

void ApplyMainWindowSwitches(const WINDOW_TABLE& table, std::u16string_view projectName) {
  g_ownCookie = 0;
  g_useLocalIE = 0;
  const int index = FindWindowEntry(table, projectName);
  if (index < 0) return;
  ReadWindowLine(table.entries[static_cast<uint32_t>(index)].formText);
}

bool WriteMainWindowSwitches(WINDOW_TABLE& table, std::u16string_view projectName, const IFunctionQuery& functions,
                             const wxString& uiFilePath) {
  const int index = FindWindowEntry(table, projectName);
  if (index < 0) return false;
  std::u16string& text = table.entries[static_cast<uint32_t>(index)].formText;
  // The line's own switches are read over the ones to write: keep those.
  const int32_t ownCookie = g_ownCookie, useLocalIE = g_useLocalIE;
  WindowRecord window = ReadWindowLine(text);
  g_ownCookie = ownCookie;
  g_useLocalIE = useLocalIE;
  window.name = std::u16string(projectName);
  WindowTextProject project;
  project.projectName = window.name;
  project.functions = &functions;
  const size_t end = text.find_first_of(u"\r\n");
  text = BuildWindowLine(window, project) + (end == std::u16string::npos ? std::u16string() : text.substr(end));
  return SaveUiFile(table, uiFilePath);
}
