// The two colour pages: for every colour its text ("%06X" of the Windows
// value, so BBGGRR), a swatch that opens the colour chooser, and a preview
// that shows the colour as its text colour or as its background.
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/events.h"
#include "base/notifier.h"
#include "frame/colorstatic.h"
#include "options/settingdlg.h"
#include "page_common.h"
#include "platform/choosers.h"

namespace {

const char kQuotedSample[] = "\"QK字符串\"";

std::vector<COLOUR_ROW> ForeRows() {
  return {
      {"关键字颜色:", 1201, 1189, 1194, "function", true},
      {"数字颜色:", 1019, 1190, 1195, "0123456789", true},
      {"字符串颜色:", 1020, 1191, 1196, kQuotedSample, true},
      {"QKAPI颜色:", 1021, 1192, 1197, "mousemove", true},
      {"注释内容:", 1022, 1193, 1198, "// 注释内容", true},
      {"文本内容:", 1023, 1199, 1200, "文本内容 text", true},
  };
}

std::vector<COLOUR_ROW> BackRows() {
  return {
      {"编辑器背景颜色:", 1202, 1189, 1194, "QK", false},
      {"折叠展开列背景色:", 1203, 1190, 1195, "QK", false},
      {"展开线颜色:", 1204, 1191, 1196, "QK", true},
      {"行号、断点背景色:", 1205, 1192, 1197, "123456789", false},
      {"行号颜色:", 1206, 1193, 1198, "123456789", true},
      {"断点颜色:", 1207, 1199, 1200, "QK", true},
      {"当前输入行颜色:", 1208, 1201, 1209, "QK", false},
      {"选中文本背景色:", 1210, 1211, 1212, "QK", false},
      {"选中文本颜色:", 1213, 1214, 1215, "QK", true},
  };
}

}  // namespace

CColourSettingPage::CColourSettingPage(wxWindow* parent, std::vector<COLOUR_ROW> rows, const ColourKey* keys,
                                       const ColourRef* globals)
    : wxPanel(parent, wxID_ANY), m_rows(std::move(rows)), m_keys(keys) {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const COLOUR_ROW& r = m_rows[i];
    m_labels.push_back(new wxStaticText(this, wxID_ANY, U8(r.label)));
    m_edits.push_back(new wxTextCtrl(this, r.editId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY));
    auto* swatch = new wxPanel(this, r.swatchId, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    swatch->SetCursor(wxCursor(wxCURSOR_HAND));
    swatch->Bind(wxEVT_LEFT_UP, [this, i](wxMouseEvent&) { OnPickColour(i); });
    m_swatches.push_back(swatch);
    m_previewLabels.push_back(new wxStaticText(this, wxID_ANY, U8("预览:")));
    // The preview: a bordered frame around the coloured label.
    auto* frame = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    auto* preview = new CColorStatic(frame, r.previewId, U8(r.sample));
    preview->SetCentred(true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(preview, 1, wxEXPAND);
    frame->SetSizer(sizer);
    m_previews.push_back(preview);
    m_colours.push_back(globals[i]);
  }
  m_defaults = new wxButton(this, IDC_DEFAULTS, U8("恢复本页默认设置"));
  m_defaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRestoreDefaults(); });
  for (size_t i = 0; i < m_rows.size(); ++i) ShowColour(i, m_colours[i]);
}

void CColourSettingPage::LayoutRows(int topDu, wxWindow* below) {
  DuLayout layout(this, topDu);
  for (size_t i = 0; i < m_rows.size(); ++i) {
    layout.Row(14, i == 0 ? 0 : 2);
    layout.Put(m_labels[i], 7, 72);
    layout.Put(m_edits[i], 82, 44, 12);
    layout.Put(m_swatches[i], 130, 18, 14);
    layout.Put(m_previewLabels[i], 154, 22);
    layout.Put(m_previews[i]->GetParent(), 178, 100, 14);
  }
  if (below) {
    layout.Row(24, 6);
    layout.Put(below, 7, 180);
    layout.Put(m_defaults, 200, 80, 14);
  } else {
    layout.Row(14, 6);
    layout.Put(m_defaults, 200, 80, 14);
  }
  FinishPage(layout, this);
  for (CColorStatic* p : m_previews) p->GetParent()->Layout();
}

void CColourSettingPage::ShowColour(size_t row, ColourRef colour) {
  m_colours[row] = colour;
  m_swatches[row]->SetBackgroundColour(ColourFromRef(colour));
  m_swatches[row]->Refresh();
  if (m_rows[row].previewIsText)
    m_previews[row]->SetTextColor(colour);
  else
    m_previews[row]->SetColor(colour);
  m_edits[row]->ChangeValue(FormatColourText(colour));
}

void CColourSettingPage::OnPickColour(size_t row) {
  uint32_t chosen = 0;
  if (ChooseColour(this, 0, chosen)) ShowColour(row, chosen & 0x00FFFFFF);
}

void CColourSettingPage::OnRestoreDefaults() {
  for (size_t i = 0; i < m_rows.size(); ++i) m_edits[i]->ChangeValue(m_keys[i].defaultText);
  for (size_t i = 0; i < m_rows.size(); ++i) ShowColour(i, ParseColourText(m_edits[i]->GetValue()));
}

bool CColourSettingPage::SaveColoursTo(const char* section, ColourRef* globals) {
  bool ok = true;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    ok = WriteMainSetting(section, m_keys[i].key, FormatColourText(m_colours[i])) && ok;
    globals[i] = m_colours[i];
  }
  if (ok) qk::Publish(qk::events::SettingsChanged{section});
  return ok;
}

// ---------------------------------------------------------------------------

CEditColorSettingPage::CEditColorSettingPage(wxWindow* parent)
    : CColourSettingPage(parent, ForeRows(), kEditColourKeys.data(), g_editColours.data()) {
  // The hint keeps the label's first colours: dark red on the button face.
  m_hint = new CColorStatic(this, IDC_HINT,
                            U8("提示:\n单击颜色显示区域会弹出颜色对话框,以便修改颜色。\n颜色格式为：BBGGRR"));
  LayoutRows(7, m_hint);
}

bool CEditColorSettingPage::SaveColours() { return SaveColoursTo("EditColor", g_editColours.data()); }

CEditorBackColorSettingPage::CEditorBackColorSettingPage(wxWindow* parent)
    : CColourSettingPage(parent, BackRows(), kEditBkColourKeys.data(), g_editBkColours.data()) {
  LayoutRows(7, nullptr);
}

bool CEditorBackColorSettingPage::SaveColours() { return SaveColoursTo("EditBkColor", g_editBkColours.data()); }

