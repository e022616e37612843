// The image assistant driven through its own X server: the widgets, the
// window and its tabs, the views, the tool bar and its keys, and phone
// snapshots against the fake adb and the fake phone. Screenshots are saved.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/scrolbar.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "adb_scenario.h"
#include "base/globals.h"
#include "base/settings.h"
#include "build_android/device_link.h"
#include "build_android_ui/phone_dialogs.h"
#include "fake_phone.h"
#include "gui_test.h"
#include "imageassist/buttoncollection.h"
#include "imageassist/dicteditdlg.h"
#include "imageassist/editimagedlg.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/pickcolordlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"
#include "imagewidgets/widgets.h"
#include "platform/choosers.h"
#include "platform/screen.h"
#include "temp_dir.h"
#include "x_input.h"
// After the test framework and the toolkit: Xlib defines None.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// Presses or releases the left button through the X server, where the
// pointer stands.
void Button(bool down) {
  Display* d = XOpenDisplay(nullptr);
  XTestFakeButtonEvent(d, 1, down ? True : False, CurrentTime);
  XFlush(d);
  XCloseDisplay(d);
  qk::test::PumpEvents(40);
}

using qk::test::PumpEvents;
using qk::test::PumpUntil;
wxString U(const char* t) { return wxString::FromUTF8(t); }

std::string WriteBmp(const std::string& path, int w, int h, uint32_t colour) {
  qk::image::RgbPicture p = qk::image::RgbPicture::Filled(w, h, colour);
  if (w > 2 && h > 2) p.SetPixel(2, 1, 0x123456);
  qk::image::BitmapInfoHeader header;
  qk::image::MakeBitmapInfo24(p, header);
  qk::image::WriteBitmapFile(header, path, p);
  return path;
}

// The owner of a pick icon, counting what the icon tells it.
struct PickOwner : IMyPicOwner {
  bool bound = false;
  int started = 0, ended = 0;
  bool IsWindowBound() const override { return bound; }
  void OnPickStarted() override { ++started; }
  void OnPickEnded() override { ++ended; }
};

// A shown frame holding one pick icon.
CMyPic* PickFrame(PickOwner& owner, wxFrame*& frame) {
  frame = new wxFrame(nullptr, wxID_ANY, "pick", wxPoint(100, 100), wxSize(200, 120));
  auto* pic = new CMyPic(frame, 1, &owner, wxPoint(20, 20));
  frame->Show();
  PumpUntil([frame] { return frame->IsShownOnScreen(); });
  PumpEvents(150);
  return pic;
}

class Assistant : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    setenv("XDG_CACHE_HOME", (dir.str() + "/cache").c_str(), 1);
    if (!g_imageAssistantDlg) g_imageAssistantDlg = new CMyImageAssistantDlg();
    a = g_imageAssistantDlg;
    g_SnapshotNewTab = false;
    g_projectPlatform = ProjectPlatform::Windows;
    qk::android::g_DebugAppConnected = false;
  }
  void TearDown() override {
    // Back to the one first tab for the next case.
    while (a->tabs()->GetPageCount() > 1) a->tabs()->DeletePage(1);
    a->tabs()->SetPageText(0, U("快照#0"));
    a->RestartSnapshotCounter();
    a->ShowSnapshotPage();
    qk::test::GuiTest::TearDown();
  }
  void Click(wxWindow* w) {
    qk::test::ClickAt(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
    PumpEvents(60);
  }
  void ShowIt() {
    a->ShowOnTop();
    PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
    PumpEvents(150);
  }
  std::vector<wxString> Labels() {
    std::vector<wxString> labels;
    for (size_t i = 0; i < a->tabs()->GetPageCount(); ++i) labels.push_back(a->tabs()->GetPageText(i));
    return labels;
  }
  qk::test::TempDir dir;
  CMyImageAssistantDlg* a = nullptr;
};

TEST_F(Assistant, PngPicturesAndThePickIcon) {
  CPngImage2 png;
  wxBitmap target(40, 40);
  wxMemoryDC dc(target);
  EXPECT_FALSE(png.Draw(dc, 0, 0)) << "nothing loaded";
  EXPECT_FALSE(png.DrawStretched(dc, 0, 0, 10, 10, 0, 0, 5, 5));
  EXPECT_FALSE(png.LoadFromResource(9999));
  ASSERT_TRUE(png.LoadFromResource(497));
  const wxBitmap* first = png.picture();
  EXPECT_FALSE(png.LoadFromResource(498)) << "a second load is refused";
  EXPECT_EQ(png.picture(), first);
  EXPECT_TRUE(png.Draw(dc, 0, 0));
  png.Free();
  EXPECT_FALSE(png.loaded());
  dc.SelectObject(wxNullBitmap);

  // The pictures are real drawings, all different.
  std::vector<std::pair<std::string, wxImage>> pictures;
  for (int id : {128, 360, 369, 370, 371, 379, 380, 382, 486, 487, 497, 498, 499})
    pictures.push_back({std::to_string(id), qk::image::PngResourceImage(id)});
  qk::test::ExpectDistinctPictures(pictures);

  PickOwner owner;
  wxFrame* frame = nullptr;
  CMyPic* pic = PickFrame(owner, frame);
  EXPECT_EQ(pic->shownIcon(), 497);
  owner.bound = true;
  qk::test::MovePointerTo(pic, wxPoint(10, 10));
  qk::test::ClickAt(pic, wxPoint(10, 10));
  PumpEvents(60);
  EXPECT_FALSE(pic->HasCapture());
  EXPECT_EQ(pic->shownIcon(), 497);
  EXPECT_EQ(owner.started, 0);
  owner.bound = false;
  // Pressed on the icon, released over another program's window.
  auto* other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(500, 100), wxSize(200, 200));
  other->Show();
  PumpUntil([other] { return other->IsShownOnScreen(); });
  PumpEvents(100);
  qk::test::MovePointerTo(pic, wxPoint(10, 10));
  PumpEvents(30);
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetEventObject(pic);
  press.SetPosition(wxPoint(10, 10));
  pic->GetEventHandler()->ProcessEvent(press);
  PumpEvents(80);
  EXPECT_TRUE(pic->HasCapture());
  EXPECT_EQ(pic->shownIcon(), 498);
  qk::test::SaveScreenshot(frame, "assistant_pick_icon_held");
  qk::test::MovePointerTo(other, wxPoint(100, 100));
  PumpEvents(30);
  wxMouseEvent release(wxEVT_LEFT_UP);
  release.SetEventObject(pic);
  release.SetPosition(pic->ScreenToClient(other->ClientToScreen(wxPoint(100, 100))));
  pic->GetEventHandler()->ProcessEvent(release);
  PumpEvents(40);
  EXPECT_FALSE(pic->HasCapture());
  EXPECT_EQ(pic->shownIcon(), 497);
  EXPECT_EQ(owner.started, 1);
  EXPECT_EQ(owner.ended, 1);
  qk::test::SaveScreenshot(frame, "assistant_pick_icon_idle");
  other->Destroy();
  frame->Destroy();
  PumpEvents(50);
}

TEST_F(Assistant, HiddenUntilShownAndKeptWhenClosed) {
  EXPECT_FALSE(a->IsShown());
  EXPECT_EQ(a->GetTitle(), U("图色助手"));
  const wxSize dlu = a->ConvertDialogToPixels(wxSize(630, 367));
  EXPECT_EQ(a->GetClientSize(), dlu);
  EXPECT_FALSE(a->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_FALSE(a->HasFlag(wxRESIZE_BORDER));
  a->Move(120, 60);
  ShowIt();
  const wxPoint where = a->GetPosition();
  a->AddCaptureTab(wxString::FromUTF8(WriteBmp(dir.str() + "/c.bmp", 30, 20, 0x00FF00)));
  a->ShowDictionaryPage();
  a->Close();  // the close box
  PumpEvents(80);
  EXPECT_FALSE(a->IsShown());
  ShowIt();
  EXPECT_EQ(a->GetPosition(), where) << "shown in place";
  EXPECT_EQ(a->tabs()->GetPageCount(), 2u);
  EXPECT_TRUE(a->tabs()->View(1)->picture());
  EXPECT_EQ(a->pageState(), 1);
  a->SetDeviceCaption(true, true);
  EXPECT_EQ(a->GetTitle(), U("图色助手 - 已连接设备"));
  a->SetDeviceCaption(true, false);
  EXPECT_EQ(a->GetTitle(), U("图色助手 - 未连接设备"));
  a->SetDeviceCaption(false, false);
  EXPECT_EQ(a->GetTitle(), U("图色助手"));
}

TEST_F(Assistant, SnapshotPixelsAndTabLabels) {
  EXPECT_EQ(GetSnapshotPixel(0, 0), 0u) << "no picture";
  const wxString bmp = wxString::FromUTF8(WriteBmp(dir.str() + "/p.bmp", 8, 5, 0x0000FF));
  g_SnapshotNewTab = true;
  a->AddSnapshotTab(bmp);
  EXPECT_EQ(a->tabs()->GetSelection(), 1);
  a->AddCaptureTab(bmp);
  EXPECT_EQ(a->tabs()->GetSelection(), 2);
  a->AddSnapshotTab(bmp);
  EXPECT_EQ(a->tabs()->GetSelection(), 3);
  EXPECT_EQ(Labels(), (std::vector<wxString>{U("快照#0"), U("快照#1"), U("截取图 "), U("快照#3")}));
  EXPECT_EQ(GetSnapshotPixel(0, 0), 0x0000FFu) << "red in the low byte";
  EXPECT_EQ(GetSnapshotPixel(2, 1), 0x123456u);
  EXPECT_EQ(GetSnapshotPixel(8, 0), 0x1FFFFFFu);
  EXPECT_EQ(GetSnapshotPixel(0, -1), 0x1FFFFFFu);
  EXPECT_EQ(GetSnapshotPixel(0, 5), 0x1FFFFFFu);
  // Without a new tab the active one takes the picture and keeps its label.
  g_SnapshotNewTab = false;
  a->tabs()->SetSelection(2);
  const wxString other = wxString::FromUTF8(WriteBmp(dir.str() + "/q.bmp", 4, 4, 0xABCDEF));
  a->AddSnapshotTab(other);
  EXPECT_EQ(a->tabs()->GetPageText(2), U("截取图 "));
  EXPECT_EQ(GetSnapshotPixel(1, 1), 0xABCDEFu);
  EXPECT_EQ(a->tabs()->GetPageCount(), 4u);

  // Closing: the first tab refuses, the last other one relabels it.
  ShowIt();
  wxAuiNotebookEvent first(wxEVT_AUINOTEBOOK_PAGE_CLOSE, a->tabs()->GetId());
  first.SetSelection(0);
  first.SetEventObject(a->tabs());
  a->tabs()->GetEventHandler()->ProcessEvent(first);
  EXPECT_FALSE(first.IsAllowed());
  while (a->tabs()->GetPageCount() > 1) {
    a->tabs()->SetSelection(a->tabs()->GetPageCount() - 1);
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, a->tabs()->GetId());
    close.SetSelection(a->tabs()->GetSelection());
    close.SetEventObject(a->tabs());
    a->tabs()->GetEventHandler()->ProcessEvent(close);
    ASSERT_TRUE(close.IsAllowed());
    a->tabs()->DeletePage(a->tabs()->GetSelection());
    wxAuiNotebookEvent closed(wxEVT_AUINOTEBOOK_PAGE_CLOSED, a->tabs()->GetId());
    closed.SetEventObject(a->tabs());
    a->tabs()->GetEventHandler()->ProcessEvent(closed);
  }
  EXPECT_EQ(Labels(), (std::vector<wxString>{U("快照#0")}));
  g_SnapshotNewTab = true;
  a->AddSnapshotTab(bmp);
  EXPECT_EQ(a->tabs()->GetPageText(1), U("快照#1"));
  PumpEvents(100);
  qk::test::SaveScreenshot(a, "assistant_tabs");
}

TEST_F(Assistant, ViewsDrawScrollLoadAndSave) {
  ShowIt();
  CMyShowImageDlg* view = a->tabs()->View(0);
  const wxRect area = view->viewArea();
  auto paint = [&] {
    wxBitmap b(area.width, area.height);
    wxMemoryDC dc(b);
    view->PaintView(dc);
    dc.SelectObject(wxNullBitmap);
    return b.ConvertToImage();
  };
  wxImage empty = paint();
  EXPECT_EQ(wxColour(empty.GetRed(5, 5), empty.GetGreen(5, 5), empty.GetBlue(5, 5)), wxColour(0x80, 0x80, 0x80));
  EXPECT_EQ(wxColour(empty.GetRed(100, 100), empty.GetGreen(100, 100), empty.GetBlue(100, 100)), *wxRED);
  qk::test::SaveScreenshot(a, "assistant_empty_view");

  // A small picture sits top left on grey inside a black frame; dragging it
  // does not move it.
  ASSERT_TRUE(view->LoadPicture(wxString::FromUTF8(WriteBmp(dir.str() + "/s.bmp", 69, 40, 0x00FFFF))));
  qk::test::MovePointerTo(view, wxPoint(30, 30));
  Button(true);
  qk::test::MovePointerTo(view, wxPoint(60, 50));
  PumpEvents(40);
  Button(false);
  PumpEvents(40);
  EXPECT_EQ(view->hpos(), 0);
  EXPECT_EQ(view->vpos(), 0);
  wxImage small = paint();
  EXPECT_EQ(small.GetRed(0, 0), 255);
  EXPECT_EQ(small.GetBlue(0, 0), 0);
  EXPECT_EQ(small.GetRed(100, 60), 0x80);
  EXPECT_EQ(small.GetRed(area.width - 1, 60), 0) << "the black frame";
  view->Refresh();
  PumpEvents(100);
  qk::test::SaveScreenshot(a, "assistant_small_picture");
  auto line = [&](wxScrollBar* bar, wxEventType type) {
    wxScrollEvent e(type, bar->GetId(), 0, bar->IsVertical() ? wxVERTICAL : wxHORIZONTAL);
    e.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(e);
  };
  line(view->hbar(), wxEVT_SCROLL_LINEDOWN);
  EXPECT_EQ(view->hpos(), 0) << "69 / 70 is no step";
  ASSERT_TRUE(view->LoadPicture(wxString::FromUTF8(WriteBmp(dir.str() + "/b.bmp", 1400, 1400, 0xFF00FF))));
  line(view->hbar(), wxEVT_SCROLL_LINEDOWN);
  EXPECT_EQ(view->hpos(), 20) << "1400 / 70";
  line(view->vbar(), wxEVT_SCROLL_LINEDOWN);
  EXPECT_EQ(view->vpos(), 20);
  line(view->hbar(), wxEVT_SCROLL_LINEUP);
  line(view->hbar(), wxEVT_SCROLL_LINEUP);
  EXPECT_EQ(view->hpos(), 0);
  line(view->vbar(), wxEVT_SCROLL_BOTTOM);
  EXPECT_EQ(view->vpos(), 1400 - area.height);
  // A drag moves the picture with the pointer.
  qk::test::MovePointerTo(view, wxPoint(100, 100));
  Button(true);
  qk::test::MovePointerTo(view, wxPoint(90, 120));
  PumpEvents(40);
  Button(false);
  PumpEvents(40);
  EXPECT_EQ(view->hpos(), 10);
  EXPECT_EQ(view->vpos(), 1400 - area.height - 20);

  // Saving.
  EXPECT_EQ(SnapshotSaveName(wxDateTime(3, wxDateTime::Mar, 2014, 9, 5, 7)), "QK20143390507");
  wxString filter;
  const wxString saved = wxString::FromUTF8(dir.str() + "/saved.bmp");
  SetSaveFileHandler([&](wxWindow*, const wxString&, const wxString&, const wxString& wildcard) {
    filter = wildcard;
    return saved;
  });
  const wxString cwd = wxGetCwd();
  view->SavePictureAs();
  EXPECT_EQ(filter, "Save File(*.bmp)|*.bmp");
  EXPECT_TRUE(std::filesystem::exists(saved.utf8_string()));
  SetSaveFileHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&) {
    return wxString::FromUTF8(dir.str() + "/no/such/x.bmp");
  });
  view->SavePictureAs();
  SetSaveFileHandler({});
  EXPECT_EQ(wxGetCwd(), cwd);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, U("创建位图文件失败，请确认文件路径是否正确！"));

  // Loads that fail.
  std::filesystem::path junk = dir.str() + "/junk.bmp";
  { std::ofstream(junk) << "no picture here"; }
  EXPECT_FALSE(view->LoadPicture(wxString::FromUTF8(junk.string())));
  EXPECT_EQ(boxes.boxes().back().text, U("加载图片失败,可能是图片数据损坏,请重试!"));
  EXPECT_FALSE(view->picture());
  EXPECT_FALSE(view->LoadPicture(wxString()));
  EXPECT_EQ(boxes.boxes().back().text, U("加载的图片路径出现异常!"));
  view->SavePictureAs();
  EXPECT_EQ(boxes.boxes().back().text, U("未加载图片,请先加载图片再点击保存!"));
}

TEST_F(Assistant, ToolBarKeysAndButtons) {
  ShowIt();
  CMyButtonCollection* bar = a->toolbar();
  EXPECT_TRUE(bar->IsMarked(CMyButtonCollection::kPageSnapshot));
  EXPECT_EQ(bar->Control(CMyButtonCollection::kSnapshot)->GetLabel(), U("快照(安卓)"));
  EXPECT_EQ(bar->Control(CMyButtonCollection::kPageSnapshot)->GetToolTipText(), U("用于手机快照处理的界面"));
  EXPECT_EQ(bar->Control(CMyButtonCollection::kCrop)->GetToolTipText(), U("智能裁剪图片(注:四边的颜色必须一致)"));
  EXPECT_EQ(static_cast<wxChoice*>(bar->Control(CMyButtonCollection::kModeA))->GetStringSelection(), U("1 模式"));
  qk::test::SaveScreenshot(a, "assistant_snapshot_page");

  // An arrow key on a tool bar button moves the pointer by one pixel.
  wxWindow* save = bar->Control(CMyButtonCollection::kSave);
  qk::test::FocusTopLevel(a);
  save->SetFocus();
  PumpEvents(60);
  qk::test::MovePointerTo(a, wxPoint(300, 300));
  PumpEvents(40);
  int x0, y0, x1, y1;
  ASSERT_TRUE(qk::screen::GetPointerPosition(x0, y0));
  qk::test::TapKeys({"Right"});
  PumpEvents(60);
  ASSERT_TRUE(qk::screen::GetPointerPosition(x1, y1));
  EXPECT_EQ(x1, x0 + 1);
  EXPECT_EQ(y1, y0);
  qk::test::TapKeys({"Up"});
  PumpEvents(60);
  ASSERT_TRUE(qk::screen::GetPointerPosition(x1, y1));
  EXPECT_EQ(y1, y0 - 1);
  EXPECT_EQ(wxWindow::FindFocus(), save) << "the key moved nothing else";
  // On a view's scroll bar too.
  a->tabs()->View(0)->vbar()->SetFocus();
  PumpEvents(40);
  ASSERT_TRUE(qk::screen::GetPointerPosition(x0, y0));
  qk::test::TapKeys({"Down"});
  PumpEvents(60);
  ASSERT_TRUE(qk::screen::GetPointerPosition(x1, y1));
  EXPECT_EQ(y1, y0 + 1);
  EXPECT_EQ(x1, x0);
  // Enter and Escape on a button neither press it nor close the window.
  int loads = 0;
  SetOpenFileChooser([&](wxWindow*, const wxString&, const wxString&, const wxString&) {
    ++loads;
    return wxString();
  });
  bar->Control(CMyButtonCollection::kLoad)->SetFocus();
  PumpEvents(40);
  qk::test::TapKeys({"Return"});
  qk::test::TapKeys({"Escape"});
  PumpEvents(80);
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(a->IsShown());
  // A click does press it, with the BMP filter.
  wxString filter;
  SetOpenFileChooser([&](wxWindow*, const wxString&, const wxString&, const wxString& wildcard) {
    filter = wildcard;
    return wxString::FromUTF8(WriteBmp(dir.str() + "/l.bmp", 20, 20, 0xFF0000));
  });
  Click(bar->Control(CMyButtonCollection::kLoad));
  SetOpenFileChooser({});
  EXPECT_EQ(filter, U("BMP 位图文件(*.bmp)|*.bmp"));
  EXPECT_EQ(a->tabs()->GetPageText(a->tabs()->GetSelection()), U("截取图 "));

  // The editor page: no picture, every tool disabled.
  Click(bar->Control(CMyButtonCollection::kPageEditor));
  EXPECT_EQ(a->pageState(), 2);
  EXPECT_TRUE(bar->IsMarked(CMyButtonCollection::kPageEditor));
  for (int id : {1116, 1117, 1118, 1119, 1120, 1121, 1122, 1115, 1123, 1126}) EXPECT_FALSE(bar->Control(id)->IsEnabled()) << id;
  bar->UpdateEditorTools(true);
  PumpEvents(40);
  qk::test::SaveScreenshot(a, "assistant_editor_tools");
  wxWindow* in = bar->Control(CMyButtonCollection::kZoomIn);
  for (int i = 0; i < 7; ++i) Click(in);
  EXPECT_EQ(bar->zoomLevel(), 8);
  EXPECT_FALSE(in->IsEnabled());
  Click(bar->Control(CMyButtonCollection::kZoomReset));
  EXPECT_TRUE(in->IsEnabled());
  EXPECT_FALSE(bar->Control(CMyButtonCollection::kZoomOut)->IsEnabled());
  Click(bar->Control(CMyButtonCollection::kPen));
  EXPECT_EQ(bar->editorTool(), 3);
  EXPECT_TRUE(bar->IsMarked(CMyButtonCollection::kPen));
  Click(bar->Control(CMyButtonCollection::kPageDictionary));
  EXPECT_EQ(a->pageState(), 1);
  EXPECT_FALSE(bar->Control(CMyButtonCollection::kPen)->IsShown());
  Click(bar->Control(CMyButtonCollection::kPageSnapshot));
  EXPECT_EQ(a->pageState(), 0);
  EXPECT_TRUE(bar->Control(CMyButtonCollection::kSnapshot)->IsShown());
}

TEST_F(Assistant, PickIconPressedThroughTheServerKeepsTheCaptureUntilReleasedOverAnotherClient) {
  PickOwner owner;
  wxFrame* frame = nullptr;
  CMyPic* pic = PickFrame(owner, frame);
  // A window of another X client, on a connection of its own.
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 600, 150, 200, 200, 0, 0, 0x2060C0);
  XSelectInput(other, window, StructureNotifyMask);
  XMapRaised(other, window);
  XFlush(other);
  PumpUntil([&] {
    XWindowAttributes attributes;
    return XGetWindowAttributes(other, window, &attributes) && attributes.map_state == IsViewable;
  }, 3000);
  PumpEvents(100);

  qk::test::MovePointerTo(pic, wxPoint(10, 10));
  PumpEvents(40);
  Button(true);
  PumpUntil([pic] { return pic->HasCapture(); }, 2000);
  EXPECT_TRUE(pic->HasCapture());
  EXPECT_EQ(pic->shownIcon(), 498);
  EXPECT_EQ(owner.started, 1);
  // Held while the pointer leaves for the other client's window.
  qk::test::MovePointerTo(wxPoint(700, 250));
  PumpEvents(100);
  EXPECT_TRUE(pic->HasCapture());
  EXPECT_EQ(pic->shownIcon(), 498);
  EXPECT_EQ(owner.ended, 0);
  qk::test::SaveScreenshot(frame, "assistant_pick_held_over_other_client");
  Button(false);
  PumpUntil([pic] { return !pic->HasCapture(); }, 2000);
  EXPECT_FALSE(pic->HasCapture());
  EXPECT_EQ(pic->shownIcon(), 497);
  EXPECT_EQ(owner.ended, 1);
  PumpEvents(60);
  qk::test::SaveScreenshot(frame, "assistant_pick_released_over_other_client");
  XDestroyWindow(other, window);
  XCloseDisplay(other);
  frame->Destroy();
  PumpEvents(50);
}

TEST_F(Assistant, ViewMenuListsItsEntriesAndHandsThePictureToTheOtherPages) {
  ShowIt();
  CMyShowImageDlg* view = a->tabs()->View(0);
  // Right-clicks the view through the server and picks `entry` from the
  // menu shown; the entries seen come back.
  auto choose = [&](const wxString& entry, const std::string& shot) {
    bool clicked = false;
    std::vector<wxString> shown = qk::test::ChoosePopupEntry(view, wxPoint(40, 40), entry, shot, clicked);
    EXPECT_TRUE(clicked) << entry;
    return shown;
  };
  const std::filesystem::path edit = dir.str() + "/cache/QK/tempEdit.bmp";
  // Without a picture neither hand-over does anything.
  std::vector<wxString> expected;
  for (int i = 1; i <= 9; ++i) expected.push_back(wxString::Format(U("颜色加入第%d点"), i));
  for (const char* t : {"颜色加入第0点", "制作字库", "编辑图片", "取消"}) expected.push_back(U(t));
  EXPECT_EQ(choose(U("制作字库"), "assistant_view_menu"), expected);
  EXPECT_EQ(a->pageState(), 0);
  EXPECT_FALSE(std::filesystem::exists(edit));

  ASSERT_TRUE(view->LoadPicture(wxString::FromUTF8(WriteBmp(dir.str() + "/m.bmp", 50, 30, 0x3366CC))));
  choose(U("取消"), "");
  EXPECT_EQ(a->pageState(), 0);
  EXPECT_FALSE(std::filesystem::exists(edit));
  // 33018: the picture to the work file, the dictionary page, its button ticked.
  choose(U("制作字库"), "");
  EXPECT_EQ(a->pageState(), 1);
  EXPECT_TRUE(a->dictionaryPage()->IsShown());
  EXPECT_FALSE(a->tabs()->IsShown());
  EXPECT_TRUE(a->toolbar()->IsMarked(CMyButtonCollection::kPageDictionary));
  EXPECT_FALSE(a->toolbar()->Control(CMyButtonCollection::kSnapshot)->IsShown()) << "page controls hidden";
  std::string bytes;
  {
    std::ifstream in(edit, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::optional<qk::image::RgbPicture> written = qk::image::ReadBitmap(bytes);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->rgb, view->picture()->rgb);
  PumpEvents(100);
  qk::test::SaveScreenshot(a, "assistant_menu_dictionary_page");
  // 32919: the editor page and its tools.
  a->ShowSnapshotPage();
  PumpEvents(100);
  std::filesystem::remove(edit);
  choose(U("编辑图片"), "");
  EXPECT_EQ(a->pageState(), 2);
  EXPECT_TRUE(a->editorPage()->IsShown());
  EXPECT_FALSE(a->tabs()->IsShown());
  EXPECT_FALSE(a->pickerPage()->IsShown());
  EXPECT_TRUE(a->toolbar()->Control(CMyButtonCollection::kPen)->IsShown());
  EXPECT_TRUE(std::filesystem::exists(edit));
  PumpEvents(100);
  qk::test::SaveScreenshot(a, "assistant_menu_editor_page");
}

TEST_F(Assistant, EscapeOnATabDoesNothing) {
  ShowIt();
  const wxString bmp = wxString::FromUTF8(WriteBmp(dir.str() + "/e.bmp", 40, 40, 0x00FF00));
  a->AddCaptureTab(bmp);
  PumpEvents(100);
  wxAuiTabCtrl* strip = nullptr;
  for (wxWindow* w : a->tabs()->GetChildren())
    if (auto* t = dynamic_cast<wxAuiTabCtrl*>(w)) strip = t;
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->GetPageCount(), 2u);
  const wxRect tab = strip->GetPage(1).rect;
  qk::test::FocusTopLevel(a);
  // On the active tab's label, left of its close button.
  qk::test::ClickAt(strip, wxPoint(tab.x + 8, tab.y + tab.height / 2));
  PumpEvents(80);
  ASSERT_EQ(a->tabs()->GetPageCount(), 2u);
  qk::test::TapKeys({"Escape"});
  PumpEvents(120);
  EXPECT_EQ(a->tabs()->GetPageCount(), 2u);
  EXPECT_EQ(a->tabs()->GetSelection(), 1);
  EXPECT_EQ(a->tabs()->GetPageText(1), U("截取图 "));
  EXPECT_TRUE(a->IsShown());
  EXPECT_TRUE(a->tabs()->View(1)->picture());
  qk::test::SaveScreenshot(a, "assistant_escape_on_tab");
}

class PhoneSnapshots : public Assistant {
 protected:
  void SetUp() override {
    Assistant::SetUp();
    scenario = std::make_unique<fakephone::AdbScenario>(dir.str());
    scenario->Phone(phone.controlPort());
    qk::android::DeviceLinkSetup setup;
    setup.adbPath = scenario->adbPath();
    setup.requestPort = phone.requestPort();
    setup.heartbeatPort = phone.heartbeatPort();
    qk::android::SetDeviceLinkSetup(setup);
    qk::android::SetSelectedDeviceSerial("");
    saved = g_settingsPath;
    g_settingsPath = wxString::FromUTF8(dir.str() + "/MainSettings.ini");
    cwdBefore = std::filesystem::current_path();
    std::filesystem::create_directories(dir.str() + "/cwd");
    std::filesystem::current_path(dir.str() + "/cwd");
  }
  void TearDown() override {
    std::filesystem::current_path(cwdBefore);
    g_settingsPath = saved;
    qk::android::SetDeviceLinkSetup({});
    Assistant::TearDown();
  }
  std::vector<fakephone::Step> Shot(const std::string& bmp) {
    using namespace fakephone;
    return {Read(6), Send("OK"), Read(3), SendLength(static_cast<int32_t>(bmp.size())), Send(bmp)};
  }
  std::vector<wxString> Texts() {
    std::vector<wxString> t;
    for (const auto& b : boxes.boxes()) t.push_back(b.text);
    return t;
  }
  fakephone::FakePhone phone;
  std::unique_ptr<fakephone::AdbScenario> scenario;
  wxString saved;
  std::filesystem::path cwdBefore;
};

TEST_F(PhoneSnapshots, ThreeShotsIntoNewTabsAndAFailureBetween) {
  ShowIt();
  CMyButtonCollection* bar = a->toolbar();
  qk::image::RgbPicture p = qk::image::RgbPicture::Filled(30, 60, 0x00AA00);
  qk::image::BitmapInfoHeader h;
  qk::image::MakeBitmapInfo24(p, h);
  const std::string bmp = qk::image::EncodeBitmapFile(h, p);
  phone.ScriptRequest(Shot(bmp));
  qk::android::g_DebugAppConnected = true;
  static_cast<wxChoice*>(bar->Control(CMyButtonCollection::kCount))->SetSelection(2);
  static_cast<wxCheckBox*>(bar->Control(CMyButtonCollection::kNewTab))->SetValue(true);
  Click(bar->Control(CMyButtonCollection::kSnapshot));
  PumpUntil([&] { return a->tabs()->GetPageCount() == 4; }, 10000);
  EXPECT_EQ(a->tabs()->GetPageCount(), 4u);
  EXPECT_EQ(phone.RequestBytes(), "screen1|0screen1|0screen1|0");
  EXPECT_EQ(GetSnapshotPixel(0, 0), 0x00AA00u);
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.str() + "/cwd")) << "nothing in the current directory";
  EXPECT_TRUE(std::filesystem::exists(dir.str() + "/cache/QK/tempScreen.bmp"));
  EXPECT_EQ(std::filesystem::status(dir.str() + "/cache/QK").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  PumpEvents(100);
  qk::test::SaveScreenshot(a, "assistant_phone_snapshots");
  // A shot that fails is told and adds no tab.
  const size_t before = a->tabs()->GetPageCount();
  static_cast<wxChoice*>(bar->Control(CMyButtonCollection::kCount))->SetSelection(0);
  phone.ScriptRequest({fakephone::Read(6), fakephone::Close()});
  Click(bar->Control(CMyButtonCollection::kSnapshot));
  PumpUntil([&] { return !Texts().empty(); }, 10000);
  EXPECT_EQ(Texts(), (std::vector<wxString>{U("获取手机快照失败!")}));
  EXPECT_EQ(a->tabs()->GetPageCount(), before);
}

TEST_F(PhoneSnapshots, AFailureInTheMiddleOfASeriesAddsNoTabAndTheSeriesGoesOn) {
  ShowIt();
  CMyButtonCollection* bar = a->toolbar();
  qk::image::RgbPicture p = qk::image::RgbPicture::Filled(20, 40, 0xCC3300);
  qk::image::BitmapInfoHeader h;
  qk::image::MakeBitmapInfo24(p, h);
  const std::string bmp = qk::image::EncodeBitmapFile(h, p);
  phone.ScriptRequests({Shot(bmp), {fakephone::Read(6), fakephone::Close()}, Shot(bmp)});
  qk::android::g_DebugAppConnected = true;
  static_cast<wxChoice*>(bar->Control(CMyButtonCollection::kCount))->SetSelection(2);
  static_cast<wxCheckBox*>(bar->Control(CMyButtonCollection::kNewTab))->SetValue(true);
  Click(bar->Control(CMyButtonCollection::kSnapshot));
  PumpUntil([&] { return phone.requestConnections() == 3 && a->tabs()->GetPageCount() == 3; }, 10000);
  PumpEvents(100);
  EXPECT_EQ(phone.requestConnections(), 3);
  EXPECT_EQ(Texts(), (std::vector<wxString>{U("获取手机快照失败!")}));
  EXPECT_EQ(Labels(), (std::vector<wxString>{U("快照#0"), U("快照#1"), U("快照#2")}));
  EXPECT_EQ(GetSnapshotPixel(0, 0), 0xCC3300u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.str() + "/cwd"));
  qk::test::SaveScreenshot(a, "assistant_series_with_a_failure");
}

TEST_F(PhoneSnapshots, TwoDevicesAndNoneSelectedOpenTheDeviceList) {
  ShowIt();
  g_projectPlatform = ProjectPlatform::Android;
  scenario->Rule("devices", {"List of devices attached", "S1\tdevice", "S2\tdevice", ""});
  for (const char* serial : {"S1", "S2"}) {
    const std::string s = serial;
    scenario->Rule("-s " + s + " shell getprop ro.product.brand", {"Brand"});
    scenario->Rule("-s " + s + " shell getprop ro.product.model", {s});
    scenario->Rule("-s " + s + " shell getprop ro.build.version.release", {"12"});
  }
  phone.SetHeartbeat("no");
  bool seen = false;
  qk::test::TimerSteps steps([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CMyDevicesListDlg*>(w); d && d->IsShown() && d->IsModal()) {
        PumpEvents(150);
        qk::test::SaveScreenshot(d, "assistant_device_list");
        seen = true;
        d->EndModal(wxID_CANCEL);
        return true;
      }
    return false;
  });
  Click(a->toolbar()->Control(CMyButtonCollection::kSnapshot));
  PumpUntil([&] { return seen; }, 8000);
  PumpEvents(80);
  EXPECT_TRUE(seen) << "the device list was shown";
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(qk::android::GetSelectedDeviceSerial(), "");
  EXPECT_EQ(a->tabs()->GetPageCount(), 1u);
}

TEST_F(PhoneSnapshots, RefusalsAndDeviceSearch) {
  CMyButtonCollection* bar = a->toolbar();
  g_projectPlatform = ProjectPlatform::Windows;
  bar->OnPhoneSnapshot();
  EXPECT_EQ(Texts(), (std::vector<wxString>{U("此功能为截取手机屏幕快照功能,仅支持安卓项目!")}));
  EXPECT_TRUE(scenario->Log().empty()) << "adb was not asked";
  g_projectPlatform = ProjectPlatform::Android;
  scenario->Rule("devices", {"List of devices attached", ""});
  bar->OnPhoneSnapshot();
  EXPECT_EQ(Texts().back(), U("未检测到手机设备."));
  // The link lost between the click and the start.
  a->TakePhoneSnapshots();
  EXPECT_EQ(Texts().back(), U("QK助手未连接设备,请先连接设备!"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.str() + "/cwd"));
}

}  // namespace
