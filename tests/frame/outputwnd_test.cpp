// The output pane: colours of every error row, rows from workers, save to a
// UTF-16 text file, copy, clear, the context menus and the double click on
// each of the row forms.
#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include <thread>

#include "frame_fixture.h"
#include "platform/wxtext.h"
#include "frame/desktop.h"
#include "platform/choosers.h"
#include "frame/frame_ids.h"
#include "base/globals.h"
#include "frame/outputwnd.h"
#include "x_input.h"

using qk::test::PumpEvents;
using qk::test::PumpUntil;

namespace {
struct SaveAnswer {
  explicit SaveAnswer(wxString path) {
    SetSaveFileHandler([this, path](wxWindow*, const wxString& name, const wxString& ext, const wxString& filter) {
      proposed = name;
      extension = ext;
      wildcard = filter;
      return path;
    });
  }
  ~SaveAnswer() { SetSaveFileHandler({}); }
  wxString proposed, extension, wildcard;
};

struct NoLaunch {
  NoLaunch() {
    SetLaunchHandler([this](LaunchKind, const wxString& t) {
      opened.push_back(t);
      return true;
    });
  }
  ~NoLaunch() { SetLaunchHandler({}); }
  std::vector<wxString> opened;
};

std::string Utf16le(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

void Activate(CQKListCtrl* list, long row) {
  wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
  e.m_itemIndex = row;
  e.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(e);
}
}  // namespace

TEST_F(FrameTest, EveryErrorRowHasTheErrorColour) {
  COutputWnd* out = frame->GetOutputWnd();
  CQKListCtrl* list = out->outputList();
  out->AddLine(">生成开始...");
  for (int i = 0; i < 200; ++i) out->AddLine(wxString::Format(">错误:/p/main.q 行号:%d 错误信息:x", i + 1), true);
  out->AddLine(">生成结束");
  ASSERT_EQ(list->RowCount(), 202u);
  EXPECT_EQ(list->RowColour(0), wxColour(0, 128, 0));
  for (size_t i = 1; i <= 200; ++i) ASSERT_EQ(list->RowColour(i), wxColour(205, 55, 0)) << i;
  EXPECT_EQ(list->RowColour(201), wxColour(0, 128, 0));
  PumpEvents(30);
  EXPECT_EQ(list->GetItemCount(), 202);

  out->ClearOutput();
  out->AddLine("a");
  out->AddLine("b");
  EXPECT_EQ(list->RowCount(), 2u);
  EXPECT_EQ(list->RowColour(0), wxColour(0, 128, 0));
  EXPECT_EQ(list->RowColour(1), wxColour(0, 128, 0));
  // Find rows are never marked.
  out->AddFindLine("行号:( 1 ) -- x -- /p/main.q");
  EXPECT_EQ(out->findList()->RowColour(0), wxColour(0, 128, 0));
}

TEST_F(FrameTest, RowsFromAWorkerArriveInOrder) {
  COutputWnd* out = frame->GetOutputWnd();
  out->AddLine("first");
  std::thread worker([out] {
    for (int i = 0; i < 5000; ++i) out->AddLine(wxString::Format("row %d", i), i % 7 == 0);
    out->ClearFind();
    out->AddFindLine("行号:( 2 ) -- y -- /p/b.q");
  });
  worker.join();
  CQKListCtrl* list = out->outputList();
  EXPECT_TRUE(PumpUntil([&] { return list->GetItemCount() == 5001; }, 5000));
  ASSERT_EQ(list->RowCount(), 5001u);
  EXPECT_EQ(list->RowText(0), "first");
  EXPECT_EQ(list->RowText(5000), "row 4999");
  EXPECT_TRUE(list->IsErrorRow(1));
  EXPECT_FALSE(list->IsErrorRow(2));
  EXPECT_EQ(out->findList()->RowCount(), 1u);
  // The list scrolled to its end.
  EXPECT_GE(list->GetTopItem() + list->GetCountPerPage(), 5000);
}

TEST_F(FrameTest, FindRowsHandedOverTogetherKeepTheirOrder) {
  COutputWnd* out = frame->GetOutputWnd();
  out->AddFindLines({L"行号:( 1 ) -- a -- /p/a.q"});
  std::thread worker([out] {
    for (int b = 0; b < 10; ++b) {
      std::vector<std::wstring> batch;
      for (int i = 0; i < 300; ++i) batch.push_back(wxString::Format("row %d", b * 300 + i).ToStdWstring());
      out->AddFindLines(std::move(batch));
    }
  });
  worker.join();
  CQKListCtrl* list = out->findList();
  EXPECT_TRUE(PumpUntil([&] { return list->GetItemCount() == 3001; }, 5000));
  ASSERT_EQ(list->RowCount(), 3001u);
  EXPECT_EQ(list->RowText(0), "行号:( 1 ) -- a -- /p/a.q");
  EXPECT_EQ(list->RowText(1), "row 0");
  EXPECT_EQ(list->RowText(3000), "row 2999");
  EXPECT_FALSE(list->IsErrorRow(5));
}

namespace {
// Clicks the tab of that index on the output pane's tab strip.
void ClickOutputTab(COutputWnd* out, size_t tab) {
  wxAuiTabCtrl* strip = nullptr;
  for (wxWindow* child : out->tabs()->GetChildren())
    if (auto* s = dynamic_cast<wxAuiTabCtrl*>(child)) strip = s;
  ASSERT_NE(strip, nullptr);
  ASSERT_GT(strip->GetPageCount(), tab);
  const wxRect rect = strip->GetPage(tab).rect;
  qk::test::ClickAt(strip, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
  ASSERT_TRUE(PumpUntil([&] { return out->tabs()->GetSelection() == static_cast<int>(tab); }));
}
}  // namespace

TEST_F(FrameTest, TheListsBehindTheTabsAreMadeWhenTheirTabIsClicked) {
  COutputWnd* out = frame->GetOutputWnd();
  wxAuiNotebook* tabs = out->tabs();
  ASSERT_EQ(tabs->GetPageCount(), 3u);
  EXPECT_TRUE(tabs->GetPage(1)->GetChildren().empty()) << "the variables list waits for its tab";
  EXPECT_TRUE(tabs->GetPage(2)->GetChildren().empty()) << "the find list waits for its tab";
  // Rows a worker hands over before the find list exists wait for it, in order.
  std::thread worker([out] {
    out->AddFindLine("行号:( 1 ) -- 甲 -- /p/a.q");
    out->AddFindLines({L"行号:( 2 ) -- 乙 -- /p/a.q", L"行号:( 3 ) -- 丙 -- /p/b.q"});
  });
  worker.join();
  out->Show();
  frame->ShowPane(kPaneOutput, true, true);
  PumpEvents(50);
  qk::test::FocusTopLevel(frame);

  ClickOutputTab(out, 2);
  CQKListCtrl* find = out->findList();
  ASSERT_EQ(find->GetParent(), tabs->GetPage(2));
  EXPECT_TRUE(PumpUntil([&] { return find->IsShownOnScreen() && find->GetItemCount() == 3; }));
  EXPECT_EQ(find->RowText(0), "行号:( 1 ) -- 甲 -- /p/a.q");
  EXPECT_EQ(find->RowText(2), "行号:( 3 ) -- 丙 -- /p/b.q");
  EXPECT_EQ(find->GetSize(), tabs->GetPage(2)->GetClientSize()) << "the list fills its page";
  PumpEvents(100);
  qk::test::SaveScreenshot(frame, "find_tab_made_on_click");

  ClickOutputTab(out, 1);
  ASSERT_EQ(tabs->GetPage(1)->GetChildren().size(), 1u);
  CQKVarListCtrl* vars = out->varList();
  EXPECT_EQ(vars->GetParent(), tabs->GetPage(1));
  EXPECT_TRUE(PumpUntil([&] { return vars->IsShownOnScreen(); }));
  EXPECT_FALSE(find->IsShownOnScreen());
  PumpEvents(100);
  qk::test::SaveScreenshot(frame, "variables_tab_made_on_click");
}

TEST_F(FrameTest, SaveWritesUtf16WithCrLf) {
  qk::test::TempDir dir;
  COutputWnd* out = frame->GetOutputWnd();
  out->AddLine(">编译开始");
  out->AddLine("错误: x", true);
  NoLaunch launch;
  wxString path = qk::FromUtf8((dir.path() / "out.txt").string());
  {
    SaveAnswer answer(path);
    wxCommandEvent save(wxEVT_MENU, ID_OUTPUT_SAVE);
    out->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(answer.proposed, "未命名.txt");
    EXPECT_EQ(answer.extension, ".txt");
    EXPECT_EQ(answer.wildcard, "QK Saved Files (*.txt)|*.txt");
  }
  EXPECT_EQ(qk::test::ReadBytes(dir.path() / "out.txt"), "\xFF\xFE" + Utf16le(u">编译开始\r\n错误: x\r\n"));
  EXPECT_EQ(launch.opened, (std::vector<wxString>{path}));

  // With a project open the project's name is proposed.
  CurrentProject.open = true;
  CurrentProject.name = "demo";
  out->ClearOutput();
  {
    SaveAnswer answer(path);
    out->SaveOutputToFile();
    EXPECT_EQ(answer.proposed, "demo.txt");
  }
  EXPECT_EQ(qk::test::ReadBytes(dir.path() / "out.txt"), "\xFF\xFE") << "an empty list: only the byte-order mark";

  // A file that cannot be made is reported, and nothing is opened.
  {
    SaveAnswer answer(qk::FromUtf8((dir.path() / "no/such/folder/x.txt").string()));
    out->SaveOutputToFile();
  }
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_NE(boxes.boxes()[0].text.find("no/such/folder/x.txt"), wxString::npos);
  EXPECT_EQ(launch.opened.size(), 2u);

  // Cancelled: nothing.
  {
    SaveAnswer answer("");
    out->SaveOutputToFile();
  }
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(FrameTest, CopyPutsUtf8TextOnTheClipboard) {
  COutputWnd* out = frame->GetOutputWnd();
  out->AddLine("  中文的行 \t");
  PumpEvents(20);
  CQKListCtrl* list = out->outputList();
  list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  wxCommandEvent copy(wxEVT_MENU, ID_OUTPUT_COPY);
  out->GetEventHandler()->ProcessEvent(copy);
  PumpEvents(20);
  EXPECT_EQ(GetClipboardText(), "中文的行");
  // No selection: an empty text.
  list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
  out->GetEventHandler()->ProcessEvent(copy);
  PumpEvents(20);
  EXPECT_EQ(GetClipboardText(), "");
}

TEST_F(FrameTest, ContextMenusFollowTheActiveTab) {
  COutputWnd* out = frame->GetOutputWnd();
  std::unique_ptr<wxMenu> menu(out->BuildContextMenu());
  EXPECT_NE(menu->FindItem(MenuItemId(ID_OUTPUT_SAVE)), nullptr);
  EXPECT_FALSE(menu->IsEnabled(MenuItemId(ID_OUTPUT_SAVE))) << "no rows";
  EXPECT_FALSE(menu->IsEnabled(MenuItemId(ID_OUTPUT_CLEAR)));
  out->AddLine("x");
  menu.reset(out->BuildContextMenu());
  EXPECT_TRUE(menu->IsEnabled(MenuItemId(ID_OUTPUT_SAVE)));
  EXPECT_TRUE(menu->IsEnabled(MenuItemId(ID_OUTPUT_CLEAR)));
  EXPECT_FALSE(menu->IsEnabled(MenuItemId(ID_OUTPUT_COPY)));
  EXPECT_EQ(menu->GetLabel(MenuItemId(ID_OUTPUT_SAVE)), "保存到txt文件(&S)");
  // The item as the menu sends it: its shifted id comes back as the command.
  wxCommandEvent clear(wxEVT_MENU, MenuItemId(ID_OUTPUT_CLEAR));
  clear.SetEventObject(out);
  out->GetEventHandler()->ProcessEvent(clear);
  EXPECT_EQ(out->outputList()->RowCount(), 0u);

  out->ActivateTab(2);
  menu.reset(out->BuildContextMenu());
  EXPECT_NE(menu->FindItem(MenuItemId(ID_FIND_JUMP)), nullptr);
  EXPECT_EQ(menu->GetLabel(MenuItemId(ID_FIND_CLEAR)), "全部清空(&D)");
  out->ActivateTab(1);
  menu.reset(out->BuildContextMenu());
  EXPECT_NE(menu->FindItem(MenuItemId(ID_VAR_HEX)), nullptr);
  EXPECT_FALSE(menu->IsEnabled(MenuItemId(ID_VAR_HEX))) << "no integer rows";
}

TEST_F(FrameTest, DoubleClickOpensTheFileAtTheLine) {
  qk::test::TempDir dir;
  wxString main = qk::FromUtf8(dir.Write("proj/main.q", "x").string());
  wxString hyphen = qk::FromUtf8(dir.Write("my-proj/main.q", "x").string());
  COutputWnd* out = frame->GetOutputWnd();
  CQKListCtrl* list = out->outputList();
  out->AddLine(">错误:" + main + " 行号:12 错误信息:语法错误", true);
  out->AddLine("程序暂停在 3 行 \t文件:" + main);
  out->AddLine("输出>>你好 行号:4 文件:" + hyphen);
  out->AddLine(">错误:" + main + " 行号:-1 错误信息:x", true);
  out->AddLine(">错误:" + qk::FromUtf8((dir.path() / "gone.q").string()) + " 行号:2 错误信息:x", true);
  out->AddLine(">生成开始...");
  out->AddFindLine("行号:( 7 ) -- x = 1 -- " + hyphen);
  out->AddFindLine("行号:( 8 ) -- a -- b -- " + main);

  for (long row = 0; row < 6; ++row) Activate(list, row);
  PumpEvents(30);
  std::vector<TestCodeView*> views = CodeViews();
  ASSERT_EQ(views.size(), 2u);
  TestCodeView* mainView = GetDocPathName(views[0]) == main ? views[0] : views[1];
  TestCodeView* hyphenView = mainView == views[0] ? views[1] : views[0];
  EXPECT_EQ(mainView->lines, (std::vector<int>{12, 3}));
  EXPECT_EQ(hyphenView->lines, (std::vector<int>{4}));

  // Find rows: a path with hyphens and a line text with "--" both work.
  Activate(out->findList(), 0);
  Activate(out->findList(), 1);
  EXPECT_EQ(hyphenView->lines, (std::vector<int>{4, 7}));
  EXPECT_EQ(hyphenView->selected, (std::vector<wxString>{"x = 1"}));
  EXPECT_EQ(mainView->lines, (std::vector<int>{12, 3, 8}));
  EXPECT_EQ(mainView->selected, (std::vector<wxString>{"a -- b"}));

  // The jump needs a selected row and the frame's find results.
  out->findList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  EXPECT_FALSE(out->JumpToReference());
  frame->m_findResults.push_back(FIND_RESULT{hyphen, "x = 1", 6, 0, 5});
  EXPECT_TRUE(out->JumpToReference());
  EXPECT_EQ(hyphenView->lines.back(), 7);
}
