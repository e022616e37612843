// The image and colour assistant's window: a fixed-size top-level window with
// its own task-bar entry, created hidden, shown on request and hidden (not
// destroyed) by its close box. It owns the tool bar column, the snapshot
// tabs and the pages, and hands pictures between them.
#pragma once

#include <wx/frame.h>

#include <cstdint>
#include <string>

namespace qk::image {
struct RgbPicture;
}
class CDictEditDlg;
class CEditImageDlg;
class CMyButtonCollection;
class CMyMFCTabCtrl;
class CMyPickColorDlg;
class CMyShowImageDlg;
class wxPanel;

class CMyImageAssistantDlg : public wxFrame {
 public:
  CMyImageAssistantDlg();
  // Shows the window on top of the others, keeping its position and size.
  void ShowOnTop();
  // The caption: for an Android project "图色助手 - 已连接设备" or
  // "图色助手 - 未连接设备", for any other "图色助手".
  void SetDeviceCaption(bool androidProject, bool connected);

  void AddSnapshotTab(const wxString& file);
  void AddCaptureTab(const wxString& file);
  // Writes the colour picker's range edit (1026).
  void SetPickerRange(const wxString& text);
  void ShowSnapshotPage();
  void ShowDictionaryPage();
  void ShowEditorPage();
  // Shows the dictionary page (its tool bar state too) with the file loaded.
  void SendToDictionary(const wxString& file);
  // Shows the editor page with its tools and the file loaded.
  void SendToEditor(const wxString& file);
  // One to nine phone snapshots into tabs (the tool bar's command).
  void TakePhoneSnapshots();
  // The tab control resets the counter when only the first tab is left.
  void RestartSnapshotCounter() { m_counter = 1; }
  wxString SnapshotTabLabel(int number) const;

  CMyButtonCollection* toolbar() const { return m_toolbar; }
  CMyMFCTabCtrl* tabs() const { return m_tabs; }
  CMyPickColorDlg* pickerPage() const { return m_picker; }
  CDictEditDlg* dictionaryPage() const { return m_dictionary; }
  CEditImageDlg* editorPage() const { return m_editor; }
  int counter() const { return m_counter; }
  // The page shown: 0 snapshot, 1 dictionary, 2 editor.
  int pageState() const { return m_page; }

  static constexpr int kWidthDlu = 630;
  static constexpr int kHeightDlu = 367;

 private:
  CMyShowImageDlg* NewView();
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnPaintLine(wxPaintEvent& event);

  CMyButtonCollection* m_toolbar = nullptr;
  CMyMFCTabCtrl* m_tabs = nullptr;
  CMyPickColorDlg* m_picker = nullptr;
  CDictEditDlg* m_dictionary = nullptr;
  CEditImageDlg* m_editor = nullptr;
  wxString m_prefix;
  int m_counter = 0;
  int m_page = 0;
};

// Created on first use by the application, destroyed by its shutdown.
extern CMyImageAssistantDlg* g_imageAssistantDlg;

// The colour (COLORREF) of pixel (x, y) of the active view's picture: 0
// without a picture, 0x1FFFFFF outside it.
uint32_t GetSnapshotPixel(int x, int y);

// The per-user folder of the assistant's work files ($XDG_CACHE_HOME/QK, made
// with mode 0700), and a file in it; empty when it cannot be made.
std::string AssistantWorkFolder();
std::string AssistantWorkFile(const std::string& name);
// "tempScreen.bmp" there.
std::string SnapshotFilePath();
// Writes the picture as a 24-bit BMP file `name` in that folder, for another
// page to take; its path, or empty when it could not be written.
std::string WriteAssistantPicture(const qk::image::RgbPicture& picture, const std::string& name);

// The arrow keys of the assistant move the pointer by one screen pixel;
// true when the key was one.
bool NudgePointerForKey(int keyCode);
