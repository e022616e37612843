#include "platform/choosers.h"

#include <mutex>

#include "platform/native_dialogs.h"

namespace {
std::mutex g_mutex;
FolderChooser g_folderChooser;
OpenFileChooser g_openFileChooser;
OpenFilesChooser g_openFilesChooser;
SaveFileChooser g_saveFileChooser;
ColourChooser g_colourChooser;

template <typename F>
F Current(const F& slot) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return slot;
}

template <typename F>
F Replace(F& slot, F chooser) {
  std::lock_guard<std::mutex> lock(g_mutex);
  F old = std::move(slot);
  slot = std::move(chooser);
  return old;
}
}  // namespace

wxString ChooseFolder(wxWindow* parent, const wxString& title) {
  if (FolderChooser chooser = Current(g_folderChooser)) return chooser(parent, title);
  INativeDialogs* native = GetNativeDialogs();
  return native ? native->ChooseFolder(parent, title) : wxString();
}

wxString ChooseOpenFile(wxWindow* parent, const wxString& title, const wxString& defaultFile,
                        const wxString& wildcard) {
  if (OpenFileChooser chooser = Current(g_openFileChooser)) return chooser(parent, title, defaultFile, wildcard);
  INativeDialogs* native = GetNativeDialogs();
  return native ? native->ChooseOpenFile(parent, title, defaultFile, wildcard) : wxString();
}

bool ChooseColour(wxWindow* parent, uint32_t initial, uint32_t& chosen) {
  if (ColourChooser chooser = Current(g_colourChooser)) return chooser(parent, initial, chosen);
  INativeDialogs* native = GetNativeDialogs();
  return native && native->ChooseColour(parent, initial, chosen);
}

std::vector<wxString> ChooseOpenFiles(wxWindow* parent, const wxString& title) {
  if (OpenFilesChooser chooser = Current(g_openFilesChooser)) return chooser(parent, title);
  INativeDialogs* native = GetNativeDialogs();
  return native ? native->ChooseOpenFiles(parent, title) : std::vector<wxString>();
}

wxString QkSaveFileDialog(wxWindow* parent, const wxString& defaultName, const wxString& defaultExt,
                          const wxString& wildcard, const wxString& title) {
  if (SaveFileChooser chooser = Current(g_saveFileChooser)) return chooser(parent, defaultName, defaultExt, wildcard);
  INativeDialogs* native = GetNativeDialogs();
  return native ? native->ChooseSaveFile(parent, defaultName, defaultExt, wildcard, title) : wxString();
}

FolderChooser SetFolderChooser(FolderChooser chooser) { return Replace(g_folderChooser, std::move(chooser)); }
OpenFileChooser SetOpenFileChooser(OpenFileChooser chooser) { return Replace(g_openFileChooser, std::move(chooser)); }
OpenFilesChooser SetOpenFilesChooser(OpenFilesChooser chooser) {
  return Replace(g_openFilesChooser, std::move(chooser));
}
SaveFileChooser SetSaveFileHandler(SaveFileChooser chooser) { return Replace(g_saveFileChooser, std::move(chooser)); }
ColourChooser SetColourChooser(ColourChooser chooser) { return Replace(g_colourChooser, std::move(chooser)); }
