#include "project/newproj_dialog.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/paths.h"
#include "platform/choosers.h"
#include "project/frame_service.h"
#include "project/project_create.h"
#include "project/project_load.h"
#include "base/globals.h"
#include "base/settings.h"

namespace {


NewProjectDialogRunner g_runner;

// The three 48×48 pictures of the type list: a desktop window, a phone and a
// cloud (the last is not offered as a type).
wxBitmap TypePicture(int kind) {
  wxBitmap bmp(48, 48, 32);
  wxMemoryDC dc(bmp);
  dc.SetBackground(wxBrush(wxColour(221, 232, 245)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(40, 60, 90), 2));
  if (kind == 0) {
    dc.SetBrush(wxBrush(wxColour(255, 255, 255)));
    dc.DrawRectangle(4, 8, 40, 32);
    dc.SetBrush(wxBrush(wxColour(40, 110, 200)));
    dc.DrawRectangle(4, 8, 40, 8);
  } else if (kind == 1) {
    dc.SetBrush(wxBrush(wxColour(120, 190, 60)));
    dc.DrawRoundedRectangle(13, 3, 22, 42, 4);
    dc.SetBrush(wxBrush(wxColour(255, 255, 255)));
    dc.DrawRectangle(16, 8, 16, 28);
  } else {
    dc.SetBrush(wxBrush(wxColour(150, 190, 235)));
    dc.DrawEllipse(6, 18, 20, 18);
    dc.DrawEllipse(16, 10, 24, 24);
    dc.DrawEllipse(26, 20, 16, 16);
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

}  // namespace

CDiaNewProj::CDiaNewProj(wxWindow* parent)
    : wxDialog(parent, 418, qk::FromUtf8("创建项目"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  SetBackgroundColour(wxColour(221, 232, 245));

  auto* images = new wxImageList(48, 48, true, 3);
  for (int kind = 0; kind < 3; ++kind) images->Add(TypePicture(kind));
  typeList = new wxListCtrl(this, IDC_TYPES, wxDefaultPosition, wxSize(420, 96),
                            wxLC_ICON | wxLC_SINGLE_SEL | wxLC_AUTOARRANGE);
  typeList->AssignImageList(images, wxIMAGE_LIST_NORMAL);
  typeList->InsertItem(0, "Windows", 0);
  typeList->InsertItem(1, "Android", 1);

  nameEdit = new wxTextCtrl(this, IDC_NAME);
  nameEdit->SetMaxLength(31);
  locationEdit = new wxTextCtrl(this, IDC_LOCATION);
  auto* browse = new wxButton(this, IDC_BROWSE, qk::FromUtf8("浏览"));
  chineseRadio = new wxRadioButton(this, IDC_CHINESE, qk::FromUtf8("中文"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  englishRadio = new wxRadioButton(this, IDC_ENGLISH, "English");
  templateCombo = new wxChoice(this, IDC_TEMPLATES);
  packageLabel = new wxStaticText(this, IDC_PACKAGE_LABEL, qk::FromUtf8("APK包名:"));
  packageEdit = new wxTextCtrl(this, IDC_PACKAGE, g_apkPackagePrefix);
  packageNote = new wxStaticText(this, IDC_PACKAGE_NOTE,
                                 qk::FromUtf8("注意：包名只允许小写字母,且必须包含一个或二个点,例如:aa.bb或aa.bb.cc"));

  auto* grid = new wxFlexGridSizer(3, wxSize(8, 8));
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, qk::FromUtf8("名称:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(nameEdit, 1, wxEXPAND);
  grid->AddSpacer(0);
  grid->Add(new wxStaticText(this, wxID_ANY, qk::FromUtf8("位置:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(locationEdit, 1, wxEXPAND);
  grid->Add(browse);
  grid->AddSpacer(0);
  auto* radios = new wxBoxSizer(wxHORIZONTAL);
  radios->Add(chineseRadio, 0, wxRIGHT, 16);
  radios->Add(englishRadio);
  grid->Add(radios);
  grid->AddSpacer(0);
  grid->Add(new wxStaticText(this, wxID_ANY, qk::FromUtf8("模版:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(templateCombo, 1, wxEXPAND);
  grid->AddSpacer(0);
  grid->Add(packageLabel, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(packageEdit, 1, wxEXPAND);
  grid->AddSpacer(0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(typeList, 0, wxEXPAND | wxALL, 10);
  top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(packageNote, 0, wxALL, 10);
  auto* buttons = new wxStdDialogButtonSizer;
  buttons->AddButton(new wxButton(this, wxID_OK, qk::FromUtf8("确定")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, qk::FromUtf8("取消")));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  // The members' first values, then the template lists.
  projectName = qk::FromUtf8("<输入名称>");
  location = ReadMainSetting(qk::FromUtf8("配置"), qk::FromUtf8("项目新建位置"));
  language = 0;
  platform = ProjectPlatform::Windows;
  windowsTemplates.Add(qk::FromUtf8(kEmptyTemplateEntry));
  ListTemplates(TemplateFolder(ProjectPlatform::Windows), windowsTemplates);
  androidTemplates.Add(qk::FromUtf8(kEmptyTemplateEntry));
  ListTemplates(TemplateFolder(ProjectPlatform::Android), androidTemplates);
  ShowMembersInControls();
  typeList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  OnTypeChanged(0);

  typeList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { OnTypeChanged(static_cast<int>(e.GetIndex())); });
  typeList->Bind(wxEVT_LIST_ITEM_DESELECTED,
                 [this](wxListEvent& e) { OnTypeChanged(static_cast<int>(e.GetIndex())); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseLocation(); }, IDC_BROWSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTemplateChanged(); }, IDC_TEMPLATES);
  CentreOnParent();
}

void CDiaNewProj::TakeMembersFromControls() {
  projectName = nameEdit->GetValue();
  location = locationEdit->GetValue();
  language = englishRadio->GetValue() ? 1 : 0;
}

void CDiaNewProj::ShowMembersInControls() {
  nameEdit->ChangeValue(projectName);
  locationEdit->ChangeValue(location);
  (language == 1 ? englishRadio : chineseRadio)->SetValue(true);
}

void CDiaNewProj::FillTemplates(const wxArrayString& entries) {
  templateCombo->Clear();
  for (const wxString& e : entries) templateCombo->Append(e.BeforeFirst('|'));
  if (!entries.empty()) templateCombo->SetSelection(0);
}

void CDiaNewProj::FillWindowsTemplates() { FillTemplates(windowsTemplates); }

void CDiaNewProj::FillAndroidTemplates() { FillTemplates(androidTemplates); }

void CDiaNewProj::OnTypeChanged(int index) {
  if (index != 0 && index != 1) return;
  const bool android = index == 1;
  platform = android ? ProjectPlatform::Android : ProjectPlatform::Windows;
  chineseRadio->Enable(!android);
  englishRadio->Enable(!android);
  packageEdit->Show(android);
  packageLabel->Show(android);
  packageNote->Show(android);
  if (android)
    FillAndroidTemplates();
  else
    FillWindowsTemplates();
  // The package row and its note come and go with the type: the dialog takes
  // the size of what it shows, so nothing is pushed under the buttons or cut off.
  GetSizer()->SetSizeHints(this);
  Layout();
}

void CDiaNewProj::OnBrowseLocation() {
  TakeMembersFromControls();
  const wxString folder = ChooseFolder(this, qk::FromUtf8("请选择项目保存目录："));
  if (folder.empty()) return;
  location = folder;
  ShowMembersInControls();
  // The folder the author chose is remembered for the next project; a write
  // that fails is told.
  if (!WriteMainSetting(qk::FromUtf8("配置"), qk::FromUtf8("项目新建位置"), folder)) TellSettingsNotSaved();
}

void CDiaNewProj::OnTemplateChanged() {
  const int sel = templateCombo->GetSelection();
  if (platform != ProjectPlatform::Android || sel < 1 || static_cast<size_t>(sel) >= androidTemplates.size()) return;
  wxString name;
  packageEdit->ChangeValue(TemplatePackageName(androidTemplates[static_cast<size_t>(sel)], name) ? name
                                                                                                 : g_apkPackagePrefix);
}

void CDiaNewProj::OnOK() {
  TakeMembersFromControls();
  // The checks come before anything is closed or changed: a refusal leaves
  // the open project and its documents as they were.
  if (!CheckNewProjectName(location, projectName)) return;
  if (!SaveAllDocuments()) return;
  ProjectFrame().CloseDocuments(g_closeStartPageAfterLoad);
  const bool fromTemplate = templateCombo->GetSelection() >= 1;
  if (platform == ProjectPlatform::Android)
    fromTemplate ? CreateFromAndroidTemplate() : CreateAndroidProject();
  else
    fromTemplate ? CreateFromWindowsTemplate() : CreateWindowsProject();
}

bool CDiaNewProj::Create(bool fromTemplate) {
  NewProjectRequest request;
  request.platform = platform;
  request.language = language;
  request.name = projectName;
  request.location = location;
  request.packageName = packageEdit->GetValue();
  if (fromTemplate) {
    const wxArrayString& entries = platform == ProjectPlatform::Android ? androidTemplates : windowsTemplates;
    const int sel = templateCombo->GetSelection();
    request.templateEntry = sel >= 0 && static_cast<size_t>(sel) < entries.size() ? entries[static_cast<size_t>(sel)]
                                                                                     : wxString();
  }
  wxString file;
  const bool made = fromTemplate ? CreateFromTemplate(request, file) : CreateEmptyProject(request, file);
  if (!made) return false;
  m_createdProjectFile = file;
  EndWithOK();
  return true;
}

bool CDiaNewProj::CreateWindowsProject() { return Create(false); }
bool CDiaNewProj::CreateAndroidProject() { return Create(false); }
bool CDiaNewProj::CreateFromWindowsTemplate() { return Create(true); }
bool CDiaNewProj::CreateFromAndroidTemplate() { return Create(true); }

void CDiaNewProj::EndWithOK() {
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    SetReturnCode(wxID_OK);
    Hide();
  }
}

NewProjectDialogRunner SetNewProjectDialogRunner(NewProjectDialogRunner runner) {
  NewProjectDialogRunner old = std::move(g_runner);
  g_runner = std::move(runner);
  return old;
}

bool NewProjectCommand(wxWindow* parent) {
  CDiaNewProj dialog(parent);
  const int result = g_runner ? g_runner(dialog) : dialog.ShowModal();
  if (result != wxID_OK || dialog.createdProjectFile().empty()) return false;
  if (!LoadProject(dialog.createdProjectFile())) return false;
  // The title names the new project, as after opening one.
  ProjectFrame().UpdateMainTitle(wxString());
  return true;
}
