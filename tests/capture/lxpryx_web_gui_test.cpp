// LXPryx's web-element page and its browser window on an X server of their
// own: pages served by a loopback web server, the finder icon dragged onto
// their elements through the server, the boxes ticked by clicks.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/webview.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "capture/windows.h"
#include "fake_http.h"
#include "gui_test.h"
#include "manual_timers.h"
#include "sheet_test.h"
#include "platform/screen.h"
#include "platform/windows_x11.h"
#include "temp_dir.h"
#include "x_input.h"

namespace {

using qk::test::PumpEvents;
using qk::test::PumpUntil;

wxString U(const char* s) { return wxString::FromUTF8(s); }

// WebKitGTK draws without compositing under Xvfb.
[[maybe_unused]] const bool kNoCompositing = (::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1), true);

// A small PNG picture as the server sends it.
fakehttp::Reply Png() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image(40, 30);
  image.SetRGB(wxRect(0, 0, 40, 30), 200, 0, 0);
  wxMemoryOutputStream out;
  image.SaveFile(out, wxBITMAP_TYPE_PNG);
  std::string bytes(out.GetLength(), '\0');
  out.CopyTo(&bytes[0], bytes.size());
  fakehttp::Reply r(200, bytes);
  r.contentType = "image/png";
  return r;
}

fakehttp::Reply Html(const std::string& body) {
  fakehttp::Reply r(200, body);
  r.contentType = "text/html; charset=utf-8";
  return r;
}

// Fixed CSS positions: three inputs (the last inside a positioned box), a
// plug-in object, an empty inline frame, a same-origin inline frame with a
// border and a button, and a frame of another origin.
std::string MainPage(const std::string& otherOrigin) {
  return "<!DOCTYPE html><html><head><title>Fixture page</title><style>"
         "body{margin:0} .a{position:absolute}"
         "</style></head><body>"
         "<input id='one' class='a' name='one' value='a&amp;b' style='left:20px;top:150px;width:150px;height:30px'>"
         "<input id='two' class='a' style='left:200px;top:150px;width:60px;height:30px'>"
         "<div id='box' class='a' style='left:300px;top:20px;width:300px;height:100px'>"
         "<input id='kw' name='q' type='text' value='abc' class='a search' "
         "style='left:40px;top:60px;width:200px;height:30px'></div>"
         "<object id='plug' class='a' type='application/x-lxpryx-none' "
         "style='left:20px;top:250px;width:50px;height:50px'></object>"
         "<iframe id='f1' class='a' src='/empty.html' style='left:100px;top:250px;width:150px;height:100px'></iframe>"
         "<iframe id='f2' class='a' src='/inner.html' "
         "style='left:300px;top:250px;width:200px;height:150px;border:5px solid black'></iframe>"
         "<iframe id='f3' class='a' src='" +
         otherOrigin +
         "' style='left:550px;top:250px;width:150px;height:100px'></iframe>"
         "<p id='note' class='a' style='left:20px;top:420px;margin:0'>Paid: 5 &amp; more</p>"
         "</body></html>";
}

const char* const kInner =
    "<!DOCTYPE html><html><head><title>inner</title></head><body style='margin:0'>"
    "<button id='go' style='position:absolute;left:10px;top:20px;width:80px;height:30px'>Go</button>"
    "<button id='stay' style='position:absolute;left:10px;top:70px;width:80px;height:30px'>Stay</button>"
    "</body></html>";

class LxWebTest : public lx::test::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    server.SetReply("/main.html", Html(MainPage(foreign.Url("/other.html"))));
    server.SetReply("/empty.html", Html("<html><body></body></html>"));
    server.SetReply("/inner.html", Html(kInner));
    server.SetReply("/plain.txt", fakehttp::Reply(200, "just text"));
    server.SetReply("/pic.png", Png());
    server.SetReply("/hang.html", fakehttp::Reply::Silent());
    foreign.SetReply("/other.html", Html("<html><body><p id='far'>far away</p></body></html>"));
    page = Open(5)->webPage();
  }
  // Opens `path` through the page's address field and button; waits for
  // the page script when `wait`.
  lx::CLxWebFrame* OpenPage(const std::string& path, bool wait = true) {
    page->addressBox()->SetValue(server.Url(path));
    const int before = page->browser() ? page->browser()->scriptedLoads() : 0;
    qk::test::ClickAt(page->FindWindow(1176), wxPoint(20, 10));
    EXPECT_TRUE(PumpUntil([&] { return page->browser() && page->browser()->IsShownOnScreen(); }));
    lx::CLxWebFrame* frame = page->browser();
    if (!frame) return nullptr;
    frame->SetPosition(wxPoint(0, 0));
    if (wait) {
      EXPECT_TRUE(PumpUntil([&] { return frame->scriptedLoads() > before && !frame->loading(); }, 20000)) << path;
      PumpEvents(300);
    }
    return frame;
  }
  // The finder icon carried to the view's point (client coordinates), one tick there, released.
  void PointAt(lx::CLxWebFrame* frame, const wxPoint& client) {
    qk::test::MovePointer(page->finder(), wxPoint(10, 10));
    PumpEvents(50);
    qk::test::ButtonDown(1);
    PumpEvents(100);
    ASSERT_TRUE(page->timer1()->IsRunning());
    EXPECT_EQ(page->timer1()->period(), 200);
    qk::test::MovePointerTo(frame->view()->ClientToScreen(client));
    PumpEvents(50);
    page->TakeResultTexts();
    timers.Fire(1);
    qk::test::ButtonUp(1);
    PumpEvents(100);
    EXPECT_FALSE(page->timer1()->IsRunning());
  }
  wxString Box(int id) { return page->box(id)->GetValue(); }
  void Tick(int id) {
    page->TakeResultTexts();
    const bool was = page->check(id)->GetValue();
    qk::test::ClickAt(page->check(id), wxPoint(6, 8));
    PumpUntil([&] { return page->check(id)->GetValue() != was; });
    PumpEvents(50);
  }
  std::vector<wxString> Count(int n, const char* warning = "") {
    return {U("提示:匹配过程中,请稍等……"), wxString::Format(U("查找结果:与特征字符串匹配的找到 %d 个"), n) + U(warning)};
  }

  static constexpr int kBoxes[9] = {1171, 1172, 1005, 1006, 1007, 1008, 1009, 1010, 1011};
  fakehttp::Server server;
  fakehttp::Server foreign;
  lx::CMyCatchHtmlElementClass* page = nullptr;
};

TEST_F(LxWebTest, ReadsAnInputAndCountsTheTickedKeys) {
  EXPECT_EQ(page->result()->GetLabel(), U("查找结果:特征字符串找到 0 个"));
  EXPECT_EQ(page->hint()->GetLabel(),
            U("<-- 拖动图标到网页，获取鼠标当前的元素内容！首次获取元素时，可能会有一点延时，之后就好了,"
              "只支持LXPryx网页窗口"));
  EXPECT_EQ(page->hint()->textColour(), MakeColourRef(6, 121, 50));
  EXPECT_EQ(page->result()->textColour(), MakeColourRef(6, 121, 50));
  for (int id : kBoxes) EXPECT_FALSE(page->check(id)->IsEnabled()) << id;

  lx::CLxWebFrame* frame = OpenPage("/main.html");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->GetTitle(), U("LXPryx网页窗口"));
  PointAt(frame, wxPoint(345, 85));
  const auto under = qk::screen::WindowUnderPointer();
  ASSERT_TRUE(under);
  EXPECT_EQ(Box(1159), wxString::Format("%d", static_cast<int>(under->handle)));
  EXPECT_EQ(lx::CLxWebFrame::OfWindow(under->handle), frame);
  EXPECT_EQ(Box(1160), "Fixture page");
  EXPECT_EQ(Box(1161), "INPUT");
  EXPECT_EQ(Box(1162), "kw");
  EXPECT_EQ(Box(1163), "q");
  EXPECT_EQ(Box(1164), "text");
  EXPECT_EQ(Box(1165), "abc");
  EXPECT_EQ(Box(1166), "2");
  EXPECT_EQ(Box(1169), "a search");
  EXPECT_EQ(Box(1168), "");
  EXPECT_EQ(Box(1167), "") << "an element of the top page";
  EXPECT_FALSE(page->check(1011)->IsEnabled());
  EXPECT_FALSE(page->check(1010)->IsEnabled()) << "no text";
  EXPECT_TRUE(page->check(1008)->IsEnabled());
  EXPECT_EQ(Box(1174), "340|80") << "the offset chain: the box and the input";
  EXPECT_EQ(page->TakeResultTexts(), std::vector<wxString>{wxString()});

  // "index" alone ticks "tag" as well.
  Tick(1008);
  EXPECT_TRUE(page->check(1171)->GetValue());
  EXPECT_EQ(Box(1170), "tag:INPUT&index:2");
  EXPECT_EQ(page->TakeResultTexts(), Count(1));
  // Unticking "tag" unticks "index".
  Tick(1171);
  EXPECT_FALSE(page->check(1008)->GetValue());
  EXPECT_EQ(Box(1170), "");
  EXPECT_EQ(page->TakeResultTexts(), Count(0));
  Tick(1171);
  EXPECT_EQ(page->TakeResultTexts(), Count(3)) << "three inputs";
  Tick(1172);
  EXPECT_EQ(Box(1170), "tag:INPUT&id:kw");
  EXPECT_EQ(page->TakeResultTexts(), Count(1));
  Tick(1009);
  EXPECT_EQ(Box(1170), "tag:INPUT&id:kw&class:a search");
  EXPECT_EQ(page->TakeResultTexts(), Count(1));
  PumpEvents(100);
  qk::test::SaveScreenshot(sheet, "lxpryx_web_page_input");
  qk::test::SaveScreenshot(frame, "lxpryx_web_browser_window");

  // A value holding "&": the count splits it, and the line warns.
  PointAt(frame, wxPoint(60, 165));
  EXPECT_EQ(Box(1165), "a&b");
  EXPECT_EQ(Box(1166), "0");
  Tick(1007);
  EXPECT_EQ(Box(1170), "value:a&b");
  EXPECT_EQ(page->TakeResultTexts(), Count(0, " (特征值含有&或关键字,匹配结果可能不准)"));

  // A text holding a key's text: the count reads an id key in it.
  PointAt(frame, wxPoint(30, 428));
  EXPECT_EQ(Box(1161), "P");
  EXPECT_EQ(Box(1168), "Paid: 5 & more");
  Tick(1010);
  EXPECT_EQ(page->TakeResultTexts(), Count(0, " (特征值含有&或关键字,匹配结果可能不准)"));
}

TEST_F(LxWebTest, ReadsInsideFramesAndTheForeignFrameItself) {
  lx::CLxWebFrame* frame = OpenPage("/main.html");
  ASSERT_TRUE(frame);
  // The second button of the same-origin frame (after a plug-in object and
  // an empty frame): its document's offset is the frame's place and border.
  PointAt(frame, wxPoint(300 + 5 + 20, 250 + 5 + 80));
  EXPECT_EQ(Box(1161), "BUTTON");
  EXPECT_EQ(Box(1162), "stay");
  EXPECT_EQ(Box(1168), "Stay");
  EXPECT_EQ(Box(1166), "1");
  EXPECT_EQ(Box(1167), "2");
  EXPECT_TRUE(page->check(1011)->IsEnabled());
  EXPECT_EQ(Box(1174), "10|70") << "within its own document";
  Tick(1011);
  EXPECT_EQ(Box(1170), "frame:2");
  EXPECT_EQ(page->TakeResultTexts(), Count(6)) << "html, head, title, body and two buttons";
  Tick(1171);
  EXPECT_EQ(Box(1170), "tag:BUTTON&frame:2");
  EXPECT_EQ(page->TakeResultTexts(), Count(2));
  Tick(1172);
  EXPECT_EQ(page->TakeResultTexts(), Count(1));
  PumpEvents(100);
  qk::test::SaveScreenshot(sheet, "lxpryx_web_page_frame");

  // Another origin's frame: the frame element of the top page is read.
  PointAt(frame, wxPoint(600, 300));
  EXPECT_EQ(Box(1161), "IFRAME");
  EXPECT_EQ(Box(1162), "f3");
  EXPECT_EQ(Box(1166), "2");
  EXPECT_EQ(Box(1167), "");
  EXPECT_EQ(Box(1174), "550|250");
}

TEST_F(LxWebTest, RefusesOtherWindowsAndPagesThatAreNoHtml) {
  // The sheet itself is no browser window of ours.
  qk::test::MovePointer(page->finder(), wxPoint(10, 10));
  PumpEvents(50);
  qk::test::ButtonDown(1);
  PumpEvents(100);
  qk::test::MovePointerTo(sheet->GetScreenPosition() + wxPoint(200, 300));
  PumpEvents(50);
  timers.Fire(1);
  qk::test::ButtonUp(1);
  PumpEvents(100);
  EXPECT_EQ(page->result()->GetLabel(), U("目标窗口非LXPryx网页窗口!"));
  EXPECT_NE(Box(1159), "");
  EXPECT_NE(Box(1159), "0");
  for (int id : {1160, 1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168, 1169, 1170}) EXPECT_EQ(Box(id), "") << id;

  // A text document.
  lx::CLxWebFrame* frame = OpenPage("/plain.txt");
  ASSERT_TRUE(frame);
  PointAt(frame, wxPoint(20, 10));
  EXPECT_EQ(page->result()->GetLabel(), U("获取目标窗口标题信息失败!"));
  EXPECT_EQ(Box(1161), "");
  // A picture.
  OpenPage("/pic.png");
  PointAt(frame, wxPoint(10, 10));
  EXPECT_EQ(page->result()->GetLabel(), U("获取目标窗口标题信息失败!"));
  // A page still loading.
  OpenPage("/hang.html", false);
  PumpEvents(300);
  PointAt(frame, wxPoint(20, 10));
  EXPECT_EQ(page->result()->GetLabel(), U("获取目标窗口标题信息失败!"));
  PumpEvents(100);
  qk::test::SaveScreenshot(sheet, "lxpryx_web_page_refused");
  // The count of a window that is no browser of ours is 0.
  page->box(1159)->ChangeValue("12345");
  page->Rebuild();
  EXPECT_EQ(page->TakeResultTexts().back(), U("查找结果:与特征字符串匹配的找到 0 个"));

  // The browser window closed by the user: "打开网页" makes a new one.
  frame->Close(true);
  ASSERT_TRUE(PumpUntil([&] { return page->browser() == nullptr; }));
  lx::CLxWebFrame* again = OpenPage("/main.html");
  ASSERT_TRUE(again);
  PointAt(again, wxPoint(345, 85));
  EXPECT_EQ(Box(1162), "kw");
}

}  // namespace
