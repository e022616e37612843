// The variables list: a dump from the debugger's thread, the element list of
// an array, the hover text, the hexadecimal display and the device dump's
// pause report.
#include <wx/combobox.h>
#include <wx/menu.h>

#include <thread>

#include "frame_fixture.h"
#include "platform/wxtext.h"
#include "frame/frame_events.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/outputwnd.h"

using qk::test::PumpEvents;
using qk::test::PumpUntil;

namespace {
const std::u16string E = u"\u00A5\u00A6";
const std::u16string B = u"\u00A9\u00AA";
std::u16string F(const std::u16string& s) { return s + E; }
const std::u16string kDump =
    F(u"a") + F(u"整型") + F(u"5") + F(u"b") + F(u"数组") + B + F(u"1") + F(u"2") + F(u"3") + B + F(u"c") +
    F(u"数组") + B + F(u"only") + B + F(u"s") + F(u"字符串") + F(u"文本");

void LoadFromWorker(CQKVarListCtrl* list, const std::u16string& dump) {
  bool done = false;
  std::thread worker([&] {
    // A buffer with room beyond the dump, as the debugger reads it.
    std::u16string buffer = dump + std::u16string(16, u'\0');
    list->LoadLocalDump(buffer);
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done; }, 3000));
  worker.join();
}
}  // namespace

TEST_F(FrameTest, VariablesFromALocalDump) {
  COutputWnd* out = frame->GetOutputWnd();
  CQKVarListCtrl* list = out->varList();
  out->ActivateTab(1);
  LoadFromWorker(list, kDump);
  ASSERT_EQ(list->GetItemCount(), 4);
  EXPECT_EQ(list->CellText(0, 0), "a");
  EXPECT_EQ(list->CellText(0, 1), "整型");
  EXPECT_EQ(list->CellText(0, 2), "5");
  EXPECT_EQ(list->CellText(1, 2), "1");
  EXPECT_EQ(list->CellText(2, 2), "only");
  EXPECT_EQ(list->GetColumnWidth(0), 80);
  EXPECT_EQ(list->GetColumnWidth(2), 360);

  EXPECT_EQ(frame->GetVariableTip("a"), "a = 5");
  EXPECT_EQ(frame->GetVariableTip("b"), "1\n2\n3");
  EXPECT_EQ(frame->GetVariableTip("s"), "s = 文本");
  EXPECT_EQ(frame->GetVariableTip("zz"), "");

  // The element list of b offers all elements; Esc keeps the first.
  ASSERT_TRUE(list->OpenElementList(1, 2));
  ASSERT_TRUE(list->IsElementListOpen());
  wxComboBox* combo = list->elementList();
  ASSERT_EQ(combo->GetCount(), 3u);
  EXPECT_EQ(combo->GetString(0), "1");
  EXPECT_EQ(combo->GetString(2), "3");
  EXPECT_EQ(combo->GetStringSelection(), "1");
  qk::test::SaveScreenshot(frame, "variables_element_list");
  combo->SetSelection(2);
  wxKeyEvent esc(wxEVT_CHAR_HOOK);
  esc.m_keyCode = WXK_ESCAPE;
  esc.SetEventObject(combo);
  combo->GetEventHandler()->ProcessEvent(esc);
  EXPECT_FALSE(list->IsElementListOpen());
  EXPECT_EQ(list->CellText(1, 2), "1");
  // Choosing 3 shows 3.
  ASSERT_TRUE(list->OpenElementList(1, 2));
  combo->SetSelection(2);
  list->CloseElementList(true);
  EXPECT_EQ(list->CellText(1, 2), "3");
  // A single element or a scalar opens nothing.
  EXPECT_FALSE(list->OpenElementList(2, 2));
  EXPECT_FALSE(list->OpenElementList(0, 2));
  list->SetColumnWidth(2, 8);
  EXPECT_FALSE(list->OpenElementList(1, 2)) << "a column narrower than 10 pixels";
  list->SetColumnWidth(2, 360);

  out->ClearVariables();
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_EQ(list->arrays().size(), 2u) << "the arrays stay until the next load";
}

TEST_F(FrameTest, ClickOnAnArrayValueOpensTheElementList) {
  COutputWnd* out = frame->GetOutputWnd();
  CQKVarListCtrl* list = out->varList();
  out->ActivateTab(1);
  LoadFromWorker(list, kDump);
  PumpEvents(50);
  wxRect row;
  ASSERT_TRUE(list->GetItemRect(1, row));
  wxPoint inValue(row.x + 80 + 80 + 20, row.y + row.height / 2);
  long hitRow;
  int hitColumn;
  ASSERT_TRUE(list->HitCell(inValue, hitRow, hitColumn));
  EXPECT_EQ(hitRow, 1);
  EXPECT_EQ(hitColumn, 2);
  EXPECT_FALSE(list->HitCell(wxPoint(row.x + 600, row.y + 2), hitRow, hitColumn));

  wxWindow* rows = nullptr;
  for (wxWindow* child : list->GetChildren())
    if (child->GetScreenRect().Contains(list->ClientToScreen(inValue))) rows = child;
  ASSERT_NE(rows, nullptr);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetPosition(rows->ScreenToClient(list->ClientToScreen(inValue)));
  click.SetEventObject(rows);
  rows->GetEventHandler()->ProcessEvent(click);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetPosition(click.GetPosition());
  up.SetEventObject(rows);
  rows->GetEventHandler()->ProcessEvent(up);
  EXPECT_TRUE(PumpUntil([&] { return list->IsElementListOpen(); }, 2000));
  list->CloseElementList(false);
}

TEST_F(FrameTest, HexadecimalDisplay) {
  COutputWnd* out = frame->GetOutputWnd();
  CQKVarListCtrl* list = out->varList();
  out->ActivateTab(1);
  LoadFromWorker(list, F(u"x") + F(u"int") + F(u"255") + F(u"y") + F(u"整型") + F(u"-1") + F(u"s") + F(u"字符串") +
                           F(u"12"));
  std::unique_ptr<wxMenu> menu(out->BuildContextMenu());
  EXPECT_TRUE(menu->IsEnabled(MenuItemId(ID_VAR_HEX)));
  EXPECT_FALSE(menu->IsChecked(MenuItemId(ID_VAR_HEX)));
  wxCommandEvent hex(wxEVT_MENU, ID_VAR_HEX);
  out->GetEventHandler()->ProcessEvent(hex);
  EXPECT_EQ(list->CellText(0, 2), "#ff");
  EXPECT_EQ(list->CellText(1, 2), "#ffffffff");
  EXPECT_EQ(list->CellText(2, 2), "12") << "other types are left alone";
  menu.reset(out->BuildContextMenu());
  EXPECT_TRUE(menu->IsChecked(MenuItemId(ID_VAR_HEX)));
  // A new dump in hexadecimal mode is shown in hexadecimal too.
  LoadFromWorker(list, F(u"z") + F(u"int") + F(u"16"));
  EXPECT_EQ(list->CellText(0, 2), "#10");
  out->GetEventHandler()->ProcessEvent(hex);
  EXPECT_EQ(list->CellText(0, 2), "16");
  EXPECT_FALSE(out->hexDisplay());
}

TEST_F(FrameTest, DeviceDumpReportsThePauseFirst) {
  CQKVarListCtrl* list = frame->GetOutputWnd()->varList();
  int rowsWhenPaused = -1, line = 0;
  wxString path;
  SetFrameMessageHandler(WM_DEBUG_PAUSED, [&](CMainFrame&, wxThreadEvent& e) {
    rowsWhenPaused = list->GetItemCount();
    line = e.GetInt();
    path = e.GetString();
  });
  LoadFromWorker(list, F(u"old") + F(u"int") + F(u"1"));
  auto device = [](const std::string& s) { return s; };
  std::string dump = device("/sdcard/main.q\xA5\xA6" "12\xA5\xA6" "a\xA5\xA6int\xA5\xA6" "7\xA5\xA6");
  bool done = false;
  std::thread worker([&] {
    list->LoadDeviceDump(dump);
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done; }, 3000));
  worker.join();
  EXPECT_EQ(rowsWhenPaused, 0) << "the list was emptied and the pause reported before the rows";
  EXPECT_EQ(line, 12);
  EXPECT_EQ(path, "/sdcard/main.q");
  ASSERT_EQ(list->GetItemCount(), 1);
  EXPECT_EQ(list->CellText(0, 2), "7");

  // An incomplete header empties the list and reports nothing.
  line = 0;
  done = false;
  std::thread cut([&] {
    list->LoadDeviceDump(std::string("/sdcard/main.q\xA5\xA6" "1"));
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done; }, 3000));
  cut.join();
  EXPECT_EQ(line, 0);
  EXPECT_EQ(list->GetItemCount(), 0);
}
