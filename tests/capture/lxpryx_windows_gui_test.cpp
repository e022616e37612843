// LXPryx's window-information, colour and image pages and the full-screen
// view on an X server of their own, driven through the server as a user
// does, with another client's nested windows on the screen.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/radiobut.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "capture/folders.h"
#include "capture/hotkeys.h"
#include "capture/resources.h"
#include "capture/viewcore.h"
#include "capture/windows.h"
#include "gui_test.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"
#include "manual_timers.h"
#include "sheet_test.h"
#include "platform/choosers.h"
#include "platform/screen.h"
#include "platform/windows_x11.h"
#include "temp_dir.h"
#include "x_input.h"

// Last: its macros (None, Bool) would break the headers above.
#include "x_client.h"

namespace {

using qk::image::RgbPicture;
using qk::test::PumpEvents;
using qk::test::PumpUntil;

wxString U(const char* s) { return wxString::FromUTF8(s); }

[[maybe_unused]] const bool kCoreEvents = (lx::UseCoreDeviceEvents(), true);

using Other = lx::test::XClient;

std::string Dec(unsigned long id) { return std::to_string(id); }

class LxWindowsTest : public lx::test::SheetTest {
 protected:
  void HotKey(std::initializer_list<std::string> keys, Window focus) {
    other.Focus(focus);
    PumpEvents(30);
    qk::test::TapKeys(keys);
    PumpEvents(250);
  }
  void PointerTo(int x, int y) {
    qk::test::MovePointerTo(wxPoint(x, y));
    PumpEvents(30);
  }
  wxString Box(int id) { return sheet->windowPage()->box(id)->GetValue(); }
  wxString ColourBox(int id) { return sheet->colourPage()->box(id)->GetValue(); }
  std::vector<wxString> Boxes() {
    std::vector<wxString> out;
    for (const auto& b : boxes.boxes()) out.push_back(b.text);
    return out;
  }
  // The tree below `item`, one line per item, indented by depth.
  std::string TreeLines(wxTreeCtrl* tree, const wxTreeItemId& item, int depth = 0) {
    std::string out = std::string(static_cast<size_t>(depth) * 2, ' ') + std::string(tree->GetItemText(item).utf8_str()) + "\n";
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
      out += TreeLines(tree, c, depth + 1);
    return out;
  }

  Other other;
};

TEST_F(LxWindowsTest, CaptureModeReadsTheGrandchildAndBuildsItsTree) {
  const Window top = other.Make(0, 100, 100, 400, 300, 0xFFFFFF);
  const Window child = other.Make(top, 20, 30, 300, 200, 0x808080);
  const Window grandchild = other.Make(child, 10, 15, 120, 80, 0x00FF00);
  const Window second = other.Make(top, 330, 10, 50, 50, 0x0000FF);
  other.SetText(grandchild, "WM_CLASS", "STRING", std::string("inst\0Klasse\0", 12));
  other.SetText(grandchild, "_NET_WM_NAME", "UTF8_STRING", "\xe7\xaa\x97\xe5\x8f\xa3 \xc3\x9c");
  other.SetText(child, "WM_NAME", "STRING", "Kind");
  other.SetText(second, "_NET_WM_NAME", "UTF8_STRING", "a \xe6\xa0\x87\xe9\xa2\x98:b");
  Open(2);
  lx::CMyCatchMouseWindowInfo* page = sheet->windowPage();
  EXPECT_EQ(page->captureButton()->GetLabel(), U("捕获"));
  EXPECT_EQ(page->keyHint()->GetLabel(), U("提示: F9为捕获/停止的快捷键"));
  EXPECT_EQ(page->moveHint()->GetLabel(),
            U("提示:进行移动窗口时请先停止捕获窗口信息操作。输入XY坐标,移动捕获窗口到指定坐标位置!"));
  EXPECT_EQ(page->moveHint()->textColour(), MakeColourRef(6, 121, 50));

  // F9 while the other client has the focus: capture mode.
  PointerTo(135, 150);
  HotKey({"F9"}, top);
  ASSERT_TRUE(page->capturing());
  EXPECT_EQ(page->captureButton()->GetLabel(), U("停止"));
  ASSERT_TRUE(page->timer(2)->IsRunning());
  EXPECT_EQ(page->timer(2)->period(), 100);
  timers.Fire(2);
  EXPECT_EQ(Box(1020), Dec(grandchild));
  EXPECT_EQ(Box(1021), "Klasse");
  EXPECT_EQ(Box(1022), U("窗口 Ü"));
  EXPECT_EQ(Box(1023), "130,145");
  EXPECT_EQ(Box(1024), "120,80");
  // A Latin-1 title is read as well, at the next tick.
  other.Drop(grandchild, "_NET_WM_NAME");
  other.SetText(grandchild, "WM_NAME", "STRING", "Fen\xeatre");
  timers.Fire(2);
  EXPECT_EQ(Box(1022), U("Fenêtre"));
  PumpEvents(50);
  qk::test::SaveScreenshot(sheet, "lxpryx_window_page_capture");

  // F9 again over the top-level window: stops, reads once more, builds the tree.
  PointerTo(450, 350);
  HotKey({"F9"}, top);
  EXPECT_FALSE(page->capturing());
  EXPECT_FALSE(page->timer(2)->IsRunning());
  EXPECT_EQ(page->captureButton()->GetLabel(), U("捕获"));
  EXPECT_EQ(Box(1020), Dec(top));
  EXPECT_EQ(Box(1024), "400,300");
  wxTreeCtrl* tree = page->tree();
  char expected[512];
  snprintf(expected, sizeof expected,
           " 当前窗口的所有子窗口:\n  句柄:%lx 类名: 标题:a 标题:b\n  句柄:%lx 类名: 标题:Kind\n    句柄:%lx "
           "类名:Klasse 标题:Fenêtre\n",
           second, child, grandchild);
  const std::string lines = TreeLines(tree, tree->GetRootItem());
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));
  page->RebuildTree();
  EXPECT_EQ(TreeLines(tree, tree->GetRootItem()), lines) << "the same window gives the same tree";
  PumpEvents(50);
  qk::test::SaveScreenshot(sheet, "lxpryx_window_page_tree");

  // A double-click on an item opens "子窗口信息"; "十进制" turns the handle.
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
  wxRect at;
  ASSERT_TRUE(tree->GetBoundingRect(first, at, true));
  const wxPoint centre(at.x + at.width / 2, at.y + at.height / 2);
  qk::test::ClickAt(tree, centre);
  qk::test::ClickAt(tree, centre);
  lx::CMyShowSubWndListItem* dialog = page->itemDialog();
  if (!dialog->IsShown()) {
    // A double click the toolkit read as two single clicks: the same
    // activation by the keyboard.
    tree->SetFocus();
    tree->SelectItem(first);
    qk::test::TapKeys({"Return"});
  }
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
  EXPECT_EQ(dialog->GetTitle(), U("子窗口信息"));
  EXPECT_EQ(dialog->handleBox()->GetValue(), wxString::Format("%lx", second));
  EXPECT_EQ(dialog->classBox()->GetValue(), "");
  EXPECT_EQ(dialog->titleBox()->GetValue(), U("a 标题:b"));
  PumpEvents(100);
  qk::test::SaveScreenshot(dialog, "lxpryx_child_window_dialog");
  qk::test::ClickAt(dialog->decimalBox(), wxPoint(6, 6));
  PumpUntil([&] { return dialog->decimalBox()->GetValue(); });
  EXPECT_EQ(dialog->handleBox()->GetValue(), Dec(second));
  qk::test::ClickAt(dialog->decimalBox(), wxPoint(6, 6));
  PumpUntil([&] { return !dialog->decimalBox()->GetValue(); });
  EXPECT_EQ(dialog->handleBox()->GetValue(), wxString::Format("%lx", second));
  qk::test::ClickAt(dialog->FindWindow(1118), wxPoint(10, 10));
  EXPECT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }));
}

TEST_F(LxWindowsTest, DragModeFlashesAFrameAndLeavesTheTargetAsItWas) {
  const Window target = other.Make(0, 200, 150, 160, 100, 0x00FF00);
  Open(2);
  lx::CMyCatchMouseWindowInfo* page = sheet->windowPage();
  const auto before = qk::screen::CaptureScreenRectPlain(200, 150, 360, 250);
  ASSERT_TRUE(before);
  // The finder icon pressed and carried onto the target.
  qk::test::MovePointer(page->finder(), wxPoint(10, 10));
  PumpEvents(50);
  qk::test::ButtonDown(1);
  PumpEvents(100);
  ASSERT_TRUE(page->timer(1)->IsRunning());
  EXPECT_EQ(page->timer(1)->period(), 150);
  PointerTo(250, 200);
  timers.Fire(1);
  EXPECT_EQ(Box(1020), Dec(target));
  EXPECT_EQ(Box(1023), "200,150");
  EXPECT_NE(qk::screen::FlashFrameWindow(), 0u) << "the frame is flashed in drag mode";
  qk::test::ButtonUp(1);
  PumpEvents(100);
  EXPECT_FALSE(page->timer(1)->IsRunning());
  EXPECT_TRUE(PumpUntil([] { return qk::screen::FlashFrameWindow() == 0; }));
  const auto after = qk::screen::CaptureScreenRectPlain(200, 150, 360, 250);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->rgb, before->rgb) << "nothing is drawn into the target";
  EXPECT_EQ(page->tree()->GetChildrenCount(page->tree()->GetRootItem()), 0u);
}

TEST_F(LxWindowsTest, AKeyChangedInTheSettingsTakesEffectAtOnce) {
  const Window top = other.Make(0, 100, 100, 200, 100, 0xFFFFFF);
  Open(2);
  lx::CMyCatchMouseWindowInfo* page = sheet->windowPage();
  {
    lx::CMySettingDlgClass dialog(sheet, sheet);
    dialog.box(1192)->SetHotKey(119, 0);  // F8
    dialog.Ok();
  }
  EXPECT_EQ(page->keyHint()->GetLabel(), U("提示: F8为捕获/停止的快捷键"));
  PointerTo(150, 150);
  HotKey({"F9"}, top);
  EXPECT_FALSE(page->capturing());
  HotKey({"F8"}, top);
  EXPECT_TRUE(page->capturing());
  // "停止" by the button: no read, and the tree is built.
  qk::test::ClickAt(page->captureButton(), wxPoint(20, 10));
  EXPECT_TRUE(PumpUntil([&] { return !page->capturing(); }));
  EXPECT_EQ(page->captureButton()->GetLabel(), U("捕获"));
}

TEST_F(LxWindowsTest, CopiesClassAndTitleAndMovesTheWindow) {
  const Window top = other.Make(0, 100, 100, 200, 100, 0xFFFFFF);
  other.SetText(top, "WM_CLASS", "STRING", std::string("i\0Moveable\0", 11));
  other.SetText(top, "_NET_WM_NAME", "UTF8_STRING", "\xe7\xa7\xbb\xe5\x8a\xa8");
  Open(2);
  lx::CMyCatchMouseWindowInfo* page = sheet->windowPage();
  PointerTo(150, 150);
  HotKey({"F9"}, top);
  timers.Fire(2);
  EXPECT_EQ(Box(1021), "Moveable");

  // In capture mode the move is refused.
  page->box(1026)->SetValue("300");
  page->box(1027)->SetValue("200");
  qk::test::ClickAt(page->FindWindow(1018), wxPoint(20, 10));
  PumpUntil([&] { return !boxes.boxes().empty(); });
  ASSERT_EQ(Boxes(), std::vector<wxString>{U("请先停止抓窗口再进行移动窗口功能!!!!")});
  PointerTo(150, 150);
  HotKey({"F9"}, top);
  ASSERT_FALSE(page->capturing());

  // Class and title reach the clipboard, each with its confirmation.
  qk::test::ClickAt(page->FindWindow(1028), wxPoint(20, 10));
  PumpUntil([&] { return boxes.boxes().size() == 2; });
  {
    wxClipboardLocker lock;
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText(), "Moveable");
  }
  qk::test::ClickAt(page->FindWindow(1025), wxPoint(20, 10));
  PumpUntil([&] { return boxes.boxes().size() == 3; });
  {
    wxClipboardLocker lock;
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText(), U("移动"));
  }
  ASSERT_EQ(boxes.boxes().size(), 3u);
  EXPECT_EQ(boxes.boxes()[1].text, U("窗口类型名已经复制到剪切板中!"));
  EXPECT_EQ(boxes.boxes()[2].text, U("窗口标题名已经复制到剪切板中!"));
  EXPECT_EQ(boxes.boxes()[2].caption, "LXPryx");
  // A clipboard that cannot be opened: no confirmation.
  lx::SetLxClipboardWriter([](const wxString&) { return false; });
  qk::test::ClickAt(page->FindWindow(1028), wxPoint(20, 10));
  PumpEvents(200);
  EXPECT_EQ(boxes.boxes().size(), 3u);

  // The move to typed coordinates; "12a3" keeps "12" with the caret after it.
  qk::test::ClickAt(page->FindWindow(1018), wxPoint(20, 10));
  ASSERT_TRUE(PumpUntil([&] {
    const auto info = qk::screen::ReadWindow(top);
    return info && info->clientX == 300 && info->clientY == 200;
  }));
  wxTextCtrl* x = page->box(1026);
  x->SetFocus();
  x->Clear();
  PumpEvents(50);
  qk::test::FocusTopLevel(sheet);
  qk::test::ClickAt(x, wxPoint(10, 8));
  qk::test::TypeText("12a3");
  PumpEvents(100);
  EXPECT_EQ(x->GetValue(), "123") << "the cut text takes the next digit at the caret";
  x->Clear();
  x->SetValue("12a3");
  EXPECT_EQ(x->GetValue(), "12");
  EXPECT_EQ(x->GetInsertionPoint(), 2);
  // An empty Y: nothing moves and nothing is said.
  page->box(1027)->SetValue("");
  page->box(1026)->SetValue("40");
  qk::test::ClickAt(page->FindWindow(1018), wxPoint(20, 10));
  PumpEvents(200);
  EXPECT_EQ(qk::screen::ReadWindow(top)->clientX, 300);
  EXPECT_EQ(boxes.boxes().size(), 3u);
}

TEST_F(LxWindowsTest, WindowListChoosesTitledTopLevelWindows) {
  const Window titled = other.Make(0, 10, 10, 50, 50, 0xFF0000);
  other.SetText(titled, "_NET_WM_NAME", "UTF8_STRING", "\xe7\x9b\xae\xe6\xa0\x87");
  const Window untitled = other.Make(0, 70, 10, 50, 50, 0x00FF00);
  Open(1);
  lx::CMyProcessPicInfo* page = sheet->imagePage();
  // 1055 and 1098 wait for 1006.
  EXPECT_FALSE(page->control(1055)->IsEnabled());
  EXPECT_FALSE(page->control(1098)->IsEnabled());
  qk::test::ClickAt(page->windowBox(), wxPoint(6, 8));
  ASSERT_TRUE(PumpUntil([&] { return page->control(1055)->IsEnabled(); }));
  EXPECT_TRUE(page->control(1098)->IsEnabled());

  int runs = 0;
  lx::SetWindowListRunner([&](lx::CMyWndHandleList& dialog) {
    ++runs;
    dialog.Show();
    PumpUntil([&] { return dialog.IsShownOnScreen(); });
    wxListCtrl* list = dialog.list();
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
    const char* names[] = {"图标", "句柄", "窗口标题"};
    const int widths[] = {40, 60, 160};
    for (int i = 0; i < 3; ++i) {
      list->GetColumn(i, column);
      EXPECT_EQ(column.GetText(), U(names[i]));
      EXPECT_EQ(column.GetWidth(), widths[i]);
    }
    long row = -1;
    for (long r = 0; r < list->GetItemCount(); ++r) {
      EXPECT_NE(list->GetItemText(r, 1), Dec(untitled));
      EXPECT_FALSE(list->GetItemText(r, 2).empty());
      if (list->GetItemText(r, 1) == Dec(titled)) row = r;
    }
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->GetItemText(row, 2), U("目标"));
    if (runs == 1) {
      // "确定" without a row.
      qk::test::ClickAt(dialog.FindWindow(1058), wxPoint(20, 10));
      PumpUntil([&] { return !boxes.boxes().empty(); });
      dialog.Show();
      PumpUntil([&] { return dialog.IsShownOnScreen(); });
    }
    if (runs <= 2) {
      list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      PumpEvents(50);
      qk::test::SaveScreenshot(&dialog, "lxpryx_window_list");
      qk::test::ClickAt(dialog.FindWindow(1058), wxPoint(20, 10));
    } else {
      qk::test::ClickAt(dialog.FindWindow(1057), wxPoint(20, 10));
    }
    PumpUntil([&] { return !dialog.IsShown(); });
  });
  // The first run: the warning and an empty text, then a choice.
  qk::test::ClickAt(page->control(1055), wxPoint(20, 10));
  ASSERT_TRUE(PumpUntil([&] { return runs == 1 && !page->handleText()->GetValue().empty(); }));
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes()[0].text, U("请至少选择一项"));
  EXPECT_EQ(boxes.boxes()[0].caption, "LXPryx");
  EXPECT_TRUE(boxes.boxes()[0].style & wxICON_WARNING);
  EXPECT_EQ(page->handleText()->GetValue(), Dec(titled));
  // Chosen again, then cancelled: the kept dialog gives its earlier choice.
  page->handleText()->SetValue("");
  page->ChooseWindow();
  EXPECT_EQ(page->handleText()->GetValue(), Dec(titled));
  page->handleText()->SetValue("");
  page->ChooseWindow();
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(page->handleText()->GetValue(), Dec(titled));
  // A new dialog object (the colour page's) gives nothing after "取消".
  sheet->colourPage()->box(1043)->SetValue("77");
  sheet->colourPage()->ChooseWindow();
  EXPECT_EQ(sheet->colourPage()->box(1043)->GetValue(), "");
}

TEST_F(LxWindowsTest, ImagePageShowsAWindowsOwnImageLoadsAndSaves) {
  const Window covered = other.Make(0, 20, 20, 200, 120, 0xFF0000);
  other.Make(0, 120, 20, 200, 120, 0x0000FF);  // over its right half
  Open(1);
  lx::CMyProcessPicInfo* page = sheet->imagePage();
  lx::CMyShowPic* view = page->view();
  EXPECT_EQ(page->pathText()->GetValue(), U("点击载入位图之后才会显示位图路径!"));
  EXPECT_EQ(page->readout(0), "");
  qk::test::ClickAt(page->windowBox(), wxPoint(6, 8));
  ASSERT_TRUE(PumpUntil([&] { return page->control(1098)->IsEnabled(); }));
  page->handleText()->SetValue(Dec(covered));
  qk::test::ClickAt(page->control(1098), wxPoint(20, 10));
  ASSERT_TRUE(PumpUntil([&] { return view->picture().width == 200; }));
  EXPECT_EQ(view->picture().height, 120);
  for (int x : {0, 150, 199}) EXPECT_EQ(view->picture().Pixel(x, 60), 0x0000FFu) << x;  // COLORREF of red
  const std::string temp = lx::HandOffFile("temp.bmp");
  ASSERT_TRUE(std::filesystem::exists(temp));
  EXPECT_EQ(lx::LoadViewBitmapFile(temp).picture->width, 200);
  PumpEvents(100);
  qk::test::SaveScreenshot(sheet, "lxpryx_image_page_window");
  // A handle that names no window does nothing.
  page->handleText()->SetValue("12345");
  qk::test::ClickAt(page->control(1098), wxPoint(20, 10));
  PumpEvents(200);
  EXPECT_EQ(view->picture().width, 200);

  // A 32-bit BMP keeps the picture; its path shows.
  RgbPicture small = RgbPicture::Filled(10, 10, 0x00FF00);
  std::string bmp32;
  {
    qk::image::BitmapInfoHeader header;
    qk::image::MakeBitmapInfo24(small, header);
    bmp32 = qk::image::EncodeBitmapFile(header, small);
    bmp32[28] = 32;
  }
  const std::string path32 = home.str() + "/deep.bmp";
  std::ofstream(path32, std::ios::binary) << bmp32;
  wxString filter;
  SetOpenFileChooser([&](wxWindow*, const wxString&, const wxString&, const wxString& wildcard) {
    filter = wildcard;
    return wxString::FromUTF8(path32);
  });
  qk::test::ClickAt(page->control(1013), wxPoint(20, 10));
  ASSERT_TRUE(PumpUntil([&] { return page->pathText()->GetValue() == wxString::FromUTF8(path32); }));
  EXPECT_EQ(filter, U("24位位图(*.bmp)|*.bmp||"));
  EXPECT_EQ(view->picture().width, 200);
  SetOpenFileChooser({});

  // "保存下图" before any capture creates nothing and says nothing.
  const std::string saved = home.str() + "/saved.bmp";
  SetSaveFileHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&) {
    return wxString::FromUTF8(saved);
  });
  qk::test::ClickAt(page->control(1111), wxPoint(20, 10));
  PumpEvents(200);
  EXPECT_FALSE(std::filesystem::exists(saved));
  EXPECT_TRUE(boxes.boxes().empty());
  // After a capture it copies lxpic.bmp.
  ASSERT_TRUE(lx::WritePictureFile(lx::HandOffFile("lxpic.bmp"), small));
  qk::test::ClickAt(page->control(1111), wxPoint(20, 10));
  ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(saved); }));
  std::ifstream a(saved, std::ios::binary), b(lx::HandOffFile("lxpic.bmp"), std::ios::binary);
  std::stringstream sa, sb;
  sa << a.rdbuf();
  sb << b.rdbuf();
  EXPECT_EQ(sa.str(), sb.str());
  SetSaveFileHandler({});
}

TEST_F(LxWindowsTest, ColourPageReadsConvertsAndGenerates) {
  Open(0);
  // Painted once the sheet has moved away: its old place is bare root.
  other.Paint(0, 0, 60, 60, 0xFF0000);
  other.Paint(60, 0, 60, 60, 0x0000FF);
  other.Paint(120, 0, 60, 60, 0xFFFFFF);
  other.Paint(180, 0, 60, 60, 0x808080);
  lx::CMyColorDialogInfo* page = sheet->colourPage();
  EXPECT_EQ(page->status()->GetLabel(), U("请输入R.G.B三值生成颜色值!"));
  EXPECT_EQ(ColourBox(1120), "00");
  EXPECT_EQ(ColourBox(1123), "000000");
  EXPECT_EQ(ColourBox(1124), "0");
  EXPECT_FALSE(page->control(1097)->IsEnabled());
  PumpEvents(50);
  qk::test::SaveScreenshot(sheet, "lxpryx_colour_page_start");
  struct Pick {
    int x, y;
    const char* hex;
    const char* decimal;
    const char* channels[6];
    int h, s, l;
  } picks[] = {
      {10, 20, "FF0000", "255", {"FF", "00", "00", "255", "0", "0"}, 0, 240, 120},
      {70, 20, "0000FF", "16711680", {"00", "00", "FF", "0", "0", "255"}, 160, 240, 120},
      {130, 20, "FFFFFF", "16777215", {"FF", "FF", "FF", "255", "255", "255"}, 0, 0, 240},
      {190, 20, "808080", "8421504", {"80", "80", "80", "128", "128", "128"}, 0, 0, 120},
  };
  for (const Pick& p : picks) {
    page->box(1026)->SetValue(wxString::Format("%d", p.x));
    page->box(1027)->SetValue(wxString::Format("%d", p.y));
    qk::test::ClickAt(page->control(1018), wxPoint(20, 10));
    ASSERT_TRUE(PumpUntil([&] { return ColourBox(1044) == p.hex; })) << p.hex;
    EXPECT_EQ(ColourBox(1045), p.decimal);
    const int ids[] = {1046, 1047, 1048, 1054, 1055, 1056};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ColourBox(ids[i]), p.channels[i]) << p.hex << " " << ids[i];
    EXPECT_EQ(ColourBox(1049), wxString::Format("%d", p.h));
    EXPECT_EQ(ColourBox(1050), wxString::Format("%d", p.s));
    EXPECT_EQ(ColourBox(1051), wxString::Format("%d", p.l));
  }
  // Pasted into 1044: "12G456" keeps "12", the system value follows.
  wxTextCtrl* hex = page->box(1044);
  {
    wxClipboardLocker lock;
    wxTheClipboard->SetData(new wxTextDataObject("12G456"));
  }
  qk::test::FocusTopLevel(sheet);
  qk::test::ClickAt(hex, wxPoint(10, 8));
  hex->SelectAll();
  qk::test::TapKeys({"Control_L", "v"});
  ASSERT_TRUE(PumpUntil([&] { return hex->GetValue() == "12"; })) << hex->GetValue();
  EXPECT_EQ(ColourBox(1045), "1179648");
  // Eight nines typed into 1045: seven stay.
  wxTextCtrl* decimal = page->box(1045);
  qk::test::ClickAt(decimal, wxPoint(10, 8));
  decimal->SelectAll();
  qk::test::TypeText("99999999");
  ASSERT_TRUE(PumpUntil([&] { return decimal->GetValue() == "9999999"; })) << decimal->GetValue();
  EXPECT_EQ(ColourBox(1044), "7F9698");
  PumpEvents(50);
  qk::test::SaveScreenshot(sheet, "lxpryx_colour_page_typed");

  // The generator: hexadecimal, R "1FF" is wrong.
  page->box(1120)->SetValue("1ff");
  EXPECT_EQ(ColourBox(1120), "1FF");
  qk::test::ClickAt(page->control(1125), wxPoint(20, 10));
  ASSERT_TRUE(PumpUntil([&] { return page->status()->GetLabel() == U("生成失败,输入R值错误!"); }));
  // "10进制": 255, 128, 0 give FF8000; 300 is taken modulo 256.
  qk::test::ClickAt(page->control(1128), wxPoint(6, 8));
  ASSERT_TRUE(PumpUntil([&] { return page->base() == lx::kBaseDecimal; }));
  page->box(1120)->SetValue("255");
  page->box(1121)->SetValue("128");
  page->box(1122)->SetValue("0");
  qk::test::ClickAt(page->control(1125), wxPoint(20, 10));
  ASSERT_TRUE(PumpUntil([&] { return ColourBox(1123) == "FF8000"; }));
  EXPECT_EQ(ColourBox(1124), "16744448");
  EXPECT_EQ(page->status()->GetLabel(), U("生成完成……"));
  page->box(1121)->SetValue("300");
  page->Generate();
  EXPECT_EQ(ColourBox(1123), "FF2C00");
  // "16进制" twice keeps FF.
  page->box(1121)->SetValue("128");
  qk::test::ClickAt(page->control(1127), wxPoint(6, 8));
  ASSERT_TRUE(PumpUntil([&] { return page->base() == lx::kBaseHex; }));
  EXPECT_EQ(ColourBox(1120), "FF");
  EXPECT_EQ(ColourBox(1121), "80");
  qk::test::ClickAt(page->control(1127), wxPoint(6, 8));
  PumpEvents(100);
  EXPECT_EQ(ColourBox(1120), "FF");
  // "↑查RGB" splits the colour value in the base.
  page->box(1123)->SetValue("102030");
  page->Split();
  EXPECT_EQ(ColourBox(1124), "1056816");
  EXPECT_EQ(ColourBox(1121), "20");

  // A chosen window: X and Y count from its client origin.
  const Window window = other.Make(0, 300, 60, 100, 100, 0x00FF00);
  qk::test::ClickAt(page->control(1053), wxPoint(6, 8));
  ASSERT_TRUE(PumpUntil([&] { return page->control(1097)->IsEnabled(); }));
  page->box(1043)->SetValue(Dec(window));
  page->box(1026)->SetValue("10");
  page->box(1027)->SetValue("20");
  page->PickColour();
  EXPECT_EQ(ColourBox(1044), "00FF00");
  // Digits only in the handle and point boxes.
  page->box(1043)->SetValue("12x");
  EXPECT_EQ(ColourBox(1043), "12");
}

TEST_F(LxWindowsTest, FullScreenViewKeepsEscPicksColoursAndConfinesTheDrag) {
  Open(1);
  lx::CMyShowPic* view = sheet->imagePage()->view();
  RgbPicture picture = RgbPicture::Filled(400, 300, 0);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) picture.SetPixel(x, y, static_cast<uint32_t>(x | (y << 8) | (0x40 << 16)));
  qk::image::BitmapInfoHeader header;
  qk::image::MakeBitmapInfo24(picture, header);
  const std::string path = home.str() + "/full.bmp";
  ASSERT_TRUE(qk::image::WriteBitmapFile(header, path, picture));
  ASSERT_TRUE(view->LoadPicture(path));
  view->RunCommand(lx::ID_FULLSCREEN_PICTURE);
  lx::CMyPicFullScreenShow* full = view->fullScreen();
  ASSERT_TRUE(PumpUntil([&] { return full->IsShownOnScreen(); }));
  EXPECT_TRUE(view->pointMenu()->IsChecked(lx::ID_FULLSCREEN_PICTURE - 30000));
  EXPECT_EQ(full->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(full->GetSize(), wxSize(1600, 1000));
  EXPECT_FALSE(full->GetWindowStyleFlag() & wxSTAY_ON_TOP);
  PumpEvents(200);
  qk::test::SaveScreenshot(full, "lxpryx_full_screen");
  // Esc does nothing.
  qk::test::FocusTopLevel(full);
  qk::test::TapKeys({"Escape"});
  PumpEvents(200);
  EXPECT_TRUE(full->IsShown());

  // A right click at (120, 45), then "颜色信息加入到 点1".
  bool chosen = false;
  {
    qk::test::TimerSteps steps([&] {
      GtkWidget* menu = qk::test::ShownPopupMenu();
      if (!menu) return false;
      for (auto& [label, item] : qk::test::PopupMenuItems(menu))
        if (label == U("颜色信息加入到 点1")) {
          qk::test::ClickWidget(item);
          chosen = true;
          return true;
        }
      return false;
    });
    qk::test::ClickAtScreen(wxPoint(120, 45), 3);
    ASSERT_TRUE(PumpUntil([&] { return chosen; }));
    PumpUntil([] { return qk::test::ShownPopupMenu() == nullptr; });
  }
  PumpEvents(100);
  EXPECT_EQ(sheet->picker()->pointText(0)->GetValue(), "[120,45] 782D40");
  EXPECT_FALSE(full->pointMenu()->IsEnabled(lx::ID_TRANSPARENT_PICTURE - 30000));
  EXPECT_TRUE(view->pointMenu()->IsEnabled(lx::ID_TRANSPARENT_PICTURE - 30000));
  EXPECT_TRUE(view->pointMenu()->IsEnabled(lx::ID_EDIT_PICTURE - 30000));

  // A drag keeps the pointer on the picture, then "全屏显示" leaves.
  bool left = false;
  wxPoint held;
  {
    qk::test::TimerSteps steps([&] {
      GtkWidget* menu = qk::test::ShownPopupMenu();
      if (!menu) return false;
      for (auto& [label, item] : qk::test::PopupMenuItems(menu))
        if (label == U("全屏显示")) {
          qk::test::ClickWidget(item);
          left = true;
          return true;
        }
      return false;
    });
    qk::test::MovePointerTo(wxPoint(300, 200));
    PumpEvents(50);
    qk::test::ButtonDown(1);
    PumpEvents(100);
    EXPECT_TRUE(full->confined());
    qk::test::MovePointerTo(wxPoint(350, 250));
    PumpEvents(50);
    qk::test::MovePointerTo(wxPoint(900, 700));
    PumpEvents(100);
    qk::screen::GetPointerPosition(held.x, held.y);
    qk::test::ButtonUp(1);
    ASSERT_TRUE(PumpUntil([&] { return left; }));
  }
  EXPECT_EQ(held, wxPoint(399, 299));
  EXPECT_TRUE(PumpUntil([&] { return !full->IsShown(); }));
  EXPECT_FALSE(view->pointMenu()->IsChecked(lx::ID_FULLSCREEN_PICTURE - 30000));
  EXPECT_EQ(full->lastMenu(), 147);
}

}  // namespace
