#include "options/settingdlg.h"

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "editor/codedoc.h"
#include "frame/docregistry.h"
#include "frame/editorview.h"
#include "page_common.h"

void AddCaptionRow(DuLayout& layout, wxWindow* page, const wxString& caption, int gapDu) {
  layout.Row(10, gapDu);
  auto* text = new wxStaticText(page, wxID_ANY, caption);
  layout.Put(text, 7);
  // Hyphens from after the caption to the right margin.
  const int from = layout.Px(7, 0).x + text->GetBestSize().x + layout.Px(4, 0).x;
  const int to = layout.Px(kPageWidthDu - 7, 0).x;
  const int dash = std::max(1, page->GetTextExtent("-").x);
  auto* line = new wxStaticText(page, wxID_ANY, wxString('-', std::max(3, (to - from) / dash)));
  layout.Put(line, 0);
  layout.EndRow();
}

void FinishPage(DuLayout& layout, wxWindow* page) {
  layout.EndRow();
  const wxSize size = layout.Needed(wxSize(kPageWidthDu, kPageHeightDu));
  page->SetMinSize(size);
  page->SetSize(size);
}

void ApplyOptionsToOpenViews(const OptionsOkDecision& d) {
  CDocRegistry* registry = DocRegistry();
  wxDocManager* manager = registry ? registry->docManager() : nullptr;
  if (!manager || (!d.storeEditor && !d.storeForeColours && !d.storeBackColours)) return;
  const EDITOR_SETTINGS& s = d.editor;
  // One walk over the open documents, without copies of the lists.
  for (wxObject* object : manager->GetDocuments()) {
    auto* doc = static_cast<wxDocument*>(object);
    const wxDocTemplate* tmpl = doc->GetDocumentTemplate();
    const bool code = tmpl && tmpl == registry->m_codeTemplate;
    if (!code && !(tmpl && tmpl == registry->m_xmlTemplate)) continue;
    for (wxObject* v : doc->GetViews()) {
      auto* view = static_cast<wxView*>(v);
      auto* codeView = code ? dynamic_cast<CQKView*>(view) : nullptr;
      if (!codeView) {
        // An XML view (or another editing view) takes the font only.
        if (d.storeEditor)
          if (auto* editor = dynamic_cast<IEditorView*>(view))
            editor->ApplyEditorFont(s.fontFace, s.fontSize, s.bold, s.tabWidth);
        continue;
      }
      if (d.storeEditor) codeView->ApplyEditorFont(s.fontFace, s.fontSize, s.bold, s.tabWidth);
      // Colours reach the code views only; the XML view keeps its own.
      if (d.storeForeColours) codeView->ApplyForeColours();
      if (d.storeBackColours) {
        codeView->ApplyBackColours();
        // The line numbers' colour is set with the margin.
        codeView->UpdateLineNumberMargin();
      }
    }
  }
}

CQKSettingDlg::CQKSettingDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, U8("选项窗口"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  m_tab = new wxNotebook(this, IDC_TAB);
  m_editorPage = new CEditorSettingPage(m_tab);
  m_colourPage = new CEditColorSettingPage(m_tab);
  m_backPage = new CEditorBackColorSettingPage(m_tab);
  m_javaPage = new CQKAndroidSettingPage(m_tab);
  m_otherPage = new CEditOtherSettingPage(m_tab);
  m_tab->AddPage(m_editorPage, U8("编辑器综合设置"), true);
  m_tab->AddPage(m_colourPage, U8("源码颜色设置"));
  m_tab->AddPage(m_backPage, U8("编辑器背景色设置"));
  m_tab->AddPage(m_javaPage, U8("生成APK环境设置"));
  m_tab->AddPage(m_otherPage, U8("其他设置"));

  auto* ok = new wxButton(this, wxID_OK, U8("确定"));
  auto* cancel = new wxButton(this, wxID_CANCEL, U8("取消"));
  ok->SetDefault();
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkClicked(); });

  // The notebook at 7,7 and the buttons below it, right-aligned, as the
  // dialog's units place them; the notebook takes the pages' size.
  const wxPoint margin = ConvertDialogToPixels(wxPoint(7, 7));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxRIGHT, ConvertDialogToPixels(wxPoint(4, 0)).x);
  buttons->Add(cancel);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_tab, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin.x);
  top->Add(buttons, 0, wxEXPAND | wxALL, margin.x);
  SetSizer(top);
  const wxSize du = ConvertDialogToPixels(wxSize(317, 211));
  const wxSize fit = top->ComputeFittingClientSize(this);
  SetClientSize(std::max(du.x, fit.x), std::max(du.y, fit.y));
  Layout();
  CentreOnScreen();
}

OptionsPageValues CQKSettingDlg::PageValues() const {
  OptionsPageValues v;
  v.editor = m_editorPage->Values();
  v.remembered = m_editorPage->remembered();
  v.foreColours = m_colourPage->pageColours();
  v.backColours = m_backPage->pageColours();
  v.javaPath = m_javaPage->javaPath();
  return v;
}

void CQKSettingDlg::OnOkClicked() {
  const OptionsOkDecision d = DecideOptionsOk(PageValues(), CurrentOptionsGlobals());
  // SaveEditorSettings tells its own failure; the other writes are told
  // once together, and not again after it.
  bool told = false;
  bool saved = true;
  if (d.storeEditor) told = !SaveEditorSettings(d.editor);
  if (d.storeForeColours) saved = m_colourPage->SaveColours() && saved;
  if (d.storeBackColours) saved = m_backPage->SaveColours() && saved;
  saved = m_javaPage->SaveJavaPath() && saved;
  if (!saved && !told) TellSettingsNotSaved();
  ApplyOptionsToOpenViews(d);
  EndModal(wxID_OK);
}

void RunOptionsDialog() {
  CQKSettingDlg dlg;
  dlg.ShowModal();
}
