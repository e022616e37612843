#include "editor/find_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <deque>

#include "base/globals.h"
#include "editor/find_in_files.h"
#include "editor/find_view.h"
#include "frame/docregistry.h"
#include "frame/editorview.h"
#include "frame/mainframe.h"

namespace {

CDiaQViewFind* g_findDialog = nullptr;

// An open code or XML view of the document registry.
class RegistryFindView : public IFindView {
 public:
  RegistryFindView(wxView* view, IFindableView* findable, IEditorView* editor, bool xml)
      : m_view(view), m_findable(findable), m_editor(editor), m_xml(xml) {}
  ITextModel& text() override { return m_findable->text(); }
  wxString path() const override { return m_editor->GetEditorPath(); }
  bool isXml() const override { return m_xml; }
  void GoToLine(int line) override { m_editor->GoToLine(line); }
  wxView* view() const { return m_view; }

 private:
  wxView* m_view;
  IFindableView* m_findable;
  IEditorView* m_editor;
  bool m_xml;
};

// The running program: the frame's active child window, the registry's code
// and XML templates, the current project and the frame's list of hits.
class FrameFindEnvironment : public IFindEnvironment {
 public:
  explicit FrameFindEnvironment(wxWindow* frame) : m_frame(dynamic_cast<CMainFrame*>(frame)) {}

  void BeginCommand() override { m_views.clear(); }
  bool HasDocumentWindow() override { return m_frame && m_frame->GetActiveChild(); }
  IFindView* ActiveView() override {
    if (!m_frame) return nullptr;
    auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(m_frame->GetActiveChild());
    return child ? Wrap(child->GetView()) : nullptr;
  }
  std::vector<IFindView*> OpenViews() override {
    std::vector<IFindView*> out;
    CDocRegistry* registry = DocRegistry();
    if (!registry || !registry->m_docManager) return out;
    for (wxDocTemplate* tmpl : {registry->m_codeTemplate, registry->m_xmlTemplate}) {
      if (!tmpl) continue;
      for (wxDocument* doc : registry->m_docManager->GetDocumentsVector()) {
        if (doc->GetDocumentTemplate() != tmpl) continue;
        for (wxView* view : doc->GetViewsVector())
          if (IFindView* found = Wrap(view)) out.push_back(found);
      }
    }
    return out;
  }
  IFindView* ShowCodeView(const wxString& path) override {
    CDocRegistry* registry = DocRegistry();
    return registry ? Wrap(registry->GetCodeView(path)) : nullptr;
  }
  IFindView* ShowXmlView(const wxString& path) override {
    CDocRegistry* registry = DocRegistry();
    return registry && registry->m_xmlTemplate ? Wrap(registry->GetXmlView(path)) : nullptr;
  }
  wxString ProjectSourceFolder() override { return CurrentProject.open ? CurrentProject.sourceFolder : wxString(); }
  ProjectPlatform Platform() override { return g_projectPlatform; }
  std::vector<FIND_RESULT>& Results() override { return m_frame ? m_frame->m_findResults : m_noFrameResults; }
  void FindInFiles() override {
    if (m_frame) ::FindInFiles(*m_frame);
  }
  void StopRowWriter() override { StopFindInFiles(); }

 private:
  // The view as the commands see it, when it is a code or XML view.
  IFindView* Wrap(wxView* view) {
    CDocRegistry* registry = DocRegistry();
    if (!view || !registry || !view->GetDocument()) return nullptr;
    wxDocTemplate* tmpl = view->GetDocument()->GetDocumentTemplate();
    const bool code = tmpl && tmpl == registry->m_codeTemplate;
    const bool xml = tmpl && tmpl == registry->m_xmlTemplate;
    auto* findable = dynamic_cast<IFindableView*>(view);
    auto* editor = dynamic_cast<IEditorView*>(view);
    if (!(code || xml) || !findable || !editor) return nullptr;
    for (RegistryFindView& known : m_views)
      if (known.view() == view) return &known;
    m_views.emplace_back(view, findable, editor, xml);
    return &m_views.back();
  }

  CMainFrame* m_frame;
  std::deque<RegistryFindView> m_views;
  std::vector<FIND_RESULT> m_noFrameResults;
};

}  // namespace

// ---------------------------------------------------------------------------
// The dialog

CDiaQViewFind::CDiaQViewFind(wxWindow* parent, IFindEnvironment* env, IFindSettings* settings)
    : wxDialog(parent, wxID_ANY, "查找/替换", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  if (!env) {
    m_ownEnv = std::make_unique<FrameFindEnvironment>(parent);
    env = m_ownEnv.get();
  }
  if (!settings) {
    m_ownSettings = std::make_unique<MainSettingsFindStore>();
    settings = m_ownSettings.get();
  }
  m_commands = std::make_unique<CFindReplaceCommands>(*env, *settings);
  CreateControls();
  // The three scopes, the first chosen, and the histories.
  m_commands->LoadHistory();
  FillHistoryLists(false);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindNext(); }, IDC_FIND_NEXT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReplace(); }, IDC_REPLACE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReplaceAll(); }, IDC_REPLACE_ALL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindAll(); }, IDC_FIND_ALL);
  // Exit, Escape and the close box only hide the dialog.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Show(false); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (event.CanVeto()) {
      event.Veto();
      Show(false);
    } else {
      event.Skip();
    }
  });
}

CDiaQViewFind::~CDiaQViewFind() {
  if (g_findDialog == this) g_findDialog = nullptr;
}

void CDiaQViewFind::CreateControls() {
  // The layout in dialog units of the dialog's own font. Where this
  // toolkit's push buttons need more height than 14 units give, every
  // vertical measure grows by the same factor, so nothing overlaps. Sizes
  // run from edge to edge, so controls that meet in units meet in pixels.
  const wxSize probe = wxButton(this, wxID_ANY, "x").GetBestSize();
  const double unitX = ConvertDialogToPixels(wxSize(400, 0)).x / 400.0;
  const double unitY = std::max(ConvertDialogToPixels(wxSize(0, 800)).y / 800.0, probe.y / 14.0);
  auto px = [unitX](int x) { return static_cast<int>(x * unitX + 0.5); };
  auto py = [unitY](int y) { return static_cast<int>(y * unitY + 0.5); };
  auto at = [&](int x, int y) { return wxPoint(px(x), py(y)); };
  auto size = [&](int x, int y, int w, int h) { return wxSize(px(x + w) - px(x), py(y + h) - py(y)); };
  auto button = [&](int id, const char* text, int y) {
    return new wxButton(this, id, wxString::FromUTF8(text), at(217, y), size(217, y, 66, 14));
  };
  wxButton* findNext = button(IDC_FIND_NEXT, "查找下一个", 7);
  button(IDC_FIND_ALL, "查找全部", 21);
  button(IDC_REPLACE, "替换", 35);
  button(IDC_REPLACE_ALL, "全部替换", 49);
  button(wxID_CANCEL, "退出", 63);
  findNext->SetDefault();
  SetEscapeId(wxID_CANCEL);

  new wxStaticText(this, wxID_ANY, "查找内容:", at(7, 7), size(7, 7, 41, 11));
  // A combo box's height is its edit field's; its list drops below it.
  m_findCombo = new wxComboBox(this, IDC_FIND_TEXT, wxString(), at(7, 20), wxSize(size(7, 20, 210, 0).x, -1), 0, nullptr,
                               wxCB_DROPDOWN);
  new wxStaticText(this, wxID_ANY, "替换为:", at(7, 41), size(7, 41, 41, 11));
  m_replaceCombo = new wxComboBox(this, IDC_REPLACE_TEXT, wxString(), at(7, 54), wxSize(size(7, 54, 210, 0).x, -1), 0,
                                  nullptr, wxCB_DROPDOWN);
  new wxStaticBox(this, wxID_ANY, "查找选项", at(7, 74), size(7, 74, 276, 44));
  m_matchCaseBox = new wxCheckBox(this, IDC_MATCH_CASE, "大小写匹配", at(14, 87), size(14, 87, 65, 10));
  m_wholeWordBox = new wxCheckBox(this, IDC_WHOLE_WORD, "全字匹配", at(14, 102), size(14, 102, 48, 10));
  new wxStaticText(this, wxID_ANY, "查找范围:", at(108, 88), size(108, 88, 37, 8));
  const wxString scopes[] = {"当前文档", "所有打开文档", "当前项目"};
  m_scopeCombo = new wxComboBox(this, IDC_SCOPE, scopes[0], at(146, 86), wxSize(size(146, 86, 70, 0).x, -1), 3, scopes,
                                wxCB_DROPDOWN | wxCB_READONLY);
  m_scopeCombo->SetSelection(0);
  SetClientSize(size(0, 0, 290, 125));
}

bool CDiaQViewFind::Show(bool show) {
  // As the window system tells a dialog that it is being shown or hidden.
  if (show != IsShown()) OnShowWindow();
  return wxDialog::Show(show);
}

void CDiaQViewFind::FillHistoryLists(bool listEmptyEntries) {
  auto fill = [listEmptyEntries](wxComboBox* box, const std::vector<wxString>& history, bool keepText) {
    const wxString text = box->GetValue();
    box->Clear();
    for (const wxString& entry : history)
      if (listEmptyEntries || !entry.empty()) box->Append(entry);
    box->ChangeValue(keepText ? text : wxString());
  };
  fill(m_findCombo, m_commands->findHistory(), listEmptyEntries);
  fill(m_replaceCombo, m_commands->replaceHistory(), listEmptyEntries);
}

void CDiaQViewFind::OnShowWindow() {
  // Reading the histories again empties both edit fields.
  wxString find = m_findText;
  const bool editing = m_commands->OnShowWindow(find);
  FillHistoryLists(false);
  if (!editing) return;
  m_findText = find;
  UpdateControls();
}

FindRequest CDiaQViewFind::UpdateData() {
  m_findText = m_findCombo->GetValue();
  m_replaceText = m_replaceCombo->GetValue();
  m_matchCase = m_matchCaseBox->GetValue();
  m_wholeWord = m_wholeWordBox->GetValue();
  FindRequest request;
  request.findText = m_findText;
  request.replaceText = m_replaceText;
  request.matchCase = m_matchCase;
  request.wholeWord = m_wholeWord;
  request.scope = std::max(0, m_scopeCombo->GetSelection());
  return request;
}

void CDiaQViewFind::UpdateControls() {
  m_findCombo->ChangeValue(m_findText);
  m_replaceCombo->ChangeValue(m_replaceText);
  m_matchCaseBox->SetValue(m_matchCase);
  m_wholeWordBox->SetValue(m_wholeWord);
}

void CDiaQViewFind::AfterCommand() {
  // A saved history is listed whole, the edit texts staying.
  if (m_commands->historySaved) FillHistoryLists(true);
  m_commands->historySaved = false;
}

void CDiaQViewFind::OnFindNext() {
  m_commands->FindNext(UpdateData());
  AfterCommand();
}

void CDiaQViewFind::OnReplace() {
  m_commands->Replace(UpdateData());
  AfterCommand();
}

void CDiaQViewFind::OnReplaceAll() {
  m_commands->ReplaceAll(UpdateData());
  AfterCommand();
}

void CDiaQViewFind::OnFindAll() {
  m_commands->FindAll(UpdateData());
  AfterCommand();
}

CDiaQViewFind& FindReplaceDialog(wxWindow* frame) {
  if (!g_findDialog || g_findDialog->GetParent() != frame) g_findDialog = new CDiaQViewFind(frame);
  return *g_findDialog;
}

CDiaQViewFind* ExistingFindReplaceDialog() { return g_findDialog; }

void ShowFindReplaceDialog() {
  if (!g_mainFrame) return;
  CDiaQViewFind& dialog = FindReplaceDialog(g_mainFrame);
  dialog.Show(true);
  dialog.CentreOnParent();
  dialog.Raise();
}
