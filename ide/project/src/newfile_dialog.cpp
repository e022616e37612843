#include "project/newfile_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/globals.h"
#include "base/paths.h"
#include "formfile/ui_file.h"
#include "formfile/window_table.h"
#include "frame/docregistry.h"
#include "platform/fileio.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "project/tree_model.h"
#include "qlib/qlib.h"

namespace {

wxString U(const char* utf8) { return qk::FromUtf8(utf8); }

const char kBom[] = "\xEF\xBB\xBF";

TreeDialogRunner g_dialogRunner;

// A label and an edit in one row, sized from dialog units.
wxTextCtrl* AddRow(wxDialog* dlg, wxSizer* rows, int id, const char* label, long style = 0) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(dlg, wxID_ANY, U(label), wxDefaultPosition, dlg->ConvertDialogToPixels(wxSize(40, 8))),
           0, wxALIGN_CENTER_VERTICAL | wxRIGHT, dlg->ConvertDialogToPixels(wxSize(4, 0)).x);
  auto* edit = new wxTextCtrl(dlg, id, wxString(), wxDefaultPosition, dlg->ConvertDialogToPixels(wxSize(160, 14)), style);
  row->Add(edit, 1, wxEXPAND);
  rows->Add(row, 0, wxEXPAND | wxALL, dlg->ConvertDialogToPixels(wxSize(7, 0)).x);
  return edit;
}

void FinishLayout(wxDialog* dlg, wxSizer* rows) {
  wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(dlg, wxID_OK, U("确定"));
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(dlg, wxID_CANCEL, U("取消")));
  buttons->Realize();
  ok->SetDefault();
  rows->Add(buttons, 0, wxEXPAND | wxALL, dlg->ConvertDialogToPixels(wxSize(7, 0)).x);
  dlg->SetSizerAndFit(rows);
  dlg->CentreOnParent();
}

}  // namespace

TreeDialogRunner SetTreeDialogRunner(TreeDialogRunner runner) {
  TreeDialogRunner old = std::move(g_dialogRunner);
  g_dialogRunner = std::move(runner);
  return old;
}

int RunTreeDialog(wxDialog& dialog) { return g_dialogRunner ? g_dialogRunner(dialog) : dialog.ShowModal(); }

CDiaNewFile::CDiaNewFile(wxWindow* parent) : wxDialog(parent, 417, U("新建文件")) {
  SetBackgroundColour(wxColour(221, 232, 245));
  auto* rows = new wxBoxSizer(wxVERTICAL);
  nameEdit = AddRow(this, rows, 1007, "文件名:");
  folderEdit = AddRow(this, rows, 1006, "位置:", wxTE_READONLY);
  FinishLayout(this, rows);
  Bind(wxEVT_BUTTON, &CDiaNewFile::OnOK, this, wxID_OK);
}

bool CDiaNewFile::TransferDataToWindow() {
  nameEdit->ChangeValue(fileName);
  folderEdit->ChangeValue(folderPath);
  return true;
}

void CDiaNewFile::OnOK(wxCommandEvent&) {
  fileName = nameEdit->GetValue();
  if (CreateNewSourceFile(folderPath, fileName)) EndModal(wxID_OK);
}

CDiaNewQWin::CDiaNewQWin(wxWindow* parent) : wxDialog(parent, 420, U("新建子窗口")) {
  SetBackgroundColour(wxColour(221, 232, 245));
  auto* rows = new wxBoxSizer(wxVERTICAL);
  nameEdit = AddRow(this, rows, 1049, "窗口名称:");
  FinishLayout(this, rows);
  Bind(wxEVT_BUTTON, &CDiaNewQWin::OnOK, this, wxID_OK);
}

bool CDiaNewQWin::TransferDataToWindow() {
  nameEdit->ChangeValue(windowName);
  return true;
}

void CDiaNewQWin::OnOK(wxCommandEvent&) {
  windowName = nameEdit->GetValue();
  if (CreateNewWindow(windowName, createSourceFile)) EndModal(wxID_OK);
}

bool CreateNewSourceFile(const wxString& folder, const wxString& name) {
  // A name that is empty or would leave the folder makes no file.
  if (!IsSafeEntryName(name)) {
    QkMessageBox(U("文件创建失败!"));
    return false;
  }
  const wxString path = folder + wxFILE_SEP_PATH + name + ".q";
  if (PathExists(path)) {
    QkMessageBox(U("文件已存在，创建失败!"));
    return false;
  }
  if (!qk::WriteFileAtomic(qk::ToUtf8(path), kBom)) {
    QkMessageBox(U("文件创建失败!"));
    return false;
  }
  if (!PathExists(path)) {
    QkMessageBox(U("创建文件失败!"));
    return false;
  }
  if (CDocRegistry* docs = DocRegistry()) docs->OpenCodeFile(path);
  return true;
}

std::u16string NewWindowText(const std::u16string& name, int language) {
  const bool en = language == 1;
  const std::u16string start = en ? u"_start" : u"_开始", exit = en ? u"_exit" : u"_退出";
  const std::u16string click = en ? u"_click" : u"_点击";
  const std::u16string title = en ? u"NewDialog" : u"新建窗口";
  return u"窗口 " + name + u" \"" + title + u"\" 0,0,482,306 | |\n" +
         u"按钮 " + name + start + u" \"开始\" 315,255,380,283 | 鼠标单击:" + name + start + click + u"|\n" +
         u"按钮 " + name + exit + u" \"退出\" 396,255,461,283 | 鼠标单击:" + name + exit + click + u"|\n" +
         u"窗口结束";
}

std::string NewWindowHandlers(const std::u16string& name, int language) {
  const std::string w = qk::ToUtf8(qk::FromU16(name));
  if (language == 1)
    return "//开始按钮_点击操作\r\nfunction " + w + "_start_click()\r\nreturn true\r\nend\r\n\r\n"
           "//退出按钮_点击操作\r\nfunction " + w + "_exit_click()\r\nreturn true\r\nend";
  return "//开始按钮_点击操作\r\n功能 " + w + "_开始_点击()\r\n返回 真\r\n结束\r\n\r\n"
         "//退出按钮_点击操作\r\n功能 " + w + "_退出_点击()\r\n返回 真\r\n结束";
}

bool CreateNewWindow(const wxString& name, bool& createSourceFile) {
  const std::u16string w = qk::ToU16(name);
  if (!MyValidator::validateNameNoException(w.c_str())) {
    QkMessageBox(U("请输入正确的窗口名称,以中文或者字母或者下划线开头,名称中只能出现中文,字母,下划线,数字!"));
    return false;
  }
  WINDOW_TABLE& table = GetWindowTable();
  if (!IsWindowNameFree(table, w)) {
    QkMessageBox(U("项目中已经存在当前名称的窗口,请重试!"));
    return false;
  }
  if (table.count >= kMaxWindows) {
    QkMessageBox(wxString::Format(U("项目中的窗口已达到上限(%u个),不能再新建窗口!"), kMaxWindows));
    return false;
  }
  const wxString path = JoinPath(CurrentProject.sourceFolder, name + ".q");
  if (PathExists(path)) {
    if (QkMessageBox(U("当前路径下已经存在同名Q文件,继续新建窗口？"), wxYES_NO | wxICON_INFORMATION) != wxYES)
      return false;
    createSourceFile = false;
  }
  if (createSourceFile &&
      !qk::WriteFileAtomic(qk::ToUtf8(path), std::string(kBom) + NewWindowHandlers(w, CurrentProject.language))) {
    QkMessageBox(wxString::Format(U("创建文件失败!%s"), path));
    return false;
  }
  if (!AddWindowEntry(NewWindowText(w, CurrentProject.language), table, w)) return false;
  // main.qwin holds the new window at once, so it is never lost.
  if (!CurrentProject.uiFilePath.empty()) SaveUiFile(table, CurrentProject.uiFilePath);
  if (createSourceFile)
    if (CDocRegistry* docs = DocRegistry()) docs->OpenDesignView(name);
  return true;
}
