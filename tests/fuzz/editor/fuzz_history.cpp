// The navigation history under random edits: lines inserted and deleted at
// any place of three files, typing with the caret at 0 and at the end, long
// lines, places appended as go to definition appends them, files closed.
// After every step no entry points past its file's line count; after every
// edit no list holds more than the cut allows and a recorded place is the
// newest back entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/navigation_history.h"
#include "editor/text_model.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct File {
  wxString path;
  MemoryTextModel text{"a\nb\nc\n"};
  int lineCount = 4;
};

struct Run {
  File files[3];
  NavigationHistory history;

  File* Of(const wxString& path) {
    for (File& f : files)
      if (f.path == path) return &f;
    return nullptr;
  }

  // Tells the change with the caret where the editing component has it
  // then; checks that a recordable place was recorded.
  void Tell(File& f, int caret, int deleted) {
    f.text.GotoPos(caret);
    int pos = f.text.CurrentPos();
    bool recordable = pos != 0;
    if (deleted && pos > 0) --pos;
    const int line = f.text.LineFromPosition(pos);
    if (f.text.LineLength(line) >= 1024) recordable = false;
    const char ch = f.text.CharAt(pos);
    if (ch == '\r' || ch == '\n') recordable = false;
    TrackTextChange(f.text, f.path, deleted, f.lineCount, history);
    // An edit leaves no list above the cut (the back list may hold the
    // place it just added beyond it).
    Check(history.back().size() <= NavigationHistory::kCutAbove + 1);
    Check(history.forward().size() <= NavigationHistory::kCutAbove);
    if (recordable) {
      Check(!history.back().empty());
      const NavigationEntry e = history.back().Newest();
      Check(e.path == f.path && e.line == line && e.column == pos - f.text.PositionFromLine(line));
    }
  }

  void Insert(File& f, int pos, const std::string& s) {
    f.text.InsertText(pos, s);
    Tell(f, pos, 0);
  }
  void Remove(File& f, int from, int to) {
    if (from >= to) return;
    f.text.SetSel(from, to);
    f.text.ReplaceSel("");
    Tell(f, from, 1);
  }

  void CheckLists() {
    for (const NavigationList* l : {&history.back(), &history.forward()}) {
      Check(l->lines.size() == l->columns.size() && l->lines.size() == l->lengths.size() &&
            l->lines.size() == l->paths.size());
      for (size_t i = 0; i < l->size(); ++i) {
        const File* f = Of(l->paths[i]);
        Check(f != nullptr);
        Check(l->lines[i] >= 0 && l->lines[i] < f->text.LineCount());
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Run run;
  for (int i = 0; i < 3; ++i) run.files[i].path = wxString::Format("/src/f%d.q", i);
  for (size_t at = 0; at + 3 <= size; at += 3) {
    File& f = run.files[data[at] % 3];
    const int kind = data[at] / 3 % 9;
    const int a = data[at + 1], b = data[at + 2];
    const int length = f.text.Length();
    const int lines = f.text.LineCount();
    switch (kind) {
      case 0:  // lines inserted anywhere
        run.Insert(f, a * 7 % (length + 1), std::string(static_cast<size_t>(b % 5), '\n') + "x");
        break;
      case 1: {  // lines deleted anywhere
        const int first = a % lines;
        const int last = std::min(lines, first + 1 + b % 5);
        run.Remove(f, f.text.PositionFromLine(first), f.text.PositionFromLine(last));
        break;
      }
      case 2:  // typing anywhere
        run.Insert(f, (a * 256 + b) % (length + 1), "q");
        break;
      case 3:  // the caret at 0
        if (b & 1) run.Insert(f, 0, b & 2 ? "\n" : "z");
        else run.Remove(f, 0, std::min(length, b % 8));
        break;
      case 4:  // the caret at the end
        if (b & 1) run.Insert(f, length, b & 2 ? "\r\n" : "e");
        else run.Remove(f, std::max(0, length - 1 - b % 4), length);
        break;
      case 5:  // Backspace anywhere
        if (length > 0) {
          const int pos = 1 + (a * 256 + b) % length;
          run.Remove(f, pos - 1, pos);
        }
        break;
      case 6:  // places appended as go to definition appends them
        for (int n = 0; n < b % 64; ++n) run.history.back().Append({(a + n) % lines, 0, 0, f.path});
        break;
      case 7:  // a long line
        run.Insert(f, a % (length + 1), std::string(1000 + static_cast<size_t>(b), 'y'));
        break;
      case 8:  // the file closed and opened again
        run.history.RemoveFile(f.path);
        f.text.SetSel(0, length);
        f.text.ReplaceSel(std::string(static_cast<size_t>(b % 6), '\n'));
        f.lineCount = f.text.LineCount();
        break;
    }
    if (f.text.Length() > 200000) return 0;
    run.CheckLists();
  }
  return 0;
}
