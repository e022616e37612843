// The design document and view of one designed window. A design is opened by
// the window's name (the registry passes it as the document's path); it makes
// no recent-file entry and reads no file.
#pragma once

#include <wx/docview.h>

#include "frame/editorview.h"

class wxStaticText;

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

 private:
  wxStaticText* m_label = nullptr;
  wxDECLARE_DYNAMIC_CLASS(CQKDesignView);
};
