// The properties pane "属性" (pane 136, docked on the right): the object list
// of the active design, a small toolbar and the property grid with its
// description area. It shows the rows the row model builds and hands each
// changed row to the model's change handler after the grid's event.
#pragma once

#include <wx/panel.h>

#include <memory>

#include "base/properties_service.h"
#include "designcore/host.h"
#include "propcore/pane_model.h"

class wxComboBox;
class wxToolBar;
class wxPropertyGridManager;
class wxPropertyGridEvent;
class PropertyGridAdapter;
class DesignSurface;
class CQKDesignView;

// The toolbar's commands (above 0x7FFF: the toolkit takes them shifted as
// the frame's ids are).
enum PropertiesToolId : int {
  ID_PROP_EXPAND_ALL = 32925,
  ID_PROP_SORT = 32926,
  ID_PROP_TOOL3 = 32927,
  ID_PROP_TOOL4 = 32928,
};
int PropertiesToolWindowId(int command);
// Appends "<设计窗口>" and the design's control names to the object list,
// which sorts them.
void AppendObjectNames(wxComboBox* list, const DesignSurface& design);

class CPropertiesWnd : public wxPanel {
 public:
  explicit CPropertiesWnd(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CPropertiesWnd() override;
  // The pane alive, or null.
  static CPropertiesWnd* Instance();

  // The bridge's forwarders.
  void ShowControlProperties(CTRL_KIND kind, const std::u16string& name, ControlId id, bool force);
  void ShowWindowProperties(const std::u16string& windowName, bool force);
  void SelectDesignControl(const std::u16string& name, ControlId id);
  void UpdateWindowSizeRow(const std::u16string& windowName, const std::u16string& key, const std::u16string& value);
  void SetNameRowValue(const std::u16string& name);
  // The row of that key shows the text while that window's rows are shown;
  // the row does not count as changed.
  void SetWindowRowText(const std::u16string& windowName, const std::u16string& key, const std::u16string& text);
  // The "..." of a dialog row: the icon file chooser of the window's 窗口图标.
  void OnDialogRowButton(const std::u16string& rowName);
  void SetShownObjectName(const std::u16string& name) { m_pane.shownName = name; }
  void ReloadSelection();
  // The rows the selected controls share, when two or more are selected.
  void ShowMultiSelection();
  // The text forwarders.
  void ResetObjectList();
  void AddObjectComboEntry(const wxString& text);
  // The project tree's objects: the project, a source file, a window node.
  void ShowProjectProperties(const wxString& projectName, const wxString& projectFile);
  void ShowFileProperties(const wxString& fileName, const wxString& path);
  void ShowWindowNodeProperties(const wxString& windowName);
  // Selects the object-list entry of exactly that text; nothing when none.
  void SelectObjectComboEntry(const wxString& text);
  // The drop-down's filling: the active design's names while a design view is active.
  void FillObjectList();
  // A choice from the object list.
  void OnObjectChosen(const wxString& text);
  // The "..." button of a dialog row: opens the shown control's editor.
  void OnDialogRow(const std::u16string& rowName);

  PaneModel& model() { return m_pane; }
  wxComboBox* objectList() const { return m_objects; }
  wxToolBar* toolBar() const { return m_toolBar; }
  wxPropertyGridManager* grid() const { return m_grid; }
  PropertyGridAdapter& adapter() { return *m_adapter; }
  // The grid follows the model now, or after the grid's event when inside it.
  void SyncGrid();

  // The active design and its view; null when none.
  static CQKDesignView* ActiveDesignView();
  static DesignSurface* ActiveDesign();

 private:
  void OnGridChanged(wxPropertyGridEvent& event);
  void OnGridSelected(wxPropertyGridEvent& event);
  void ApplyChange(const std::u16string& rowName, PropertyRow changed);
  void LayOut();

  PaneModel m_pane;
  wxComboBox* m_objects = nullptr;
  wxToolBar* m_toolBar = nullptr;
  wxPropertyGridManager* m_grid = nullptr;
  std::unique_ptr<PropertyGridAdapter> m_adapter;
  bool m_inGridEvent = false;
  bool m_syncPending = false;
};

// The pane as the designer's host and as the properties service; both
// reach the pane alive (nothing while there is none).
class PaneDesignHost : public DesignHost {
 public:
  void ShowControlProperties(CTRL_KIND kind, const std::u16string& name, ControlId id, bool force) override;
  void ShowWindowProperties(const std::u16string& windowName, bool force) override;
  void SelectControl(const std::u16string& name, ControlId id) override;
  void UpdateWindowSizeRow(const std::u16string& windowName, const std::u16string& row,
                           const std::u16string& value) override;
  void RepaintOwner(const OwnerRef& owner) override;
  void RepaintControl(ControlId id) override;
  void SetNameRowValue(const std::u16string& name) override;
  void SetShownObjectName(const std::u16string& name) override;
  void ReloadSelection() override;
  void ShowMessage(const std::u16string& text) override;
  void GoToEventHandler(const std::u16string& handler, int eventType) override;
  bool RenameWindowNode(const std::u16string& oldName, const std::u16string& newName) override;
  void WindowRenamed(const std::u16string& oldName, const std::u16string& newName) override;
  void DesignWindowChanged() override;
};

class PanePropertiesService : public IPropertiesService {
 public:
  void ResetObjectList() override;
  void AddObjectComboEntry(const wxString& text) override;
  void ShowFileProperties(const wxString& fileName, const wxString& path) override;
  void ShowProjectProperties(const wxString& projectName, const wxString& projectFile) override;
  void ShowWindowNodeProperties(const wxString& windowName) override;
};
