#include "project/choosers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

namespace {
FolderChooser g_folderChooser;
OpenFileChooser g_openFileChooser;
}  // namespace

wxString ChooseFolder(wxWindow* parent, const wxString& title) {
  if (g_folderChooser) return g_folderChooser(parent, title);
  wxDirDialog dlg(parent, title, wxEmptyString, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

wxString ChooseOpenFile(wxWindow* parent, const wxString& title, const wxString& defaultFile,
                        const wxString& wildcard) {
  if (g_openFileChooser) return g_openFileChooser(parent, title, defaultFile, wildcard);
  wxFileDialog dlg(parent, title, wxEmptyString, defaultFile, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

FolderChooser SetFolderChooser(FolderChooser chooser) {
  FolderChooser old = std::move(g_folderChooser);
  g_folderChooser = std::move(chooser);
  return old;
}

OpenFileChooser SetOpenFileChooser(OpenFileChooser chooser) {
  OpenFileChooser old = std::move(g_openFileChooser);
  g_openFileChooser = std::move(chooser);
  return old;
}
