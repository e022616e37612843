// What the designer core asks of the properties pane and the main frame. The
// design view installs its implementation with SetDesignHost; until then (and
// in tests that do not care) a host that does nothing answers.
#pragma once

#include <string>

#include "formmodel/controls.h"

// Where a control lies: on the design surface (tab 0) or on one page of a
// tab control of the surface.
struct OwnerRef {
  ControlId tab = 0;
  PageId page = 0;
  bool IsSurface() const { return tab == 0; }
  // 0 the surface, 1 a tab page.
  int Flag() const { return IsSurface() ? 0 : 1; }
  bool operator==(const OwnerRef& o) const { return tab == o.tab && page == o.page; }
  bool operator!=(const OwnerRef& o) const { return !(*this == o); }
};

class DesignHost {
 public:
  virtual ~DesignHost() = default;
  // The pane shows the control's rows; force rebuilds them when it already does.
  virtual void ShowControlProperties(CTRL_KIND /*kind*/, const std::u16string& /*name*/, ControlId /*id*/,
                                     bool /*force*/) {}
  // The pane shows the designed window's rows.
  virtual void ShowWindowProperties(const std::u16string& /*windowName*/, bool /*force*/) {}
  // Selects the control alone on the active design.
  virtual void SelectControl(const std::u16string& /*name*/, ControlId /*id*/) {}
  // One of the rows "窗口宽度" and "窗口高度" of the window now has that value.
  virtual void UpdateWindowSizeRow(const std::u16string& /*windowName*/, const std::u16string& /*row*/,
                                   const std::u16string& /*value*/) {}
  // The owner's look changed.
  virtual void RepaintOwner(const OwnerRef& /*owner*/) {}
  // One control's look changed.
  virtual void RepaintControl(ControlId /*id*/) {}
  // A refused rename: the pane's name row shows that name again.
  virtual void SetNameRowValue(const std::u16string& /*name*/) {}
  // The pane's shown control is now known by that name.
  virtual void SetShownObjectName(const std::u16string& /*name*/) {}
  // The pane reads the design's selection again.
  virtual void ReloadSelection() {}
  virtual void ShowMessage(const std::u16string& /*text*/) {}
  // Renames the window's node and source file in the project; false when
  // refused (the refusal was told).
  virtual bool RenameWindowNode(const std::u16string& /*oldName*/, const std::u16string& /*newName*/) {
    return false;
  }
  // The window was renamed: its open documents and the current design take
  // the new name, and every document is saved.
  virtual void WindowRenamed(const std::u16string& /*oldName*/, const std::u16string& /*newName*/) {}
  // The designed window's size or look changed: its view fits and repaints it.
  virtual void DesignWindowChanged() {}
  // Opens (writing it when missing) the event handler in the window's source.
  virtual void GoToEventHandler(const std::u16string& /*handler*/, int /*eventType*/) {}
};

// The installed host, or the one that does nothing.
DesignHost& GetDesignHost();
// Installs a host (null: the one that does nothing); answers the former one.
DesignHost* SetDesignHost(DesignHost* host);
