#include "build_android_ui/apk_envi_dlg.h"

#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/stattext.h>

#include "base/globals.h"
#include "base/settings.h"
#include "frame/desktop.h"
#include "frame/mainframe.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"

namespace {

struct HelpPage {
  const char* key;
  const char* file;
};

HelpPage PageOf(qk::android::ApkDialog kind) {
  switch (kind) {
    case qk::android::ApkDialog::Jdk: return {"helpjdk", "apk_jdk.html"};
    case qk::android::ApkDialog::Environment: return {"helpenv", "apk_env.html"};
    default: return {"helpbuild", "apk_build.html"};
  }
}

wxString LocalHelpPage(const char* file) { return g_ideFolder + "/help/" + file; }

}  // namespace

CMyApkEnviDlg::CMyApkEnviDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "QK提示"),
      m_url(ApkHelpAddress(qk::android::ApkDialog::General)),
      m_text(qk::FromUtf8(qk::android::kApkGeneralText)) {
  m_textCtrl = new wxStaticText(this, IDC_APKENVI_TEXT, wxString(), ConvertDialogToPixels(wxPoint(7, 7)),
                                ConvertDialogToPixels(wxSize(225, 45)), wxST_NO_AUTORESIZE);
  // The toolkit's own link button doubles the underscores of a path it shows.
  m_link = new wxGenericHyperlinkCtrl(this, IDC_APKENVI_LINK, " ", " ", ConvertDialogToPixels(wxPoint(7, 65)),
                               ConvertDialogToPixels(wxSize(225, 14)), wxHL_ALIGN_LEFT | wxNO_BORDER);
  SetClientSize(ConvertDialogToPixels(wxSize(239, 86)));
  // A click opens the page (ours, never the toolkit's own opening) and closes as OK.
  m_link->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) {
    OpenApkHelp(m_url);
    EndModal(wxID_OK);
  });
}

void CMyApkEnviDlg::InitControls() {
  m_textCtrl->SetLabel(m_text);
  m_textCtrl->Wrap(m_textCtrl->GetSize().GetWidth());  // long lines break at the control's width
  m_link->SetLabel(m_url);
  m_link->SetURL(m_url);
}

int CMyApkEnviDlg::ShowModal() {
  InitControls();
  return wxDialog::ShowModal();
}

wxString ApkHelpAddress(qk::android::ApkDialog kind) {
  const HelpPage page = PageOf(kind);
  const wxString setting = ReadMainSetting("APKSDK", page.key);
  return setting.empty() ? LocalHelpPage(page.file) : setting;
}

bool OpenApkHelp(const wxString& address) {
  if (address.StartsWith("http://") || address.StartsWith("https://")) return LaunchUrl(address);
  for (const char* file : {"apk_build.html", "apk_jdk.html", "apk_env.html"})
    if (address == LocalHelpPage(file)) return wxFileName::FileExists(address) && LaunchFile(address);
  return false;
}

namespace {

class FrameApkHost final : public qk::android::IApkEnvironmentHost {
 public:
  void ShowDialog(qk::android::ApkDialog kind) override {
    qk::RunOnUiThreadAndWait([kind] {
      CMyApkEnviDlg dlg(g_mainFrame);
      if (kind == qk::android::ApkDialog::Jdk) dlg.SetText(qk::FromUtf8(qk::android::kApkJdkText));
      if (kind == qk::android::ApkDialog::Environment) dlg.SetText(qk::FromUtf8(qk::android::kApkEnvironmentText));
      dlg.SetUrl(ApkHelpAddress(kind));
      dlg.ShowModal();
    });
  }
  void SaveJavaPath(const std::string& path) override {
    const wxString value = qk::FromUtf8(path);
    qk::RunOnUiThreadAndWait([value] {
      if (value.IsSameAs(g_javaPath, false)) return;
      g_javaPath = value;
      WriteMainSetting("APKSDK", "java", value);
    });
  }
};

}  // namespace

qk::android::IApkEnvironmentHost& FrameApkEnvironmentHost() {
  static FrameApkHost host;
  return host;
}
