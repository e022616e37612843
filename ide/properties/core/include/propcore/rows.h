// The row builders and change handlers of the designed controls, pure
// functions over the design, the pane's model and the design host, and the
// pane's shared operations: the object list, the choice from it, the display
// order, the selection copy, the picture list and the event entries.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "designcore/surface.h"
#include "propcore/pane_model.h"

// The object list's entry for the designed window itself.
inline constexpr char16_t kDesignWindowEntry[] = u"<设计窗口>";

// --- builders ----------------------------------------------------------------

// The rows of one control. Does nothing (false) while g_multiSelEdit is set,
// or when that control is shown and force is clear; else sets the shown
// object and rebuilds the rows (true). `design` may be null: no display order.
bool ShowControlRows(PaneModel& pane, const DesignSurface* design, const ControlNode& node,
                     const std::u16string& name, bool force);
// The designed window's rows: name and title, size, icon, background colour,
// the two caption buttons and the five events. Clears g_multiSelEdit; does
// nothing (false) when that window is shown and force is clear. Without a
// design only the kind and name are set.
bool ShowWindowRows(PaneModel& pane, const DesignSurface* design, const std::u16string& windowName, bool force);
// The outer size of the designed window, as its size rows show it.
struct WindowSize {
  int width = 0, height = 0;
};
WindowSize DesignWindowSize(const WindowRecord& window);

// The ids every one of the controls carries, in the first control's order.
std::vector<PROP_ID> SharedPropertyIds(const std::vector<const ControlNode*>& controls);
// The shared rows of those ids with the selection's common values, in the
// groups 基本, 外观, 字体, 位置, 其他; the font comes from the first control.
struct MultiSelValues;
std::vector<PropertyRow> BuildSharedRows(const std::vector<PROP_ID>& ids, const ControlNode& first,
                                         const MultiSelValues& values);
// The pane's selection copy of two or more controls: the first becomes the
// shown control and the shared rows replace the rows. False (nothing
// rebuilt) with fewer than two controls or no shared id.
bool ShowMultiSelectionRows(PaneModel& pane, const DesignSurface& design);

// --- change handling -----------------------------------------------------------

// What the pane does after a handler.
struct ChangeOutcome {
  bool setBack = false;      // the row took its initial value again
  bool recorded = false;     // at least one command went on the stack
  std::u16string message;    // a refusal of the pane's own, to show
};

// A row of the shown object changed: `row` holds the new value (it lies in
// pane.rows). The selection copy is read again first; with two or more
// controls g_multiSelEdit is set before the handler runs and cleared on
// every way out. `design` is the active design, null when none.
ChangeOutcome OnPropertyChanged(PaneModel& pane, DesignSurface* design, PropertyRow& row);

// --- shared operations -----------------------------------------------------------

struct DisplayOrder {
  int order = 0, count = 0;
};
// The last control of the list that holds it is 1, the first the count.
DisplayOrder GetDisplayOrder(const DesignSurface& design, ControlId id);

// The selection copy: the surface's selected controls, then those of the
// first tab page that has a selection.
std::vector<ControlId> CollectSelection(DesignSurface& design);

// "<设计窗口>" and every control's name, the page controls after their tab
// control, in the order of adding (the list sorts).
std::vector<std::u16string> ObjectListNames(const DesignSurface& design);
// The same names sorted as the object list shows them.
std::vector<std::u16string> SortedObjectListNames(const DesignSurface& design);

// A choice from the object list: selects the control (a page control inside
// its page, which becomes the shown page, the surface's selection empty)
// and shows its rows through the host, or the window's rows for
// "<设计窗口>". False when the text names nothing.
bool SelectFromObjectList(DesignSurface& design, const std::u16string& text);

// The bridge's selection: the control alone on the design (a page control
// inside its page). Nothing for id 0 with an empty name.
void SelectDesignControl(DesignSurface& design, const std::u16string& name, ControlId id);

// The pictures of a 资源 folder: files (not folders) ending in .jpg, .bmp,
// .png or .ico whatever the case, sorted by name ignoring case.
std::vector<std::u16string> ListPictures(const std::filesystem::path& folder);
// The pictures of the open project's 资源 folder.
std::vector<std::u16string> ListProjectPictures();

// The entry an event row of that kind and name offers for the shown
// control: "<添加>%s" (Chinese project) or "<add>%s" with the handler name;
// empty when the row has none.
std::u16string EventEntryText(int propertyKind, const std::u16string& rowName, const std::u16string& shownName);
// The event a row of that kind and name stands for; -1 when none.
int EventOfRow(int propertyKind, const std::u16string& rowName);

// The per-user browser emulation entry of a generated program (its file
// name, "%s.exe" with the project name): another program's configuration,
// which has no counterpart on this platform. Nothing is written or deleted;
// both answer true, so the project's switch 使用本地IE keeps only its flag.
bool SetBrowserEmulation(const std::u16string& programFile);
bool ClearBrowserEmulation(const std::u16string& programFile);
