// The new-project dialog "创建项目": project type, keyword language, name,
// location, template and, for Android, the package name.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <functional>

#include "base/globals.h"

class wxChoice;
class wxListCtrl;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CDiaNewProj : public wxDialog {
 public:
  enum ControlId {
    IDC_LOCATION = 1000,
    IDC_NAME = 1001,
    IDC_CHINESE = 1002,
    IDC_ENGLISH = 1003,
    IDC_PACKAGE = 1004,
    IDC_TYPES = 1086,
    IDC_BROWSE = 1111,
    IDC_TEMPLATES = 1124,
    IDC_PACKAGE_LABEL = 1195,
    IDC_PACKAGE_NOTE = 1196,
  };

  explicit CDiaNewProj(wxWindow* parent);

  // The new project's file once OK has made it; "" before.
  const wxString& createdProjectFile() const { return m_createdProjectFile; }

  // Handlers (also driven directly by tests).
  void OnTypeChanged(int index);
  void OnBrowseLocation();
  void OnTemplateChanged();
  void OnOK();

  void FillWindowsTemplates();
  void FillAndroidTemplates();
  bool CreateWindowsProject();
  bool CreateAndroidProject();
  bool CreateFromWindowsTemplate();
  bool CreateFromAndroidTemplate();

  wxArrayString windowsTemplates;
  wxArrayString androidTemplates;
  wxString projectName;
  wxString location;
  int language = 0;
  ProjectPlatform platform = ProjectPlatform::Windows;

  wxListCtrl* typeList = nullptr;
  wxChoice* templateCombo = nullptr;
  wxTextCtrl* nameEdit = nullptr;
  wxTextCtrl* locationEdit = nullptr;
  wxTextCtrl* packageEdit = nullptr;
  wxRadioButton* chineseRadio = nullptr;
  wxRadioButton* englishRadio = nullptr;
  wxStaticText* packageLabel = nullptr;
  wxStaticText* packageNote = nullptr;

 private:
  void TakeMembersFromControls();
  void ShowMembersInControls();
  void FillTemplates(const wxArrayString& entries);
  bool Create(bool fromTemplate);
  void EndWithOK();

  wxString m_createdProjectFile;
};

// Runs the dialog and returns its end code; tests install a runner that
// drives it instead of showing it modally. An empty function restores it.
using NewProjectDialogRunner = std::function<int(CDiaNewProj& dialog)>;
NewProjectDialogRunner SetNewProjectDialogRunner(NewProjectDialogRunner runner);
