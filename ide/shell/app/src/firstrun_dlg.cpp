#include "app/firstrun_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "base/settings.h"
#include "frame/defaultfont.h"
#include "frame/desktop.h"
#include "home/firstrun_text.h"
#include "platform/http.h"
#include "platform/wxtext.h"

CMyWarnTipsDlg::CMyWarnTipsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "QK提示", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  SetClientSize(ConvertDialogToPixels(wxSize(237, 131)));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_text = new wxTextCtrl(this, 1192, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_AUTO_URL);
  if (g_defaultFont.IsOk()) m_text->SetFont(g_defaultFont);
  m_text->SetValue(FirstRunNoticeText(ReadMainSetting("Online", kForumUrlKey).Strip(wxString::both),
                                      ReadMainSetting("Online", kMakerNameKey)));
  m_text->SetInsertionPoint(0);
  m_text->Bind(wxEVT_TEXT_URL, &CMyWarnTipsDlg::OnUrl, this);
  sizer->Add(m_text, 1, wxEXPAND);
  auto* ok = new wxButton(this, wxID_OK, "确定");
  ok->SetDefault();
  sizer->Add(ok, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizer(sizer);
  Layout();
  CentreOnParent();
}

void CMyWarnTipsDlg::OnUrl(wxTextUrlEvent& event) {
  if (event.GetMouseEvent().GetEventType() != wxEVT_LEFT_DOWN) {
    event.Skip();
    return;
  }
  const wxString url = m_text->GetRange(event.GetURLStart(), event.GetURLEnd());
  if (qk::http::IsWebAddress(qk::ToUtf8(url))) {
    wxBusyCursor wait;
    LaunchUrl(url);
  }
}
