// The designer's own clipboard, private to each design view: copy remembers
// the selected controls in the copy lists of the surface and of the pages;
// cut also stores each control's record and deletes it, one step each; a
// paste is one step per target that makes the remembered controls again,
// 10 pixels right of and below their sources, or spread over the current
// page of a lone selected tab control. Copy lists and commands hold ids, and
// the cut records are shared by the pastes that use them, so nothing they
// name can be freed behind them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designcore/command_stack.h"
#include "designcore/host.h"
#include "formmodel/records.h"

class DesignSurface;
class NodeFinder;
class Tracker;

using CutClipboard = std::vector<QKCTRL_PRO>;

// The record cut from that control, entries of a kind outside 0 to 17
// passed over; null when there is none.
const QKCTRL_PRO* FindCutRecord(ControlId cut, const CutClipboard& clipboard);

// Where a paste goes when it first runs: a lone selected tab control's
// current page, any other lone control the surface; with nothing selected on
// the surface the current page of the first tab control that has a
// selection there; otherwise nothing (the paste keeps the owner it was
// given).
std::optional<OwnerRef> FindPasteTarget(DesignSurface& surface);

// What the two pastes share: the owner fixed by the first run, the pasted
// controls kept as values while the paste is undone, and the redo that puts
// the same controls back (under the names they were first given while
// those are free).
class PasteCommand : public UNDO::Command {
 public:
  bool Execute() override;
  bool Undo() override;
  const OwnerRef& Owner() const { return owner_; }

 protected:
  PasteCommand(DesignSurface& surface, const OwnerRef& owner) : surface_(&surface), owner_(owner) {}
  struct Pasted {
    ControlId id = 0;                       // 0 until first pasted
    std::u16string name;                    // the name it was placed under
    std::shared_ptr<ControlNode> detached;  // while off the owner
  };
  // Before the first run makes its items, and after: what MakeItem reads
  // from the design is found first, while nothing has been put in front.
  virtual void FindSources() {}
  virtual void EndFirstRun() {}
  // The first run's node of item i made in front of `front`, with the name
  // to place it under (empty: a default one); false skips the item (and
  // makes nothing). `namer` names the page controls of a pasted tab control.
  virtual bool MakeItem(size_t i, std::u16string& name, IControlNamer& namer, ControlList& front) = 0;
  // Whether item i may be placed again on a redo.
  virtual bool StillPastable(size_t i) const = 0;
  virtual Rect ItemRect(size_t i) const = 0;
  // A copy keeps the primary control's place in the selection; a cut's
  // rows show on a page.
  virtual bool IsCopy() const = 0;

  DesignSurface* surface_;
  OwnerRef owner_;
  int runs_ = 0;
  std::vector<Pasted> pasted_;
};

// A paste after a copy: new controls that take every value of their live
// sources. An item whose source is gone is skipped.
class CtrlPasteForCopyCommand : public PasteCommand {
 public:
  struct Item {
    ControlId source = 0;
    Rect rect;
    CTRL_KIND kind = CTRL_STATIC;
  };
  CtrlPasteForCopyCommand(DesignSurface& surface, const OwnerRef& owner, std::vector<Item> items);

 private:
  void FindSources() override;
  void EndFirstRun() override { sources_ = {}; }
  bool MakeItem(size_t i, std::u16string& name, IControlNamer& namer, ControlList& front) override;
  bool StillPastable(size_t i) const override;
  Rect ItemRect(size_t i) const override { return items_[i].rect; }
  bool IsCopy() const override { return true; }
  std::vector<Item> items_;
  // The live sources of the items, by index, while the first run makes them.
  std::vector<const ControlNode*> sources_;
};

// A paste after a cut: controls made from the cut records. The first paste
// of a cut whose control is still cut brings that very control back under
// its own name; later pastes (or one after the cut was undone) make new
// controls with default names. An item without a record is skipped.
class CtrlPasteForCutCommand : public PasteCommand {
 public:
  CtrlPasteForCutCommand(DesignSurface& surface, const OwnerRef& owner, std::shared_ptr<const CutClipboard> clipboard,
                         int pasteCount);
  void AddItem(int kind, ControlId cut, const Rect& rect);

 private:
  struct Item {
    ControlId cut = 0;
    CTRL_KIND kind = CTRL_STATIC;
    Rect rect;
    bool usesCut = false;  // the cut control itself comes back
  };
  bool MakeItem(size_t i, std::u16string& name, IControlNamer& namer, ControlList& front) override;
  bool StillPastable(size_t) const override { return true; }
  Rect ItemRect(size_t i) const override { return items_[i].rect; }
  bool IsCopy() const override { return false; }
  std::shared_ptr<const CutClipboard> clipboard_;
  int pasteCount_;
  std::vector<Item> items_;
};

// The view's side: the copy flag, the cut clipboard and how many pastes
// were made of it.
class DesignClipboard {
 public:
  // Something selected on the surface or on a page: cut and copy.
  static bool CanCopy(DesignSurface& surface);
  // A copy list of the surface or of a page holds an entry.
  static bool CanPaste(DesignSurface& surface);
  // Empties the copy list of the surface and of every page (only when the
  // surface has a control).
  static void ClearCopyLists(DesignSurface& surface);
  // The surface's copy list without the controls that left the surface.
  static int CleanCopyList(DesignSurface& surface);
  // Fills the copy lists from the selection: the surface's, else every
  // page's.
  static void CaptureCopyList(DesignSurface& surface);

  void Copy(DesignSurface& surface);
  void Cut(DesignSurface& surface);
  // `viewWidth` and `viewHeight`: the design view's window, by which a
  // paste onto a page spreads the controls.
  void Paste(DesignSurface& surface, int viewWidth, int viewHeight);

  bool PasteFromCopy() const { return pasteFromCopy_; }
  int CutPasteCount() const { return cutPasteCount_; }
  const CutClipboard& CutRecords() const { return *cut_; }

 private:
  bool pasteFromCopy_ = false;
  int cutPasteCount_ = 0;
  std::shared_ptr<CutClipboard> cut_ = std::make_shared<CutClipboard>();
};

// Deletes the selection, one step per control: the surface's, else every
// page's; a tab control goes with its pages. The pane then shows the window.
void DeleteSelection(DesignSurface& surface);
