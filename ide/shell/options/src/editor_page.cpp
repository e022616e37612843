// The editor page (font, size, weight, tab width, punctuation) and the page
// of the two re-format switches.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/events.h"
#include "base/notifier.h"
#include "options/font_families.h"
#include "options/settingdlg.h"
#include "page_common.h"
#include "platform/msgbox.h"

namespace {
constexpr int kFirstSize = 6;
constexpr int kLastSize = 24;
}  // namespace

CEditorSettingPage::CEditorSettingPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  const std::vector<wxString>& families = InstalledFontFamilies();
  m_fontList = new wxChoice(this, IDC_FONT);
  m_fontList->Append(wxArrayString(families.size(), families.data()));
  m_sizeList = new wxChoice(this, IDC_SIZE);
  for (int size = kFirstSize; size <= kLastSize; ++size) m_sizeList->Append(wxString::Format("%d", size));
  m_bold = new wxRadioButton(this, IDC_BOLD, U8("粗体"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_regular = new wxRadioButton(this, IDC_REGULAR, U8("常规"));
  m_tabEdit = new wxTextCtrl(this, IDC_TAB);
  m_tabSpin = new wxSpinButton(this, IDC_TAB_SPIN, wxDefaultPosition, wxDefaultSize,
                               wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
  m_tabSpin->SetRange(1, 8);
  m_replaceYes = new wxRadioButton(this, IDC_REPLACE_YES, U8("是"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_replaceNo = new wxRadioButton(this, IDC_REPLACE_NO, U8("否"));
  m_defaults = new wxButton(this, IDC_DEFAULTS, U8("恢复本页默认设置"));

  DuLayout layout(this);
  AddCaptionRow(layout, this, U8("字体设置"), 0);
  layout.Row(14);
  layout.Put(new wxStaticText(this, wxID_ANY, U8("字体：")), 14, 34);
  layout.Put(m_fontList, 52, 140);
  layout.Row(14);
  layout.Put(new wxStaticText(this, wxID_ANY, U8("大小：")), 14, 34);
  layout.Put(m_sizeList, 52, 50);
  layout.Row(12);
  layout.Put(new wxStaticText(this, wxID_ANY, U8("粗体：")), 14, 34);
  layout.Put(m_bold, 52, 40);
  layout.Put(m_regular, 96, 40);
  AddCaptionRow(layout, this, U8("TAB键设置"), 8);
  layout.Row(14);
  layout.Put(new wxStaticText(this, wxID_ANY, U8("TAB占用空格数：")), 14, 70);
  layout.Put(m_tabEdit, 88, 30, 12);
  layout.Put(m_tabSpin, 118, 10, 12);
  AddCaptionRow(layout, this, U8("其他设置"), 8);
  layout.Row(12);
  layout.Put(new wxStaticText(this, wxID_ANY, U8("中文输入状态下使用英文标点(仅限QK相关标点)：")), 14);
  layout.Put(m_replaceYes, 0, 26);
  layout.Put(m_replaceNo, 0, 26);
  layout.Row(14, 8);
  layout.Put(m_defaults, 200, 80, 14);
  FinishPage(layout, this);

  // The settings the page opens with.
  m_remembered.fontFace = g_editorFontFace;
  m_remembered.fontSize = g_editorFontSize;
  m_remembered.bold = g_editorFontBold;
  m_remembered.tabWidth = g_editorTabWidth;
  m_remembered.replaceFullWidth = g_replaceFullWidth;
  if (!SelectFace(g_editorFontFace)) {
    // A face that is no installed family: the default face from now on in
    // memory, stored only by a later OK; the list shows no face.
    g_editorFontFace = U8("新宋体");
    m_remembered.fontFace = g_editorFontFace;
  }
  if (g_editorFontSize >= kFirstSize && g_editorFontSize <= kLastSize)
    m_sizeList->SetSelection(g_editorFontSize - kFirstSize);
  (g_editorFontBold ? m_bold : m_regular)->SetValue(true);
  m_tabEdit->ChangeValue(wxString::Format("%d", g_editorTabWidth));
  if (g_editorTabWidth >= 1 && g_editorTabWidth <= 8) m_tabSpin->SetValue(g_editorTabWidth);
  (g_replaceFullWidth ? m_replaceYes : m_replaceNo)->SetValue(true);

  m_defaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRestoreDefaults(); });
  // The spin button steps its own value (kept in step with the box while the
  // box holds a number in range) and writes it into the box.
  m_tabSpin->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) { m_tabEdit->SetValue(wxString::Format("%d", e.GetPosition())); });
  m_tabEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    const int value = ParseDecimalText(m_tabEdit->GetValue());
    if (value >= 1 && value <= 8 && value != m_tabSpin->GetValue()) m_tabSpin->SetValue(value);
    e.Skip();
  });
  m_tabEdit->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_UP) StepTabWidth(1);
    else if (e.GetKeyCode() == WXK_DOWN) StepTabWidth(-1);
    else e.Skip();
  });
}

bool CEditorSettingPage::SelectFace(const wxString& face) {
  const std::vector<wxString>& families = InstalledFontFamilies();
  const int own = FindFontPrefix(families, face);
  const int at = own >= 0 ? own : FindFaceOrSubstitute(families, face);
  if (at < 0) return false;
  m_fontList->SetSelection(at);
  if (own < 0) {
    m_standIn = families[at];
    m_standInFor = face;
  }
  return true;
}

EditorPageValues CEditorSettingPage::Values() const {
  EditorPageValues v;
  const int face = m_fontList->GetSelection();
  v.hasFace = face != wxNOT_FOUND;
  if (v.hasFace) {
    v.face = m_fontList->GetString(face);
    if (!m_standIn.empty() && v.face == m_standIn) v.face = m_standInFor;
  }
  const int size = m_sizeList->GetSelection();
  v.hasSize = size != wxNOT_FOUND;
  if (v.hasSize) v.sizeText = m_sizeList->GetString(size);
  v.bold = m_bold->GetValue();
  v.tabText = m_tabEdit->GetValue();
  v.replaceFullWidth = m_replaceYes->GetValue();
  return v;
}

void CEditorSettingPage::OnRestoreDefaults() {
  if (!SelectFace(U8("新宋体")) && !SelectFace(U8("宋体"))) QkMessageBox(U8("字体初始化失败"));
  m_sizeList->SetSelection(11 - kFirstSize);
  m_regular->SetValue(true);
  m_tabEdit->SetValue("4");
  m_tabSpin->SetValue(4);
  m_replaceYes->SetValue(true);
}

void CEditorSettingPage::StepTabWidth(int step) {
  // The box's own number when it is in range, else the spin button's.
  int value = ParseDecimalText(m_tabEdit->GetValue());
  if (value < 1 || value > 8) value = m_tabSpin->GetValue();
  value += step;
  if (value > 8) value = 1;
  if (value < 1) value = 8;
  m_tabSpin->SetValue(value);
  m_tabEdit->SetValue(wxString::Format("%d", value));
}

// ---------------------------------------------------------------------------

namespace {

// Stores one re-format switch at once; a file that cannot be written is told.
void StoreSwitch(bool& global, bool on, const char* key) {
  global = on;
  if (WriteMainSetting("OtherSetting", key, on ? "1" : "0"))
    qk::Publish(qk::events::SettingsChanged{"OtherSetting"});
  else
    TellSettingsNotSaved();
}

}  // namespace

CEditOtherSettingPage::CEditOtherSettingPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  m_deleteLine = new wxCheckBox(this, IDC_DELETE_LINE, U8("排版时，去掉空白行"));
  m_autoSet = new wxCheckBox(this, IDC_AUTO_SET, U8("是否开启排版时，智能优化排版格式"));
  DuLayout layout(this);
  AddCaptionRow(layout, this, U8("排版设置"), 0);
  layout.Row(12);
  layout.Put(m_deleteLine, 14);
  layout.Row(12);
  layout.Put(m_autoSet, 14);
  FinishPage(layout, this);
  m_deleteLine->SetValue(g_formatRemoveBlankLines);
  m_autoSet->SetValue(g_formatSmartLayout);
  m_deleteLine->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnRemoveBlankLinesToggled(); });
  m_autoSet->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSmartFormatToggled(); });
}

void CEditOtherSettingPage::OnRemoveBlankLinesToggled() {
  StoreSwitch(g_formatRemoveBlankLines, m_deleteLine->GetValue(), "deleteLine");
}

void CEditOtherSettingPage::OnSmartFormatToggled() {
  StoreSwitch(g_formatSmartLayout, m_autoSet->GetValue(), "autoSet");
}
