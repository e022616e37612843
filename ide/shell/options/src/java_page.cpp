// The Java page: the program the Android build runs, typed, browsed for or
// found among the installed Java kits.
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/events.h"
#include "base/notifier.h"
#include "options/settingdlg.h"
#include "page_common.h"
#include "platform/choosers.h"
#include "platform/java_home.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"

CQKAndroidSettingPage::CQKAndroidSettingPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  m_edit = new wxTextCtrl(this, IDC_JAVA);
  m_browse = new wxButton(this, IDC_BROWSE, U8("手动设置"));
  m_detect = new wxButton(this, IDC_DETECT, U8("自动获取"));
  DuLayout layout(this);
  AddCaptionRow(layout, this, U8("生成APK的基本设置"), 0);
  layout.Row(14);
  layout.Put(new wxStaticText(this, wxID_ANY, U8("java.exe路径:")), 14, 50);
  layout.Put(m_edit, 66, 212, 12);
  layout.Row(14);
  layout.Put(m_browse, 66, 50, 14);
  layout.Put(m_detect, 120, 50, 14);
  FinishPage(layout, this);

  m_path = g_javaPath;
  m_edit->ChangeValue(m_path);
  m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_path = m_edit->GetValue(); });
  m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseJava(); });
  m_detect->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetectJava(); });
}

void CQKAndroidSettingPage::OnBrowseJava() {
  const wxString chosen = ChooseOpenFile(this, U8("打开"), wxString(), U8("Java程序 (java)|java"));
  if (!chosen.empty()) m_edit->SetValue(chosen);
}

void CQKAndroidSettingPage::OnDetectJava() {
  std::string home;
  if (!qk::DetectJavaHome(home)) {
    QkMessageBox(U8("自动获取jar路径失败，请手动设置。"));
    return;
  }
  // The program in the kit's bin folder, whether or not it is there.
  m_edit->SetValue(qk::FromUtf8(home) + "/bin/java");
}

bool CQKAndroidSettingPage::SaveJavaPath() {
  const bool ok = WriteMainSetting("APKSDK", "java", m_path);
  g_javaPath = m_path;
  if (ok) qk::Publish(qk::events::SettingsChanged{"APKSDK"});
  return ok;
}
