// The selection marks and lookups of one control list: the surface's list or
// one tab page's. The list itself is the model's (display order, index 0 in
// front, so the list is also the paint order); the tracker keeps the
// selection, the selected and primary flags of each entry, and the
// remembered primary position.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "designcore/host.h"
#include "formmodel/controls.h"

struct Point {
  int x = 0, y = 0;
};

// The geometry of the selection marks: eight 5-pixel handles outside the
// rectangle, hit codes -1 outside, 0 to 7 the handles in the order top-left,
// top-right, bottom-right, bottom-left, top, right, bottom, left, 8 inside.
struct TrackerGeometry {
  static constexpr int kHandleSize = 5;
  static constexpr int kMinSize = 20;
  enum Hit { kNothing = -1, kTopLeft = 0, kTopRight, kBottomRight, kBottomLeft, kTop, kRight, kBottom, kLeft, kMiddle };

  static Rect Normalized(const Rect& r);
  static Rect HandleRect(const Rect& r, int handle);
  static int HitTest(const Rect& r, Point p);
  // The rectangle with the handle's edges moved by (dx, dy); a moved edge
  // stops 20 pixels from the opposite one.
  static Rect ResizeByHandle(const Rect& r, int handle, int dx, int dy);
  static bool Contains(const Rect& outer, const Rect& inner);
  static Rect Offset(const Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
};

struct EntryFlags {
  bool selected = false;
  bool primary = false;
  // A tab control whose window its command took down: OnUndo and OnRedo
  // take such entries out of the list.
  bool windowDestroyed = false;
};

class DesignSurface;

class Tracker {
 public:
  Tracker(DesignSurface& surface, OwnerRef owner);

  const OwnerRef& Owner() const { return owner_; }
  // The owner's list; an empty one when the page is gone.
  ControlList& List() { return surfaceList_ ? *surfaceList_ : PageList(); }
  const ControlList& List() const { return const_cast<Tracker*>(this)->List(); }
  // After the list was filled from outside (a window text): flags cleared.
  void Reset();

  // The list.
  void AppendControl(ControlNode node);
  void InsertControlFirst(ControlNode node);
  // After `n` nodes were put in front of List() directly (nothing else
  // touched meanwhile): their entries, unselected.
  void InsertedFirst(size_t n);
  // Takes the node out of the list (and the selection); false when absent.
  bool Remove(ControlId id, ControlNode* out = nullptr);
  // The list is the stacking order: nothing to restack.
  void ApplyZOrder() {}
  // n = count puts the control in front, 1 behind all others of the list that
  // holds it (this one or a page's); false for n outside 1 .. count.
  bool MoveInOrder(int n, ControlId id);
  // Count of the list that holds the control; 0 for an unknown control.
  int OwnerListCount(ControlId id) const;
  void MarkWindowDestroyed(ControlId id);
  // Takes every tab control whose window is gone out of the list.
  int RemoveDestroyedTabs();

  // The selection.
  void SelectOnly(ControlId id);
  bool Add(ControlId id);
  bool AddAt(int index);
  bool Deselect(ControlId id);
  int ClearSelection();
  bool HasPrimary() const;
  bool AddOrMakePrimary(ControlId id);
  void FindPrimaryIndex();
  // `positions`, when given, are where the selected controls probably lie,
  // in selection order (each is checked before it is used).
  bool UpdatePrimary(const std::vector<int>* positions = nullptr);
  // The union of the selected rectangles; the selection must not be empty.
  Rect GetSelectionBounds() const;
  // The selection of the first page of this list's tab controls that has one.
  int CollectPageSelection(std::vector<ControlId>& out) const;
  const std::vector<ControlId>& Selection() const { return selection_; }
  // The copy list: the controls copy or cut took, in the order they were
  // selected. Entries are ids; one whose control left its list stays until
  // the list is cleaned or refilled.
  std::vector<ControlId>& CopyList() { return copyList_; }
  const std::vector<ControlId>& CopyList() const { return copyList_; }
  // Drops the entries whose control is not in this list any more, keeping
  // the order of the rest; answers how many went.
  int CleanCopyList();
  // A page tracker whose page was rebuilt behind it (an undo or redo put the
  // page back) may hold a selection of controls that are not there: it
  // starts afresh then. The copy list stays.
  void Revalidate();
  ControlId Primary() const { return primary_; }
  int PrimaryIndex() const { return primaryIndex_; }
  EntryFlags& Flags(int index);
  const EntryFlags& Flags(int index) const;

  // A group move's reselection. The positions of the selected entries, in
  // selection order, while the selection is still exactly the one
  // MarkGroupSelection recorded (with the primary UpdatePrimary set) and
  // nothing has touched the list, the flags or the selection since; then
  // clearing and reselecting the same entries would give it again. Null
  // otherwise.
  // With `key`, also the key MarkGroupSelection was given.
  const std::vector<int>* GroupIndices(uint64_t* key = nullptr) const;
  // Records that the selection now is exactly the entries at these positions;
  // `key` names who recorded it (0: nobody in particular).
  void MarkGroupSelection(const std::vector<int>& indices, uint64_t key = 0);

  // How the paint marks an entry.
  enum class Mark { None, PrimaryFrame, LockedPrimaryFrame, LockedHandles, Handles };
  Mark MarkOf(int index) const;

  // Lookups. Index of the first entry whose marks or body are at the point.
  int HitTestAny(Point p) const;
  // Position in this list, or for a control on a page of it, in the page's list.
  int IndexOfWindow(ControlId id) const;
  // Position in this list only, trying `hint` first.
  int IndexOfId(ControlId id, int hint = -1) const;
  int IndexOfSelected(ControlId id) const;
  // Controls on pages count, the tab controls themselves do not.
  ControlNode* FindWindowByName(std::u16string_view name);
  // A tab control's own name before its pages' controls.
  ControlNode* FindControlByName(std::u16string_view name);
  ControlNode* FindRectOfControl(ControlId id);
  // The owner of a control of this list or of its pages; false when none.
  bool FindOwner(ControlId id, OwnerRef& owner) const;
  bool RenameControl(std::u16string_view oldName, std::u16string_view newName);

  // Arrow keys: every selected control one pixel, one step; false (nothing
  // recorded) when nothing is selected or nothing would move.
  bool MoveLeft() { return Nudge(-1, 0); }
  bool MoveRight() { return Nudge(1, 0); }
  bool MoveUp() { return Nudge(0, -1); }
  bool MoveDown() { return Nudge(0, 1); }

  // The format commands on the selection, each recorded as one step; false
  // when nothing was recorded: too few selected, no primary control for the
  // alignments and sizes, or every control already where it would go.
  // The alignments and sizes against the primary control; AlignCenter and
  // AlignMiddle keep each control's size.
  bool AlignLeft() { return AlignTo(FormatOp::Left); }
  bool AlignCenter() { return AlignTo(FormatOp::Center); }
  bool AlignRight() { return AlignTo(FormatOp::Right); }
  bool AlignTop() { return AlignTo(FormatOp::Top); }
  bool AlignMiddle() { return AlignTo(FormatOp::Middle); }
  bool AlignBottom() { return AlignTo(FormatOp::Bottom); }
  bool SameWidth() { return AlignTo(FormatOp::Width); }
  bool SameHeight() { return AlignTo(FormatOp::Height); }
  bool SameSize() { return AlignTo(FormatOp::Size); }
  // Three or more: the selection ordered by left (top) edge, the inner
  // controls moved so the gaps differ by at most one, the larger ones first.
  bool SpaceAcross() { return Space(false); }
  bool SpaceDown() { return Space(true); }
  // The control, or the selection's bounds, centred in the owner's client area.
  bool CenterVertically() { return Center(true); }
  bool CenterHorizontally() { return Center(false); }
  // The owner's client area in the coordinates of its controls.
  Rect OwnerClient() const;

  // The end of a handle resize of the entry at that index: the kind's
  // adjustment, then the resize recorded (also when nothing changed).
  bool FinishTrack(int index, Rect rect);
  // A geometry typed into the pane, recorded without the adjustment.
  bool RecordResize(ControlId id, const Rect& rect);
  // Shows the entry's rows with force.
  void ShowProperties(int index) const;
  void Repaint() const;

 private:
  ControlList& PageList();
  void Sync() const {
    const size_t n = List().size();
    if (flags_.size() != n) {
      // The list changed behind the tracker: its marks no longer match.
      flags_.assign(n, EntryFlags{});
      const_cast<Tracker*>(this)->selection_.clear();
      const_cast<Tracker*>(this)->primary_ = 0;
      ++version_;
    }
  }
  // Every change of the list, the flags or the selection through the tracker.
  void Touch() const { ++version_; }
  bool Nudge(int dx, int dy);
  // Records one move of every selected control to place(its rectangle);
  // false (nothing recorded) when none would move.
  bool MoveSelection(const std::function<Rect(const Rect&)>& place);
  enum class FormatOp { Left, Center, Right, Top, Middle, Bottom, Width, Height, Size };
  bool AlignTo(FormatOp op);
  bool Space(bool vertical);
  bool Center(bool vertical);
  DesignSurface* surface_;
  OwnerRef owner_;
  ControlList* surfaceList_ = nullptr;  // the surface's list, for the surface's tracker
  mutable FrontVector<EntryFlags> flags_;  // parallel to the list
  std::vector<ControlId> selection_;
  std::vector<ControlId> copyList_;
  ControlId primary_ = 0;
  int primaryIndex_ = 0;
  mutable uint64_t version_ = 0;
  uint64_t groupVersion_ = ~uint64_t(0);  // the version MarkGroupSelection saw
  std::vector<int> groupIndices_;
  uint64_t groupKey_ = 0;
  // False while no entry can carry the windowDestroyed mark.
  bool maybeDestroyed_ = false;
};
