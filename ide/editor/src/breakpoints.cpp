#include "editor/breakpoints.h"

#include <algorithm>
#include <cstring>

#include "editor/text_model.h"
#include "platform/wxtext.h"

wxString BreakpointKeyPath(const wxString& documentPath) {
  wxString key = documentPath;
  key.Trim(true).Trim(false);
  return key.Lower();
}

namespace {
wxString PathOf(const MyBreakPointInfo& e) { return qk::FromU16(e.debugFileNameCopy()); }
}  // namespace

int BreakpointTable::Count() const { return std::clamp<int32_t>(*count_, 0, kMaxBreakpoints); }

bool BreakpointTable::Add(const wxString& path, int line) {
  int n = Count();
  if (n >= kMaxBreakpoints) return false;
  std::u16string p = qk::ToU16(path);
  entries_[n].setFielName(p.c_str());
  entries_[n].setLineNum(line);
  *count_ = n + 1;
  return true;
}

bool BreakpointTable::Remove(const wxString& path, int line) {
  int n = Count();
  for (int i = 0; i < n; ++i) {
    if (entries_[i].getDebugLineNum() == line && PathOf(entries_[i]) == path) {
      std::memmove(static_cast<void*>(entries_ + i), entries_ + i + 1,
                   sizeof(MyBreakPointInfo) * static_cast<size_t>(n - i - 1));
      std::memset(static_cast<void*>(entries_ + n - 1), 0, sizeof(MyBreakPointInfo));
      *count_ = n - 1;
      return true;
    }
  }
  return false;
}

void BreakpointTable::RemoveFile(const wxString& path) {
  for (const EditorBreakpoint& e : Entries())
    if (e.path == path) Remove(e.path, e.line);
}

void BreakpointTable::Clear() {
  *count_ = 0;
  std::memset(static_cast<void*>(entries_), 0, sizeof(MyBreakPointInfo) * kMaxBreakpoints);
}

std::vector<EditorBreakpoint> BreakpointTable::Entries() const {
  std::vector<EditorBreakpoint> out;
  int n = Count();
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.push_back({PathOf(entries_[i]), entries_[i].getDebugLineNum()});
  return out;
}

std::vector<int> LinesWithMarker(const ITextModel& text, int mask) {
  std::vector<int> lines;
  for (int l = text.MarkerNext(0, mask); l >= 0; l = text.MarkerNext(l + 1, mask)) lines.push_back(l);
  return lines;
}

void ToggleBreakpoint(ITextModel& text, int line, const wxString& keyPath, EditorHost& host) {
  if (text.MarkerGet(line) & kBreakpointMask) {
    text.MarkerDelete(line, kBreakpointMarker);
    host.RemoveBreakpoint(keyPath, line + 1);
  } else {
    text.MarkerAdd(line, kBreakpointMarker);
    host.AddBreakpoint(keyPath, line + 1);
  }
}

void CollectBreakpointMarkers(const ITextModel& text, const wxString& keyPath, EditorHost& host) {
  host.RemoveFileBreakpoints(keyPath);
  // A line that also carries the stop marker is still a breakpoint.
  for (int line : LinesWithMarker(text, kBreakpointMask)) host.AddBreakpoint(keyPath, line + 1);
}

void RestoreBreakpointMarkers(ITextModel& text, const wxString& keyPath, EditorHost& host) {
  for (const EditorBreakpoint& e : host.Breakpoints())
    if (e.path == keyPath) text.MarkerAdd(e.line - 1, kBreakpointMarker);
}
