// Placing and deleting a tab control: the control comes and goes with all
// its pages and every control on them. Both commands keep the tab control
// as a value while it is off the surface, so its pages keep their ids and a
// later step that names one of them finds it again after a redo.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designcore/commands.h"

class DesignSurface;

// A new tab control at the rectangle with the pages "tab1" and "tab2", the
// first one selected; it becomes the only selected control.
class AddTabCommand : public AddCtrlCommand {
 public:
  AddTabCommand(DesignSurface& surface, int left, int top, int right, int bottom);
  static std::vector<std::u16string> InitialTitles() { return {u"tab1", u"tab2"}; }
};

// A tab control deleted with its pages. Undo puts it back with every page
// and control as they were (names, rectangles, order, every setting), the
// tab control alone selected and nothing selected on its pages.
class ClearTabCommand : public UNDO::Command {
 public:
  ClearTabCommand(ControlId tab, DesignSurface& surface, int left, int top, int right, int bottom);
  bool Execute() override;
  bool Undo() override;
  const std::u16string& Name() const { return name_; }
  // The tab control while it is off the surface; null while it is on.
  const ControlNode* Held() const { return detached_.get(); }

 private:
  DesignSurface* surface_;
  ControlId id_;
  Rect rect_;
  std::u16string name_;
  std::shared_ptr<ControlNode> detached_;
};
