// The start page document and view.
#pragma once

#include <wx/docview.h>

class wxHtmlWindow;

class CStartDoc : public wxDocument {
 public:
  bool OnNewDocument() override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CStartDoc);
};

class CStartView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  bool OnClose(bool deleteWindow) override;
  wxHtmlWindow* html() const { return m_html; }

 private:
  wxHtmlWindow* m_html = nullptr;
  wxDECLARE_DYNAMIC_CLASS(CStartView);
};
