// The source document (.q files) and its code view.
#pragma once

#include <wx/docview.h>

#include <string>

class wxStyledTextCtrl;

class CQKDoc : public wxDocument {
 public:
  bool OnOpenDocument(const wxString& path) override;
  bool OnSaveDocument(const wxString& path) override;
  // The file's bytes without a leading UTF-8 byte-order mark.
  const std::string& text() const { return m_text; }

 private:
  std::string m_text;
  wxDECLARE_DYNAMIC_CLASS(CQKDoc);
};

class CQKView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView* sender, wxObject* hint) override;
  bool OnClose(bool deleteWindow) override;
  wxStyledTextCtrl* editor() const { return m_editor; }

 private:
  wxStyledTextCtrl* m_editor = nullptr;
  wxDECLARE_DYNAMIC_CLASS(CQKView);
};
