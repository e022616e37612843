// The design document and view of one designed window. A design is opened by
// the window's name (the registry passes it as the document's path); it makes
// no recent-file entry and reads no file.
#pragma once

#include <wx/docview.h>

#include "formmodel/controls.h"
#include "frame/editorview.h"

class wxStaticText;
class wxWindow;
class IFunctionQuery;

class CQKDesignDoc : public wxDocument {
 public:
  bool OnOpenDocument(const wxString& windowName) override;
  bool OnSaveDocument(const wxString&) override { return true; }
  bool OnNewDocument() override { return false; }
  // The window's name.
  wxString windowName() const { return GetFilename(); }

 private:
  wxDECLARE_DYNAMIC_CLASS(CQKDesignDoc);
};

class CQKDesignView : public CDesignViewBase {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView* sender, wxObject* hint) override;
  bool OnClose(bool deleteWindow) override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
  // The text the view shows: the window's name.
  wxString shownText() const;
  // The model read from the window's table entry when the view opened.
  const DesignModel& model() const { return m_model; }
  // Stores the design in its table entry (main.qwin is not written).
  bool StoreDesign(const IFunctionQuery& functions) const;
  // Stores the design and rewrites main.qwin; a failed write says
  // "保存失败,请重试!" and answers false.
  bool SaveDesign();

 private:
  void OnSave(wxCommandEvent& event);
  wxStaticText* m_label = nullptr;
  wxWindow* m_surface = nullptr;
  DesignModel m_model;
  bool m_read = false;  // the window was in the table when the view opened
  wxDECLARE_DYNAMIC_CLASS(CQKDesignView);
};

// Save-all's step for the designs: every open design stored, then main.qwin
// written once. False when it could not be written (after the message).
bool WriteAllDesignWindowTexts();
