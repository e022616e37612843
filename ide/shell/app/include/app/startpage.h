// The start page: a document of its own in a tab "示例", showing the recent
// projects, the example projects of the install folder for Windows or
// Android, the version and the web links in an HTML window, with the two
// switches beside the page. A click on a project posts its path to the main
// frame (WM_OPEN_PROJECT_PATH), which opens it.
#pragma once

#include <wx/docview.h>
#include <wx/html/htmlwin.h>

#include "home/startpage_model.h"

class CDrawnCheckBox;
class CStartView;

class CStartDoc : public wxDocument {
 public:
  bool OnNewDocument() override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CStartDoc);
};

// The page. Every link is addressed by its element id; what it opens is
// looked up in the model, never taken from the markup.
class CStartHtmlDia : public wxHtmlWindow {
 public:
  explicit CStartHtmlDia(wxWindow* parent);

  // Fills the page for a platform: the version, the recent projects and the
  // six lists written again, list 1 shown.
  void FillPage(StartPlatform platform);
  // Shows the list of a category (0 to 5).
  void ShowList(int index);
  // Acts on a link of the page as a click does.
  void Activate(const wxString& href);

  const StartPageModel& model() const { return m_model; }
  const wxString& html() const { return m_html; }

 protected:
  void OnLinkClicked(const wxHtmlLinkInfo& link) override;
  void OnCellMouseHover(wxHtmlCell* cell, wxCoord x, wxCoord y) override;
  wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString* redirect) const override;

 private:
  void Render();
  StartPageModel m_model;
  wxString m_html;
};

class CStartView : public wxView {
 public:
  CStartView();
  ~CStartView() override;
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  bool OnClose(bool deleteWindow) override;
  void OnChangeFilename() override;

  CStartHtmlDia* html() const { return m_html; }
  CDrawnCheckBox* closedAfterLoadCheck() const { return m_closedAfterLoad; }
  CDrawnCheckBox* showWhenStartCheck() const { return m_showWhenStart; }

 private:
  // Writes [StartPage] Show and Close from the switches (once).
  void StoreSwitches();
  CStartHtmlDia* m_html = nullptr;
  CDrawnCheckBox* m_closedAfterLoad = nullptr;
  CDrawnCheckBox* m_showWhenStart = nullptr;
  bool m_stored = false;
  wxDECLARE_DYNAMIC_CLASS(CStartView);
};

// The tab text of the start page (its document keeps the path "开始").
extern const char* const kStartPageTabText;
