#include "project/title.h"

#include "base/globals.h"

wxString BuildMainTitle(ProjectPlatform platform, const wxString& projectName, const wxString& version,
                        const wxString& deviceText, const wxString& current) {
  if (platform == ProjectPlatform::Windows || platform == ProjectPlatform::Cloud) {
    return projectName.empty() ? wxString::Format("QK%s", version)
                               : wxString::Format("%s-QK%s", projectName, version);
  }
  if (platform != ProjectPlatform::Android) return current;
  if (!deviceText.empty()) {
    return projectName.empty()
               ? wxString::Format(wxString::FromUTF8("QK(%s) - 已连接设备( %s )"), version, deviceText)
               : wxString::Format(wxString::FromUTF8("%s-QK(%s) - 已连接设备( %s )"), projectName, version,
                                  deviceText);
  }
  return projectName.empty() ? wxString::Format(wxString::FromUTF8("QK(%s) - 未连接设备"), version)
                             : wxString::Format(wxString::FromUTF8("%s-QK(%s) - 未连接设备"), projectName, version);
}

wxString CurrentMainTitle(const wxString& deviceText, const wxString& current) {
  return BuildMainTitle(g_projectPlatform, CurrentProject.name, g_ideVersion, deviceText, current);
}
