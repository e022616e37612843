// The function description pane ("功能描述"): one library function as a small
// page of three rows, "功能原型", "功能说明" with the parameter table and
// "功能举例" with the coloured example and the link "复制代码", which copies the
// example's text to the clipboard.
#pragma once

#include <wx/html/htmlwin.h>
#include <wx/panel.h>

#include <string>

#include "catalogue/function_text.h"
#include "frame/function_description.h"

// The page. F5 and the right mouse button do nothing on it.
class CQKHtmlExample : public wxHtmlWindow {
 public:
  explicit CQKHtmlExample(wxWindow* parent);
  // Rewrites the four elements of the page and shows it.
  void FillPage(const wxString& nameSpace, const wxString& function, const wxString& prototype,
                const wxString& description, const wxString& example);
  // The example's text as the copy link puts it on the clipboard.
  const wxString& exampleText() const { return m_exampleText; }
  // The page as last set (UTF-8).
  const std::string& pageSource() const { return m_source; }
  // What the copy link does: the example on the clipboard, "复制成功!".
  void CopyExample();

 protected:
  void OnLinkClicked(const wxHtmlLinkInfo& link) override;

 private:
  FunctionPage m_page;
  std::string m_source;
  wxString m_exampleText;
};

class CQKFunDecWnd : public wxPanel, public IFunctionDescriptionPane {
 public:
  CQKFunDecWnd(wxWindow* parent, wxWindowID id);
  void ShowFunction(const wxString& nameSpace, const wxString& function, const wxString& prototype,
                    const wxString& description, const wxString& example) override;
  CQKHtmlExample* page() const { return m_page; }
  void AdjustLayout();

 private:
  CQKHtmlExample* m_page = nullptr;
};
