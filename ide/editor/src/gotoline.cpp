#include "editor/gotoline.h"

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/msgbox.h"

int ParseGoToLineText(const wxString& text) {
  wxString t = text;
  t.Trim(true).Trim(false);
  long value = 0;
  if (t.empty() || !t.ToLong(&value, 10)) return 0;
  if (value > 0x7FFFFFFFL || value < -0x7FFFFFFFL) return 0;
  return static_cast<int>(value);
}

bool IsGoToLineValid(int line, int count) { return line >= 1 && line <= count; }

wxString GoToLineFailureText(int line, int count, bool xml) {
  return xml ? wxString::Format("跳转失败,原因:\n指定行数( %d )已超出最大行数( %d )!", line, count)
             : wxString::Format("跳转失败,原因:\n指定行数(%d)已超出最大行数(%d)!", line, count);
}

CQKJumperLineDlg::CQKJumperLineDlg(wxWindow* parent, wxView* view)
    : wxDialog(parent, wxID_ANY, "转到行") {
  m_label = new wxStaticText(this, IDC_RANGE_LABEL, "行号(1~100):");
  m_edit = new wxTextCtrl(this, IDC_LINE_EDIT, wxString());
  auto* ok = new wxButton(this, wxID_OK, "确定");
  auto* cancel = new wxButton(this, wxID_CANCEL, "取消");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(cancel, 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_label, 0, wxALL, 6);
  top->Add(m_edit, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  top->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizer(top);
  SetClientSize(ConvertDialogToPixels(wxSize(166, 58)));
  ok->SetDefault();
  Bind(wxEVT_BUTTON, &CQKJumperLineDlg::OnOkButton, this, wxID_OK);

  m_target = dynamic_cast<IGoToLineTarget*>(view);
  if (!m_target) return;
  m_lineCount = m_target->GoToLineCount();
  if (m_lineCount < 1) return;
  m_label->SetLabel(wxString::Format("行号:(1 - %d)", m_lineCount));
  m_edit->ChangeValue(wxString::Format("%d", m_target->GoToCaretLine()));
  m_edit->SelectAll();
  m_edit->SetFocus();
}

bool CQKJumperLineDlg::OnOK() {
  if (!m_target) return true;
  const int line = ParseGoToLineText(m_edit->GetValue());
  if (IsGoToLineValid(line, m_lineCount)) {
    m_target->GoToLine(line);
    return true;
  }
  // Zero, negative and non-numeric entries are all refused with 0.
  QkMessageBox(GoToLineFailureText(line < 0 ? 0 : line, m_lineCount, m_target->IsXmlTarget()));
  return false;
}

void CQKJumperLineDlg::OnOkButton(wxCommandEvent&) {
  if (OnOK()) EndModal(wxID_OK);
}

void RunGoToLineDialog(wxWindow* parent, wxView* view) {
  CQKJumperLineDlg dlg(parent, view);
  dlg.CentreOnParent();
  dlg.ShowModal();
}
