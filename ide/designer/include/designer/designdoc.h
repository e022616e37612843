// The design document and view of one designed window. A design is opened by
// the window's name (the registry passes it as the document's path); it makes
// no recent-file entry and reads no file. The view reads the window's text
// from the window table, edits it on its canvas through the designer core
// and writes it back.
#pragma once

#include <wx/docview.h>

#include <memory>

#include "designcore/clipboard.h"
#include "designcore/surface.h"
#include "formmodel/controls.h"
#include "frame/editorview.h"

class DesignCanvas;
class wxKeyEvent;
class wxUpdateUIEvent;
class IFunctionQuery;

class CQKDesignDoc : public wxDocument {
 public:
  bool OnOpenDocument(const wxString& windowName) override;
  // Writes this document's own design when it is marked modified.
  bool OnSaveDocument(const wxString&) override;
  bool OnNewDocument() override { return false; }
  // The window's name.
  wxString windowName() const { return GetFilename(); }

 private:
  wxDECLARE_DYNAMIC_CLASS(CQKDesignDoc);
};

class CQKDesignView : public CDesignViewBase {
 public:
  CQKDesignView();
  ~CQKDesignView() override;
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView* sender, wxObject* hint) override;
  bool OnClose(bool deleteWindow) override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
  wxString GetIconPath() const override;
  void OnWindowRenamed(const wxString& newName) override;
  // The text the view names itself by: the window's name.
  wxString shownText() const;
  // The design as edited now.
  const DesignModel& model() const { return m_design->Model(); }
  DesignSurface& design() { return *m_design; }
  DesignCanvas* canvas() const { return m_canvas; }
  // Stores the design in its table entry (main.qwin is not written).
  bool StoreDesign(const IFunctionQuery& functions) const;
  // Stores the design and rewrites main.qwin; a failed write says
  // "保存失败,请重试!" and answers false.
  bool SaveDesign();

  // The editing commands.
  bool PageHasSelection() const;
  // Something selected on the surface or on a page.
  bool HasSelection() const;
  void DeleteSelection();
  void SetLocked(bool locked);
  // 移至顶层 (top) and 移至底层; CanRestack says whether one selected control
  // is not in that place yet.
  void Restack(bool top);
  bool CanRestack(bool top) const;
  void SelectAll();
  // Cut, copy and paste on the design's own clipboard.
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  const DesignClipboard& clipboard() const { return m_clipboard; }
  void ViewSource();
  // The format menu (alignment, same size, even spacing, centring): runs on
  // the surface's tracker when the surface holds enough selected controls,
  // else on every tab page that holds a selection.
  void RunFormatCommand(int id);
  bool CanRunFormatCommand(int id) const;
  // Shows the context menu "编辑" at a point of the canvas.
  void ShowContextMenu(const wxPoint& canvasPoint);

 private:
  void BindCommands(wxWindow* frame);
  void OnKey(wxKeyEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void Repaint();
  // The trackers of every tab page of the surface.
  std::vector<Tracker*> PageTrackers() const { return m_design->PageTrackers(); }
  // The menu's undo and redo, which clean the copy list after the step.
  void MenuStep(bool undo);
  // The trackers a format command works on (`enabling`: those that enable it).
  std::vector<Tracker*> FormatHolders(int id, bool enabling) const;
  std::unique_ptr<DesignSurface> m_design;
  DesignClipboard m_clipboard;
  DesignCanvas* m_canvas = nullptr;
  bool m_read = false;  // the window was in the table when the view opened
  wxDECLARE_DYNAMIC_CLASS(CQKDesignView);
};

// Save-all's step for the designs: every open design stored, then main.qwin
// written once. False when it could not be written (after the message).
bool WriteAllDesignWindowTexts();
