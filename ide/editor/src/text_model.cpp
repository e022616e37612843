#include "editor/text_model.h"

#include <cctype>

namespace {
constexpr int kDefaultFoldLevel = 0x400;  // the component's base level
}

CharClass ClassifyByte(unsigned char c) {
  if (c == '\r' || c == '\n') return CharClass::NewLine;
  if (c < 0x20 || c == ' ') return CharClass::Space;
  if (c >= 0x80 || std::isalnum(c) || c == '_') return CharClass::Word;
  return CharClass::Punctuation;
}

MemoryTextModel::MemoryTextModel(std::string_view text, int tabWidth)
    : text_(text), tabWidth_(tabWidth > 0 ? tabWidth : 8) {
  Reindex();
  markers_.assign(starts_.size(), 0);
  folds_.assign(starts_.size(), kDefaultFoldLevel);
  visible_.assign(starts_.size(), 1);
}

void MemoryTextModel::Reindex() {
  starts_.clear();
  starts_.push_back(0);
  const int n = Length();
  for (int i = 0; i < n; ++i) {
    char c = text_[i];
    if (c == '\r') {
      if (i + 1 < n && text_[i + 1] == '\n') ++i;
      starts_.push_back(i + 1);
    } else if (c == '\n') {
      starts_.push_back(i + 1);
    }
  }
}

void MemoryTextModel::Clamp(int& pos) const {
  if (pos < 0) pos = 0;
  if (pos > Length()) pos = Length();
}

int MemoryTextModel::LineFromPosition(int pos) const {
  Clamp(pos);
  auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
  return static_cast<int>(it - starts_.begin()) - 1;
}

int MemoryTextModel::PositionFromLine(int line) const {
  if (line < 0) return 0;
  if (line >= LineCount()) return Length();
  return starts_[line];
}

int MemoryTextModel::LineEndPosition(int line) const {
  if (line < 0) line = 0;
  if (line >= LineCount()) return Length();
  int end = line + 1 < LineCount() ? starts_[line + 1] : Length();
  while (end > starts_[line] && (text_[end - 1] == '\n' || text_[end - 1] == '\r')) --end;
  return end;
}

int MemoryTextModel::LineLength(int line) const {
  if (line < 0 || line >= LineCount()) return 0;
  int end = line + 1 < LineCount() ? starts_[line + 1] : Length();
  return end - starts_[line];
}

std::string MemoryTextModel::Line(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  return text_.substr(starts_[line], LineLength(line));
}

std::string MemoryTextModel::TextRange(int start, int end) const {
  Clamp(start);
  Clamp(end);
  if (end <= start) return {};
  return text_.substr(start, end - start);
}

char MemoryTextModel::CharAt(int pos) const {
  if (pos < 0 || pos >= Length()) return 0;
  return text_[pos];
}

int MemoryTextModel::LineIndentation(int line) const {
  if (line < 0 || line >= LineCount()) return 0;
  int col = 0;
  for (int i = starts_[line]; i < Length(); ++i) {
    if (text_[i] == ' ') ++col;
    else if (text_[i] == '\t') col = (col / tabWidth_ + 1) * tabWidth_;
    else break;
  }
  return col;
}

int MemoryTextModel::Column(int pos) const {
  Clamp(pos);
  int line = LineFromPosition(pos);
  int col = 0;
  for (int i = starts_[line]; i < pos; ++i) {
    unsigned char c = static_cast<unsigned char>(text_[i]);
    if (c == '\t') col = (col / tabWidth_ + 1) * tabWidth_;
    else if ((c & 0xC0) != 0x80) ++col;  // one column per character, not per byte
  }
  return col;
}

int MemoryTextModel::WordStartPosition(int pos, bool onlyWordChars) const {
  Clamp(pos);
  CharClass start = onlyWordChars ? CharClass::Word : ClassifyByte(static_cast<unsigned char>(CharAt(pos - 1)));
  while (pos > 0 && ClassifyByte(static_cast<unsigned char>(CharAt(pos - 1))) == start) --pos;
  return pos;
}

int MemoryTextModel::WordEndPosition(int pos, bool onlyWordChars) const {
  Clamp(pos);
  CharClass start = CharClass::Word;
  if (!onlyWordChars && pos < Length()) start = ClassifyByte(static_cast<unsigned char>(CharAt(pos)));
  while (pos < Length() && ClassifyByte(static_cast<unsigned char>(CharAt(pos))) == start) ++pos;
  return pos;
}

void MemoryTextModel::SetSel(int anchor, int caret) {
  Clamp(anchor);
  Clamp(caret);
  anchor_ = anchor;
  caret_ = caret;
}

void MemoryTextModel::GotoPos(int pos) {
  Clamp(pos);
  anchor_ = caret_ = pos;
}

void MemoryTextModel::SetCurrentPos(int pos) {
  Clamp(pos);
  caret_ = pos;
}

void MemoryTextModel::ReplaceSel(std::string_view text) {
  int start = SelectionStart();
  Edit(start, SelectionEnd(), text);
  anchor_ = caret_ = start + static_cast<int>(text.size());
}

void MemoryTextModel::InsertText(int pos, std::string_view text) {
  Clamp(pos);
  // Positions behind the insertion point move with their text.
  auto shift = [&](int& p) {
    if (p > pos) p += static_cast<int>(text.size());
  };
  int a = anchor_, c = caret_;
  Edit(pos, pos, text);
  shift(a);
  shift(c);
  anchor_ = a;
  caret_ = c;
}

void MemoryTextModel::Edit(int start, int end, std::string_view text) {
  Clamp(start);
  Clamp(end);
  if (end < start) std::swap(start, end);
  if (start == end && text.empty()) return;
  if (undoDepth_ == 0 || !actionSnapshotTaken_) {
    undo_.push_back({text_, markers_});
    if (undoDepth_ > 0) actionSnapshotTaken_ = true;
  }
  // Deletion: the lines whose breaks go join the first line, markers too.
  if (end > start) {
    int ls = LineFromPosition(start), le = LineFromPosition(end);
    for (int l = ls + 1; l <= le; ++l) markers_[ls] |= markers_[l];
    markers_.erase(markers_.begin() + ls + 1, markers_.begin() + le + 1);
    folds_.erase(folds_.begin() + ls + 1, folds_.begin() + le + 1);
    visible_.erase(visible_.begin() + ls + 1, visible_.begin() + le + 1);
    text_.erase(start, end - start);
    Reindex();
  }
  if (!text.empty()) {
    int before = LineCount();
    int ls = LineFromPosition(start);
    bool atLineStart = PositionFromLine(ls) == start;
    text_.insert(start, text);
    Reindex();
    int added = LineCount() - before;
    if (added > 0) {
      // New lines go in behind the line, or in front of it when the text
      // went in at its start (its markers then move down with it).
      int at = atLineStart ? ls : ls + 1;
      markers_.insert(markers_.begin() + at, added, 0);
      folds_.insert(folds_.begin() + at, added, kDefaultFoldLevel);
      visible_.insert(visible_.begin() + at, added, 1);
    } else if (added < 0) {
      // A "\r" met a "\n" and two line ends became one.
      int l = std::min(ls + 1, static_cast<int>(markers_.size()) - 1);
      for (int i = 0; i < -added && l + 1 < static_cast<int>(markers_.size()); ++i) {
        markers_[l] |= markers_[l + 1];
        markers_.erase(markers_.begin() + l + 1);
        folds_.erase(folds_.begin() + l + 1);
        visible_.erase(visible_.begin() + l + 1);
      }
    }
  }
  markers_.resize(starts_.size(), 0);
  folds_.resize(starts_.size(), kDefaultFoldLevel);
  visible_.resize(starts_.size(), 1);
}

void MemoryTextModel::BeginUndoAction() {
  if (undoDepth_++ == 0) actionSnapshotTaken_ = false;
}

void MemoryTextModel::EndUndoAction() {
  if (undoDepth_ > 0 && --undoDepth_ == 0) actionSnapshotTaken_ = false;
}

bool MemoryTextModel::Undo() {
  if (undo_.empty()) return false;
  Snapshot s = std::move(undo_.back());
  undo_.pop_back();
  text_ = std::move(s.text);
  Reindex();
  markers_ = std::move(s.markers);
  markers_.resize(starts_.size(), 0);
  folds_.assign(starts_.size(), kDefaultFoldLevel);
  visible_.assign(starts_.size(), 1);
  Clamp(anchor_);
  Clamp(caret_);
  return true;
}

int MemoryTextModel::MarkerGet(int line) const {
  if (line < 0 || line >= LineCount()) return 0;
  return markers_[line];
}

void MemoryTextModel::MarkerAdd(int line, int marker) {
  if (line < 0 || line >= LineCount() || marker < 0 || marker > 31) return;
  markers_[line] |= 1 << marker;
}

void MemoryTextModel::MarkerDelete(int line, int marker) {
  if (line < 0 || line >= LineCount()) return;
  if (marker == -1) markers_[line] = 0;
  else if (marker >= 0 && marker <= 31) markers_[line] &= ~(1 << marker);
}

void MemoryTextModel::MarkerDeleteAll(int marker) {
  for (int& m : markers_) {
    if (marker == -1) m = 0;
    else if (marker >= 0 && marker <= 31) m &= ~(1 << marker);
  }
}

int MemoryTextModel::MarkerNext(int line, int mask) const {
  for (int l = std::max(line, 0); l < LineCount(); ++l)
    if (markers_[l] & mask) return l;
  return -1;
}

int MemoryTextModel::FoldLevel(int line) const {
  if (line < 0 || line >= LineCount()) return kDefaultFoldLevel;
  return folds_[line];
}

void MemoryTextModel::SetFoldLevel(int line, int level) {
  if (line >= 0 && line < LineCount()) folds_[line] = level;
}

bool MemoryTextModel::LineVisible(int line) const {
  if (line < 0 || line >= LineCount()) return true;
  return visible_[line] != 0;
}

bool MemoryTextModel::AllLinesVisible() const {
  for (char v : visible_)
    if (!v) return false;
  return true;
}

void MemoryTextModel::SetLineVisible(int line, bool visible) {
  if (line >= 0 && line < LineCount()) visible_[line] = visible ? 1 : 0;
}

void MemoryTextModel::ToggleFold(int line) { toggled_.push_back(line); }
