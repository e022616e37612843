// Breakpoints: the key the editor files them under, the 256-entry table of
// the debugger mapping (a view over the mapping's entry count and records,
// so the frame can run it on the shared block itself), and the editor's
// marker operations that keep one view's margin and the table in step.
//
// Marker 1 (mask 2) shows a breakpoint, marker 2 (mask 4) the line where the
// debugged program stopped.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

#include "editor/host.h"
#include "qlib/qlib.h"

class ITextModel;

constexpr int kBreakpointMarker = 1;
constexpr int kDebugLineMarker = 2;
constexpr int kBreakpointMask = 1 << kBreakpointMarker;
constexpr int kDebugLineMask = 1 << kDebugLineMarker;
constexpr int kMaxBreakpoints = 256;

// The document path with blanks trimmed at both ends, lower-cased.
wxString BreakpointKeyPath(const wxString& documentPath);

// The breakpoint table over storage that lives elsewhere (the debugger
// mapping): an entry count and kMaxBreakpoints records.
class BreakpointTable {
 public:
  BreakpointTable(int32_t* count, MyBreakPointInfo* entries) : count_(count), entries_(entries) {}

  // Appends (path, line); false when the table already holds 256 entries.
  bool Add(const wxString& path, int line);
  // Removes the first entry equal to (path, line), moving later entries down
  // and zeroing the freed record; false when there is none.
  bool Remove(const wxString& path, int line);
  // Removes every entry of the path.
  void RemoveFile(const wxString& path);
  // Count 0 and every record zeroed.
  void Clear();
  int Count() const;
  std::vector<EditorBreakpoint> Entries() const;

 private:
  int32_t* count_;
  MyBreakPointInfo* entries_;
};

struct BreakpointStorage {
  int32_t count = 0;
  std::array<MyBreakPointInfo, kMaxBreakpoints> records{};
};

// A table with storage of its own (tests, and a frame without a mapping).
class OwnedBreakpointTable : private BreakpointStorage, public BreakpointTable {
 public:
  OwnedBreakpointTable() : BreakpointStorage(), BreakpointTable(&count, records.data()) {}
  OwnedBreakpointTable(const OwnedBreakpointTable&) = delete;
  OwnedBreakpointTable& operator=(const OwnedBreakpointTable&) = delete;
};

// F9 on `line` (from 0): removes marker 1 and the entry when the line has
// the marker, else adds both. The marker changes whatever the table answers.
void ToggleBreakpoint(ITextModel& text, int line, const wxString& keyPath, EditorHost& host);
// The lines with marker 1 (the stop line included) become the table's
// entries of this file, replacing the old ones.
void CollectBreakpointMarkers(const ITextModel& text, const wxString& keyPath, EditorHost& host);
// Marker 1 on every line the table holds for this file (existing markers stay).
void RestoreBreakpointMarkers(ITextModel& text, const wxString& keyPath, EditorHost& host);
// The lines (from 0) that carry any marker of `mask`, in order.
std::vector<int> LinesWithMarker(const ITextModel& text, int mask);
