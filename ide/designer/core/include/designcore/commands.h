// The commands of placing, deleting, moving and resizing controls. Each
// refers to its controls and owner by id; a command whose control or owner
// cannot be found fails and leaves the history. A control taken off its
// owner lives on in the command that may put it back and is freed with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designcore/command_stack.h"
#include "designcore/host.h"
#include "formmodel/controls.h"

class DesignSurface;

// What the pane shows once controls left the owner: the designed window for
// the surface, the tab control that holds a page.
void ShowOwnerAfterRemoval(const DesignSurface& surface, const OwnerRef& owner);

class AddCtrlCommand : public UNDO::Command {
 public:
  AddCtrlCommand(DesignSurface& surface, const OwnerRef& owner, int kind, int left, int top, int right, int bottom);
  bool Execute() override;
  bool Undo() override;
  ControlId Id() const { return id_; }

 protected:
  // A control made by the caller.
  AddCtrlCommand(DesignSurface& surface, const OwnerRef& owner, ControlNode node, const Rect& rect);

 private:
  DesignSurface* surface_;
  OwnerRef owner_;
  CTRL_KIND kind_;
  Rect rect_;
  ControlId id_;
  std::u16string firstName_;
  std::shared_ptr<ControlNode> detached_;  // while the control is off its owner
};

class ClearCtrlCommand : public UNDO::Command {
 public:
  ClearCtrlCommand(DesignSurface& surface, ControlId id, int kind, const OwnerRef& owner);
  bool Execute() override;
  bool Undo() override;

 private:
  DesignSurface* surface_;
  ControlId id_;
  CTRL_KIND kind_;
  OwnerRef owner_;
  Rect rect_;
  std::u16string name_;
  std::shared_ptr<ControlNode> detached_;
};

// A move of several controls: drags and arrow keys.
class SortCtrlCommand : public UNDO::Command {
 public:
  struct Entry {
    ControlId id = 0;
    Rect oldRect, newRect;
    CTRL_KIND kind = CTRL_STATIC;
    int hint = -1;  // where the control was last found in its list
  };
  SortCtrlCommand(DesignSurface& surface, const OwnerRef& owner, std::vector<Entry> entries);
  bool Execute() override { return Apply(true); }
  bool Undo() override { return Apply(false); }
  size_t Count() const { return group_->ids.size(); }

 private:
  // The controls moved, in entry order, and where each was last found in
  // its list; successive moves of one group share one.
  struct Group {
    std::vector<ControlId> ids;
    std::vector<int> hints;
    // Unique for the life of the process and renewed whenever a hint
    // changes: the key under which a step records the selection it leaves.
    uint64_t serial = 0;
  };
  bool Apply(bool forward);
  DesignSurface* surface_;
  OwnerRef owner_;
  // The entries kept column by column, so that a step reads only what it
  // uses: the ids, the hints and one of the two rectangle runs.
  std::shared_ptr<Group> group_;
  std::vector<Rect> rects_;  // the old rectangles, then the new ones
};

// A move or resize of one control.
class OnSizeCtrlCommand : public UNDO::Command {
 public:
  OnSizeCtrlCommand(DesignSurface& surface, const OwnerRef& owner, ControlId id, const Rect& rect, int kind);
  bool Execute() override { return Apply(newRect_, false); }
  bool Undo() override { return Apply(oldRect_, true); }

 private:
  bool Apply(const Rect& rect, bool undo);
  DesignSurface* surface_;
  OwnerRef owner_;
  ControlId id_;
  Rect oldRect_, newRect_;
  CTRL_KIND kind_;
};

// Even spacing: the controls slide along one axis between their old and new
// leading edge (left, or top when vertical), keeping their size; the
// selection and the pane are left alone.
class UniformCtrlCommand : public UNDO::Command {
 public:
  struct Move {
    ControlId id = 0;
    int hint = -1;  // where the control was last found in its list
    int from = 0, to = 0;
  };
  UniformCtrlCommand(DesignSurface& surface, const OwnerRef& owner, bool vertical, std::vector<Move> moves);
  bool Execute() override { return Apply(true); }
  bool Undo() override { return Apply(false); }
  size_t Count() const { return moves_.size(); }

 private:
  bool Apply(bool forward);
  DesignSurface* surface_;
  OwnerRef owner_;
  bool vertical_;
  std::vector<Move> moves_;
};
