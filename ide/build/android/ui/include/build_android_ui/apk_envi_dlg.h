// The dialogs of the Android build: CMyApkEnviDlg, which tells that the
// package build's environment is missing or broken and links a help page,
// and the environment host that shows it (and stores a Java program found)
// on the UI thread for the build's worker.
#pragma once

#include <wx/dialog.h>

#include "build_android/android_package.h"

class wxStaticText;
class wxGenericHyperlinkCtrl;

// Control ids of the dialog.
enum { IDC_APKENVI_TEXT = 1197, IDC_APKENVI_LINK = 1199 };

class CMyApkEnviDlg : public wxDialog {
 public:
  // The general message and the general help page.
  explicit CMyApkEnviDlg(wxWindow* parent);
  void SetText(const wxString& text) { m_text = text; }
  void SetUrl(const wxString& url) { m_url = url; }
  // Fills the controls (as the dialog's start does); ShowModal calls it.
  void InitControls();
  int ShowModal() override;

  const wxString& url() const { return m_url; }
  const wxString& text() const { return m_text; }
  wxStaticText* textControl() const { return m_textCtrl; }
  wxGenericHyperlinkCtrl* linkControl() const { return m_link; }

 private:
  wxString m_url;
  wxString m_text;
  wxStaticText* m_textCtrl = nullptr;
  wxGenericHyperlinkCtrl* m_link = nullptr;
};

// The help page of a dialog kind: [APKSDK] helpbuild, helpjdk or helpenv,
// else the install folder's help/apk_build.html, apk_jdk.html or apk_env.html.
wxString ApkHelpAddress(qk::android::ApkDialog kind);
// Opens a help address: an http or https address in the browser, one of the
// three help pages of the install folder with the desktop; nothing else.
// True when it was handed on.
bool OpenApkHelp(const wxString& address);

// The environment host of the build's worker: the dialog, owned by the main
// frame, shown on the UI thread while the worker waits; a Java program found
// goes into g_javaPath and [APKSDK] java.
qk::android::IApkEnvironmentHost& FrameApkEnvironmentHost();
