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
#include "page_parts.h"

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

namespace {

// The documents of one template, in the manager's order.
std::vector<wxDocument*> DocumentsOf(wxDocTemplate* tmpl) {
  std::vector<wxDocument*> docs;
  wxDocManager* manager = tmpl ? tmpl->GetDocumentManager() : nullptr;
  if (!manager) return docs;
  for (wxDocument* doc : manager->GetDocumentsVector())
    if (doc->GetDocumentTemplate() == tmpl) docs.push_back(doc);
  return docs;
}

}  // namespace

void ApplyOptionsToOpenViews(const OptionsOkDecision& d) {
  CDocRegistry* registry = DocRegistry();
  if (!registry) return;
  if (d.storeEditor) {
    const EDITOR_SETTINGS& s = d.editor;
    for (wxDocTemplate* tmpl : {registry->m_codeTemplate, registry->m_xmlTemplate})
      for (wxDocument* doc : DocumentsOf(tmpl))
        for (wxView* view : doc->GetViewsVector())
          if (auto* editor = dynamic_cast<IEditorView*>(view))
            editor->ApplyEditorFont(s.fontFace, s.fontSize, s.bold, s.tabWidth);
  }
  if (!d.storeForeColours && !d.storeBackColours) return;
  // Colours reach the code views only; the XML view keeps its own.
  for (wxDocument* doc : DocumentsOf(registry->m_codeTemplate))
    for (wxView* view : doc->GetViewsVector()) {
      auto* code = dynamic_cast<CQKView*>(view);
      if (!code) continue;
      if (d.storeForeColours) code->ApplyForeColours();
      if (d.storeBackColours) {
        code->ApplyBackColours();
        // The line numbers' colour is set with the margin.
        code->UpdateLineNumberMargin();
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
