#include "catalogue_panes/fundecwnd.h"

#include "frame/desktop.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"

CQKHtmlExample::CQKHtmlExample(wxWindow* parent)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO | wxBORDER_NONE) {
  SetBorders(4);
  SetStandardFonts(10);
  // No page refresh and no context menu.
  Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& e) {
    if (e.GetKeyCode() != WXK_F5) e.Skip();
  });
  Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
  Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
  Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
  m_page = ::FillPage("", "", "", "", "");
  m_source = FunctionPageHtml(m_page);
  SetPage(qk::FromUtf8(m_source));
}

void CQKHtmlExample::FillPage(const wxString& nameSpace, const wxString& function, const wxString& prototype,
                              const wxString& description, const wxString& example) {
  m_page = ::FillPage(qk::ToUtf8(nameSpace), qk::ToUtf8(function), qk::ToUtf8(prototype), qk::ToUtf8(description),
                      qk::ToUtf8(example));
  m_exampleText = qk::FromUtf8(ExamplePlainText(qk::ToUtf8(example)));
  m_source = FunctionPageHtml(m_page);
  SetPage(qk::FromUtf8(m_source));
}

void CQKHtmlExample::CopyExample() {
  if (SetClipboardText(m_exampleText)) QkMessageBox("复制成功!");
}

void CQKHtmlExample::OnLinkClicked(const wxHtmlLinkInfo& link) {
  if (link.GetHref() == kCopyExampleHref) CopyExample();
}

CQKFunDecWnd::CQKFunDecWnd(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  m_page = new CQKHtmlExample(this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    AdjustLayout();
    e.Skip();
  });
  AdjustLayout();
}

void CQKFunDecWnd::AdjustLayout() { m_page->SetSize(GetClientSize()); }

void CQKFunDecWnd::ShowFunction(const wxString& nameSpace, const wxString& function, const wxString& prototype,
                                const wxString& description, const wxString& example) {
  m_page->FillPage(nameSpace, function, prototype, description, example);
}
