// One open design without its window: the model of the designed window, the
// tracker of the surface and those of its tab pages, the window's property
// record and the undo stack. It offers the placement routine the commands put
// controls back with and the wrappers that record add, resize and delete.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designcore/command_stack.h"
#include "designcore/tracker.h"
#include "formmodel/controls.h"

// Tool 19 is the pointer: no control armed.
constexpr int kNoTool = 19;

// A placed control's size by tool (kind); 0 x 0 for a value outside 0 to 17.
struct ControlSize {
  int width = 0, height = 0;
};
ControlSize DefaultControlSize(int tool);

// A control as the toolbox makes it: the kind's record with its creation
// text, and what its creation sets (a group box on the surface takes the
// title colour, a table its initial layout).
ControlNode CreateNewControl(CTRL_KIND kind, const OwnerRef& owner);

// The designed window's rows besides those of the window line: its five
// event handlers (初始化, 销毁, 关闭, 消息路由, 消息过程) and the third flag
// the window line keeps at 1.
struct WindowPropertyExtras {
  std::array<std::u16string, 5> handlers;
  int32_t flag3 = 1;
};

// What a Place gives a node before it goes in: its name (trimmed) and
// rectangle, a button's copy of its name, a tab control's first page shown.
void PrepareForPlace(ControlNode& node, std::u16string name, const Rect& rect);

class DesignSurface {
 public:
  DesignSurface();
  ~DesignSurface();
  DesignSurface(const DesignSurface&) = delete;
  DesignSurface& operator=(const DesignSurface&) = delete;

  DesignModel& Model() { return model_; }
  const DesignModel& Model() const { return model_; }
  // Takes a model read from a window text; records nothing and starts the
  // history afresh.
  void Load(DesignModel model);

  Tracker& GetTracker() { return tracker_; }
  const Tracker& GetTracker() const { return tracker_; }
  // The tracker of the owner; null when the tab control or page is gone.
  Tracker* TrackerOf(const OwnerRef& owner);
  // The trackers of the pages of the surface: every tab control of the list
  // in list order, each of its pages in item order.
  std::vector<Tracker*> PageTrackers();
  // The pages' trackers of a tab control that leaves the surface: a page
  // that comes back starts with no selection and an empty copy list.
  void ForgetPageTrackers(const ControlNode& tab);
  // The list of the owner; null when gone.
  ControlList* ListOf(const OwnerRef& owner);
  const ControlList* ListOf(const OwnerRef& owner) const;
  UNDO::CommandStack& Stack() { return stack_; }
  WindowPropertyExtras& Extras() { return extras_; }
  // The window's own properties back to their defaults: button-face
  // background, no picture, icon or handlers, no name, minimise on,
  // maximise off, the third flag 1.
  void ResetWindowProperties();
  // The icon path of the window, trimmed.
  void SetWindowStringProp(std::u16string_view text);
  Rect ClientRect() const { return {0, 0, model_.window.clientWidth, model_.window.clientHeight}; }

  void OnUndo();
  void OnRedo();
  // Clears every tab page's selection, then the surface's.
  void ClearAllSelections();
  // For an edit on that page: the surface's selection and those of the pages
  // of the other tab controls; the pages of the page's own tab control keep theirs.
  void ClearAllSelections(const OwnerRef& page);
  void ClearPageSelections();
  void ResetDefaultButtons();

  bool RecordAddControl(int kind, int left, int top, int right, int bottom);
  bool RecordResizeControl(ControlId id, const Rect& rect, int kind);
  bool RecordDeleteControl(ControlId id, int kind);
  // A tab control with the pages "tab1" and "tab2" at the rectangle.
  bool RecordAddTab(int left, int top, int right, int bottom);
  // A tab control deleted with its pages and every control on them.
  bool RecordDeleteTab(ControlId id, int left, int top, int right, int bottom);
  // A resize of a control on a page, recorded on this stack.
  bool RecordCtrlResize(const OwnerRef& owner, ControlId id, const Rect& rect, int kind);

  // Puts a created control on the owner, in front: the given name, or a
  // default one when empty. With `add` it joins the selection, else it is the
  // only selected control and the pane shows it (force false). Answers its id.
  // On a page it is placed as the page places (tab_page.h), showing its rows
  // when it is the only selected one.
  ControlId Place(const OwnerRef& owner, ControlNode node, std::u16string name, bool add, const Rect& rect);

  // Places a control that was away (undone, redone, or cut and pasted
  // back): a name taken meanwhile, its own or one of its page controls',
  // gives way to a default one. On a page its rows show with `show`.
  ControlId PlaceReturning(const OwnerRef& owner, ControlNode node, std::u16string name, bool add, bool show,
                           const Rect& rect);
  // What every Place ends with: the node named (a default name when empty),
  // at the rectangle, in front of the owner's list; with `add` joining the
  // selection, else the only selected control; its rows shown with `show`.
  ControlId Insert(const OwnerRef& owner, ControlNode node, std::u16string name, bool add, bool show,
                   const Rect& rect);
  void Repaint(const OwnerRef& owner) const;
  // What the pane shows when the design's view becomes active: the one
  // control selected on the surface; with none there, the one control
  // selected on each page that has exactly one; the window's rows when no
  // selection was seen and fewer than two controls are selected in all.
  void ShowSelectionOnActivation();
  // Shows the designed window's rows.
  void ShowWindowProperties(bool force) const;

 private:
  DesignModel model_;
  Tracker tracker_;
  std::map<PageId, std::unique_ptr<Tracker>> pageTrackers_;
  WindowPropertyExtras extras_;
  UNDO::CommandStack stack_;
};

// Every surface alive, in the order made: the open designs until the design
// view installs its list.
const std::vector<const DesignSurface*>& LiveDesignSurfaces();
