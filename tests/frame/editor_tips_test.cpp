// The editor's tip windows on the real main frame and code view under a real
// display: the completion item's description beside the list, a paused
// program's variable value under the mouse and the hover description, with
// the pointer and keys going through the X server. The tips' delays run on
// timers the test fires itself.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <filesystem>
#include <fstream>

#include "app/wiring.h"
#include "base/settings.h"
#include "catalogue/api_catalogue.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "fake_tip_timers.h"
#include "frame/infotip.h"
#include "frame/supertip.h"
#include "frame_fixture.h"
#include "gui_test.h"
#include "platform/wxtext.h"
#include "x_input.h"

namespace {

using qk::test::PumpEvents;
using qk::test::PumpUntil;

// Pixels of a screenshot, read back from its file.
wxColour PixelAt(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

int Distance(const wxColour& a, const wxColour& b) {
  return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue());
}

wxImage Screenshot(wxWindow* window, const std::string& name) {
  const std::string path = qk::test::SaveScreenshot(window, name);
  wxImage image;
  EXPECT_TRUE(image.LoadFile(qk::FromUtf8(path), wxBITMAP_TYPE_PNG)) << path;
  return image;
}

// Closes every popup menu that opens while it lives (a right press opens
// the editor's context menu).
struct MenuCloser : qk::test::TimerSteps {
  MenuCloser()
      : qk::test::TimerSteps([] {
          if (GtkWidget* menu = qk::test::ShownPopupMenu()) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
          return false;
        }) {}
};

// The library functions the lists below offer, each with its description.
constexpr const char* kCatalogue =
    "<r><Platform name=\"windows\"><dll name=\"d\"><namespace name=\"n\">"
    "<function name=\"alpha\"><pram>函数原型:|alpha()\r\n函数说明:|First.\r\n调用例子:|alpha()</pram></function>"
    "<function name=\"beta\"><pram>函数原型:|beta()\r\n函数说明:|Second.\r\n调用例子:|beta()</pram></function>"
    "<function name=\"gamma\"><pram>函数原型:|gamma()\r\n函数说明:|Third.\r\n调用例子:|gamma()</pram></function>"
    "</namespace></dll></Platform></r>";

// A paused program as the hover asks for it: while `value` is set, the
// debugger answers it for the word under the mouse; the tip windows are the
// frame's.
class PausedProgramHost : public EditorHost {
 public:
  explicit PausedProgramHost(EditorHost& frameHost) : frame_(frameHost) {}
  wxString value;
  bool IsDebugging() const override { return !value.empty(); }
  wxString GetVariableTip(const wxString&) override { return value; }
  void ShowCompletionItemTip(wxWindow* e, const wxString& t) override { frame_.ShowCompletionItemTip(e, t); }
  void HideCompletionItemTip(wxWindow* e) override { frame_.HideCompletionItemTip(e); }
  void SetVariableTip(wxWindow* e, const wxString& t) override { frame_.SetVariableTip(e, t); }
  void RemoveVariableTip(wxWindow* e) override { frame_.RemoveVariableTip(e); }

 private:
  EditorHost& frame_;
};

class EditorTipsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    UseCodeEditor();
    InitApiCatalogue();
    ASSERT_TRUE(ParseApiCatalogue(kCatalogue, g_apiCatalogue.platforms));
  }
  void TearDown() override {
    FrameTest::TearDown();
    SetEditorHost(nullptr);
    DestroyApiCatalogue();
  }

  CQKView* Open(const std::string& name, const std::string& text = "var a = 5\nSay(a)\nvar b = 2\n") {
    const std::filesystem::path p = home->path() / name;
    std::ofstream(p) << text;
    registry.OpenCodeFile(qk::FromUtf8(p.string()));
    PumpEvents(50);
    for (wxDocument* doc : manager->GetDocumentsVector())
      if (auto* code = dynamic_cast<CQKDoc*>(doc); code && code->GetFilename() == qk::FromUtf8(p.string()))
        return code->GetCodeView();
    return nullptr;
  }
  // A completion list open in the focused editor.
  bool OpenList(CScintillaWnd* e) {
    qk::test::FocusTopLevel(frame);
    e->SetFocus();
    PumpEvents(30);
    e->GotoPos(e->GetLength());
    e->AutoCompShow(0, "alpha beta gamma delta epsilon");
    PumpEvents(30);
    return PumpUntil([e] { return !e->GetAutoCompListRect().IsEmpty(); }, 3000);
  }
  CXInfoTip& ItemTip() { return *frame->GetInfoTip(); }
  CXInfoTipDebug& VariableTip() { return *frame->GetInfoTipDebug(); }

  // Declared before the frame is made (FrameTest::SetUp): every tip timer is ours.
  qk::test::FakeTipTimers timers;
};

TEST_F(EditorTipsTest, TheTipWindowsComeHiddenWithTheFrameAndGoWithIt) {
  CXInfoTip* item = frame->GetInfoTip();
  CXInfoTipDebug* variable = frame->GetInfoTipDebug();
  ASSERT_NE(item, nullptr);
  ASSERT_NE(variable, nullptr);
  EXPECT_FALSE(item->IsShown());
  EXPECT_FALSE(variable->IsShown());
  EXPECT_EQ(item->GetParent(), frame);
  EXPECT_EQ(variable->GetParent(), frame);
  EXPECT_EQ(item->GetDelay(), 500);
  EXPECT_EQ(variable->GetDelay(), 500);
  // 14 pixels, as the font system rounds them.
  EXPECT_NEAR(item->GetTipFont().GetPixelSize().y, 14, 1);
  EXPECT_NEAR(variable->GetTipFont().GetPixelSize().y, 14, 1);
  // Shown and hidden again, the same windows stay.
  item->Show("x", wxPoint(10, 10));
  ASSERT_TRUE(timers.Fire(*item, CXInfoTipBase::kShowTimer));
  EXPECT_TRUE(item->IsShown());
  item->Hide();
  EXPECT_EQ(frame->GetInfoTip(), item);
  // A show still pending when the frame goes: its timer goes with the window.
  variable->Show("a = 5", wxPoint(50, 50));
  EXPECT_EQ(timers.RunningId(*variable), CXInfoTipBase::kShowTimer);
  EXPECT_EQ(timers.Live(), 2u);
  DestroyFrame();
  EXPECT_EQ(timers.Live(), 0u);
  MakeFrame();
}

TEST_F(EditorTipsTest, TheItemDescriptionStandsBesideTheSelectedItemAndFollowsIt) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(OpenList(e));
  EXPECT_EQ(manager->GetCurrentView(), v);
  const wxString text = wxString::FromUTF8("Say(text)\n\n函数说明:\n显示一行文字");
  GetEditorHost().ShowCompletionItemTip(e, text);
  EXPECT_TRUE(ItemTip().HasTool(e));
  EXPECT_EQ(timers.RunningId(ItemTip()), CXInfoTipBase::kShowTimer);
  EXPECT_EQ(timers.Period(ItemTip()), 500);
  EXPECT_FALSE(ItemTip().IsShown());
  ASSERT_TRUE(timers.Fire(ItemTip(), CXInfoTipBase::kShowTimer));
  PumpEvents(50);
  ASSERT_TRUE(ItemTip().IsShown());
  EXPECT_EQ(timers.RunningId(ItemTip()), 0);
  const wxRect list = e->GetAutoCompListRect();
  const int firstRow = e->GetAutoCompSelectedOffset();
  const wxRect shown = ItemTip().GetScreenRect();
  EXPECT_EQ(shown.x, list.GetRight() + 1);
  EXPECT_EQ(shown.y, list.y + firstRow);
  EXPECT_EQ(shown.GetSize(), InfoTipWindowRect(wxPoint(), ItemTip().MeasureText(text), wxGetDisplaySize()).GetSize());

  // The colours: the background over the client area in a one-pixel frame.
  const wxImage picture = Screenshot(&ItemTip(), "editor_item_tip");
  ASSERT_TRUE(picture.IsOk());
  EXPECT_EQ(PixelAt(picture, 2, picture.GetHeight() - 2), wxColour(255, 255, 210));
  EXPECT_EQ(PixelAt(picture, 0, picture.GetHeight() / 2), wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR));
  EXPECT_EQ(PixelAt(picture, picture.GetWidth() - 1, 1), wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR));

  // Down through the X server: the list selects the next item, and the key's
  // relay puts the tip level with it after the delay.
  qk::test::TapKeys({"Down"});
  PumpEvents(50);
  EXPECT_EQ(timers.RunningId(ItemTip()), CXInfoTipBase::kShowTimer);
  const int secondRow = e->GetAutoCompSelectedOffset();
  EXPECT_GT(secondRow, firstRow);
  ASSERT_TRUE(timers.Fire(ItemTip(), CXInfoTipBase::kShowTimer));
  PumpEvents(30);
  EXPECT_EQ(ItemTip().GetScreenRect().y, list.y + secondRow);
  EXPECT_EQ(ItemTip().GetScreenRect().x, list.GetRight() + 1);
}

TEST_F(EditorTipsTest, EnterAndALeftClickCloseTheItemTipSoTheSameItemShowsAgain) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  for (const char* how : {"Return", "click"}) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(OpenList(e));
    v->ShowCompletionItemTip("alpha");
    GetEditorHost().ShowCompletionItemTip(e, "alpha description");
    ASSERT_TRUE(timers.Fire(ItemTip(), CXInfoTipBase::kShowTimer));
    ASSERT_TRUE(ItemTip().IsShown());
    ASSERT_EQ(v->itemTipText(), "alpha");
    if (std::string(how) == "Return") qk::test::TapKeys({"Return"});
    else qk::test::ClickAt(e, wxPoint(120, 10));
    PumpEvents(50);
    EXPECT_FALSE(ItemTip().IsShown());
    EXPECT_FALSE(ItemTip().HasTool(e));
    EXPECT_EQ(timers.RunningId(ItemTip()), 0);
    EXPECT_EQ(v->itemTipText(), "");
    EXPECT_FALSE(e->AutoCompActive());
  }
}

TEST_F(EditorTipsTest, AClosedListTakesTheEntryAwayAtTheNextEvent) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(OpenList(e));
  v->ShowCompletionItemTip("beta");
  GetEditorHost().ShowCompletionItemTip(e, "beta description");
  ASSERT_TRUE(timers.Fire(ItemTip(), CXInfoTipBase::kShowTimer));
  e->AutoCompCancel();
  PumpEvents(20);
  // The next key (a Shift, which types nothing) finds the list closed.
  qk::test::TapKeys({"Shift_L"});
  EXPECT_FALSE(ItemTip().HasTool(e));
  EXPECT_FALSE(ItemTip().IsShown());
  EXPECT_EQ(v->itemTipText(), "");
  // With no entry, keys show nothing.
  qk::test::TapKeys({"Shift_L"});
  EXPECT_EQ(timers.RunningId(ItemTip()), 0);
}

TEST_F(EditorTipsTest, RightAndMiddlePressesHideTheItemTip) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  for (int button : {2, 3}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(OpenList(e));
    GetEditorHost().ShowCompletionItemTip(e, "gamma description");
    ASSERT_TRUE(timers.Fire(ItemTip(), CXInfoTipBase::kShowTimer));
    ASSERT_TRUE(ItemTip().IsShown());
    MenuCloser closeMenu;
    qk::test::ClickAt(e, wxPoint(200, 40), button);
    PumpEvents(100);
    EXPECT_FALSE(ItemTip().IsShown());
    e->AutoCompCancel();
    GetEditorHost().HideCompletionItemTip(e);
  }
}

TEST_F(EditorTipsTest, AViewThatGoesToTheBackgroundTakesItsItemTip) {
  CQKView* first = Open("First.q");
  CQKView* second = Open("Second.q");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  registry.OpenCodeFile(qk::FromUtf8((home->path() / "First.q").string()));
  PumpEvents(50);
  ASSERT_EQ(manager->GetCurrentView(), first);
  ASSERT_TRUE(OpenList(first->editor()));
  GetEditorHost().ShowCompletionItemTip(first->editor(), "delta description");
  ASSERT_TRUE(timers.Fire(ItemTip(), CXInfoTipBase::kShowTimer));
  ASSERT_TRUE(ItemTip().IsShown());
  registry.OpenCodeFile(qk::FromUtf8((home->path() / "Second.q").string()));
  PumpEvents(50);
  ASSERT_EQ(manager->GetCurrentView(), second);
  EXPECT_FALSE(ItemTip().HasTool(first->editor()));
  EXPECT_FALSE(ItemTip().IsShown());
  EXPECT_EQ(timers.RunningId(ItemTip()), 0);
}

TEST_F(EditorTipsTest, AVariablesValueShowsWhereTheMouseRestsAndGoesWhenItMoves) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  qk::test::FocusTopLevel(frame);
  PausedProgramHost paused(GetEditorHost());
  EditorHost* previous = SetEditorHost(&paused);
  struct Restore {
    EditorHost* host;
    ~Restore() { SetEditorHost(host); }
  } restore{previous};
  paused.value = "a = 5";
  // Over the "a" of "var a = 5".
  qk::test::MovePointer(e, e->PointFromPosition(4) + wxPoint(2, e->TextHeight(0) / 2));
  PumpEvents(30);
  const wxPoint rest = wxGetMousePosition();
  EXPECT_EQ(timers.RunningId(VariableTip()), CXInfoTipBase::kShowTimer);
  EXPECT_EQ(timers.Period(VariableTip()), 500);
  EXPECT_EQ(VariableTip().GetOrigin(), rest);
  EXPECT_FALSE(VariableTip().IsShown());
  ASSERT_TRUE(timers.Fire(VariableTip(), CXInfoTipBase::kShowTimer));
  PumpEvents(50);
  ASSERT_TRUE(VariableTip().IsShown());
  const wxSize extent = VariableTip().MeasureText("a = 5");
  EXPECT_EQ(VariableTip().GetScreenRect(), DebugTipWindowRect(rest, extent, wxGetDisplaySize()));
  EXPECT_EQ(VariableTip().GetScreenRect().GetTopLeft(), rest + wxPoint(0, 10));
  // Timer 101 checks the cursor every 500 ms; resting keeps the tip.
  EXPECT_EQ(timers.RunningId(VariableTip()), CXInfoTipBase::kCheckTimer);
  EXPECT_EQ(timers.Period(VariableTip()), 500);
  ASSERT_TRUE(timers.Fire(VariableTip(), CXInfoTipBase::kCheckTimer));
  EXPECT_TRUE(VariableTip().IsShown());

  // The colours over the rounded region, in its frame.
  const wxImage picture = Screenshot(&VariableTip(), "editor_variable_tip");
  ASSERT_TRUE(picture.IsOk());
  const wxRect region = TipRegionRect(VariableTip().GetSize());
  EXPECT_EQ(PixelAt(picture, 3, region.height - 3), wxColour(251, 237, 187));
  EXPECT_EQ(PixelAt(picture, region.width / 2, 0), wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR));
  EXPECT_EQ(PixelAt(picture, 0, region.height / 2), wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR));
  // Outside the rounded corner and below the region nothing of the tip shows.
  EXPECT_NE(PixelAt(picture, 0, 0), wxColour(251, 237, 187));
  EXPECT_NE(PixelAt(picture, 0, 0), wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR));
  EXPECT_NE(PixelAt(picture, 3, region.height + 3), wxColour(251, 237, 187));

  // One pixel further: hidden, the delay starts again from there.
  qk::test::MovePointerTo(rest + wxPoint(1, 0));
  PumpEvents(30);
  EXPECT_FALSE(VariableTip().IsShown());
  EXPECT_EQ(timers.RunningId(VariableTip()), CXInfoTipBase::kShowTimer);
  EXPECT_EQ(VariableTip().GetOrigin(), rest + wxPoint(1, 0));
  ASSERT_TRUE(timers.Fire(VariableTip(), CXInfoTipBase::kShowTimer));
  PumpEvents(30);
  EXPECT_TRUE(VariableTip().IsShown());

  // The pointer leaves for a place outside the frame, where no window of it
  // hears the move: timer 101 finds the cursor gone from the origin.
  qk::test::MovePointerTo(wxPoint(1500, 950));
  PumpEvents(30);
  ASSERT_TRUE(timers.Fire(VariableTip(), CXInfoTipBase::kCheckTimer));
  EXPECT_FALSE(VariableTip().IsShown());
  EXPECT_EQ(timers.RunningId(VariableTip()), 0);

  // Any button hides a shown tip.
  for (int button : {1, 2, 3}) {
    SCOPED_TRACE(button);
    // Over "v", "a" and "5" of "var a = 5" in turn: each a word with a value.
    const int over[] = {0, 4, 8};
    qk::test::MovePointer(e, e->PointFromPosition(over[button - 1]) + wxPoint(2, e->TextHeight(0) / 2));
    PumpEvents(30);
    ASSERT_TRUE(timers.Fire(VariableTip(), CXInfoTipBase::kShowTimer));
    PumpEvents(30);
    ASSERT_TRUE(VariableTip().IsShown());
    MenuCloser closeMenu;
    qk::test::ClickAtScreen(wxGetMousePosition(), button);
    PumpEvents(100);
    EXPECT_FALSE(VariableTip().IsShown());
  }
}

TEST_F(EditorTipsTest, AWindowWithoutATextGetsNoVariableTip) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  qk::test::FocusTopLevel(frame);
  GetEditorHost().SetVariableTip(v->editor(), "a = 5");
  GetEditorHost().RemoveVariableTip(v->editor());
  qk::test::MovePointer(v->editor(), wxPoint(60, 12));
  PumpEvents(30);
  EXPECT_EQ(timers.RunningId(VariableTip()), 0);
  EXPECT_FALSE(VariableTip().IsShown());
}

TEST_F(EditorTipsTest, AVariableTipAtTheScreensEdgeIsMovedInside) {
  const wxSize screen = wxGetDisplaySize();
  for (const wxString& value : {wxString("a = 5"), "name = " + wxString('9', 300), "s = " + wxString('7', 10000),
                                wxString(wxUniChar(0x53D8), 3000), wxString(' ', 400)}) {
    for (const wxPoint& at : {wxPoint(screen.x - 2, 300), wxPoint(300, screen.y - 2), wxPoint(screen.x - 1, screen.y - 1)}) {
      SCOPED_TRACE(testing::Message() << value.length() << " characters at " << at.x << "," << at.y);
      VariableTip().Show(value, at);
      ASSERT_TRUE(timers.Fire(VariableTip(), CXInfoTipBase::kShowTimer));
      PumpEvents(30);
      const wxRect r = VariableTip().GetScreenRect();
      const wxRect region = TipRegionRect(r.GetSize());
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.width, screen.x);
      // The shaped part stays on the screen, even for a value wrapped at
      // the right edge to a character a line (the tip is cut to the screen).
      EXPECT_LE(r.y + region.height, screen.y);
      EXPECT_LE(r.height, screen.y);
      VariableTip().Hide();
    }
  }
}

TEST_F(EditorTipsTest, ADescriptionOfAnyLengthStaysWithinTheScreensSize) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(OpenList(e));
  const wxSize screen = wxGetDisplaySize();
  wxString lines;
  for (int i = 0; i < 3000; ++i) lines += "line\n";
  for (const wxString& text : {wxString('x', 10000), lines}) {
    GetEditorHost().ShowCompletionItemTip(e, text);
    ASSERT_TRUE(timers.Fire(ItemTip(), CXInfoTipBase::kShowTimer));
    PumpEvents(30);
    ASSERT_TRUE(ItemTip().IsShown());
    EXPECT_LE(ItemTip().GetSize().x, screen.x);
    EXPECT_LE(ItemTip().GetSize().y, screen.y);
    // The hover tip of the same text.
    v->hoverTip()->ShowTip(HoverSuperTip(text), wxPoint(100, 100));
    PumpEvents(30);
    ASSERT_TRUE(v->hoverTip()->IsTipShown());
    EXPECT_LE(v->hoverTip()->GetTipWindow()->GetSize().x, screen.x);
    EXPECT_LE(v->hoverTip()->GetTipWindow()->GetSize().y, screen.y);
    v->hoverTip()->HideTip();
  }
}

TEST_F(EditorTipsTest, ALibraryNamesDescriptionShowsInTheGradientTipWhenTheMouseRests) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  CXSuperTooltip* hover = v->hoverTip();
  ASSERT_NE(hover, nullptr);
  qk::test::FocusTopLevel(frame);
  // A move over the editor starts the delay; the hover step registers the text.
  qk::test::MovePointer(e, wxPoint(100, 25));
  EXPECT_EQ(timers.RunningId(*hover), CXSuperTooltip::kShowTimer);
  v->ShowHtmlTip(wxString::FromUTF8("Say(文字)\n\n显示一行文字"));
  ASSERT_TRUE(hover->HasTool(e));
  ASSERT_TRUE(timers.Fire(*hover, CXSuperTooltip::kShowTimer));
  PumpEvents(50);
  ASSERT_TRUE(hover->IsTipShown());
  wxPopupWindow* popup = hover->GetTipWindow();
  const wxRect r = popup->GetScreenRect();
  EXPECT_GT(r.y, wxGetMousePosition().y);
  EXPECT_TRUE(CXSuperTooltip::HeadingFont().GetWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_EQ(CXSuperTooltip::BodyFont().GetFaceName(), g_editorFontFace);

  const wxImage picture = Screenshot(popup, "editor_hover_tip");
  ASSERT_TRUE(picture.IsOk());
  const int w = picture.GetWidth(), h = picture.GetHeight();
  // The gradient: white at the top, through a light blue, to a deeper blue.
  EXPECT_LT(Distance(PixelAt(picture, w - 4, 2), wxColour(255, 255, 255)), 12);
  EXPECT_LT(Distance(PixelAt(picture, w - 4, h / 2), wxColour(242, 246, 251)), 12);
  EXPECT_LT(Distance(PixelAt(picture, w - 4, h - 3), wxColour(202, 218, 239)), 12);
  // Rounded: the very corner is not the tip's.
  EXPECT_GT(Distance(PixelAt(picture, 0, 0), wxColour(255, 255, 255)), 30);
  EXPECT_GT(Distance(PixelAt(picture, w - 1, h - 1), wxColour(202, 218, 239)), 30);
  // Text in the tip's colour somewhere on the heading line.
  bool text = false;
  for (int x = 8; x < w - 8 && !text; ++x)
    for (int y = 6; y < 22 && !text; ++y) text = Distance(PixelAt(picture, x, y), wxColour(76, 76, 76)) < 40;
  EXPECT_TRUE(text);

  // The next move hides it; keys too.
  qk::test::MovePointer(e, wxPoint(140, 25));
  EXPECT_FALSE(hover->IsTipShown());
  hover->ShowTip(HoverSuperTip("Say"), wxGetMousePosition());
  e->SetFocus();
  qk::test::TapKeys({"Shift_L"});
  EXPECT_FALSE(hover->IsTipShown());
  // No text registered: the delay shows nothing.
  v->RemoveHtmlTips();
  qk::test::MovePointer(e, wxPoint(160, 25));
  ASSERT_TRUE(timers.Fire(*hover, CXSuperTooltip::kShowTimer));
  EXPECT_FALSE(hover->IsTipShown());
}

TEST_F(EditorTipsTest, TheListClosesWhileAnotherWindowIsActive) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(OpenList(e));
  // A move over the editor while the frame is active keeps the list.
  qk::test::MovePointer(e, wxPoint(300, 60));
  qk::test::MovePointer(e, wxPoint(302, 60));
  EXPECT_TRUE(e->AutoCompActive());
  // Another window of the program takes the focus; the next event the
  // editor hears closes the list.
  auto* other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(1300, 850), wxSize(200, 100));
  other->Show();
  qk::test::FocusTopLevel(other);
  ASSERT_TRUE(PumpUntil([&] { return !frame->IsActive(); }, 2000));
  EXPECT_TRUE(e->AutoCompActive());
  qk::test::MovePointer(e, wxPoint(310, 62));
  EXPECT_FALSE(e->AutoCompActive());
  other->Destroy();
  PumpEvents(30);
}

TEST_F(EditorTipsTest, TipsForgetAWindowThatIsDestroyed) {
  auto* window = new wxWindow(frame, wxID_ANY);
  auto* child = new wxWindow(window, wxID_ANY);
  ItemTip().AddTool(window, "text");
  VariableTip().AddTool(window, "a = 5");
  VariableTip().AddTool(child, "b = 6");
  ASSERT_EQ(VariableTip().GetToolCount(), 2u);
  // Replacing keeps one entry.
  ItemTip().AddTool(window, "other text");
  EXPECT_EQ(ItemTip().GetToolCount(), 1u);
  EXPECT_EQ(ItemTip().GetToolText(window), "other text");
  // A child going takes only its own entry.
  delete child;
  EXPECT_EQ(VariableTip().GetToolCount(), 1u);
  EXPECT_TRUE(VariableTip().HasTool(window));
  delete window;
  EXPECT_EQ(ItemTip().GetToolCount(), 0u);
  EXPECT_EQ(VariableTip().GetToolCount(), 0u);
}

TEST_F(EditorTipsTest, AClosedViewLeavesNoTipBehind) {
  CQKView* v = Open("Main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(OpenList(e));
  GetEditorHost().ShowCompletionItemTip(e, "epsilon description");
  ASSERT_TRUE(timers.Fire(ItemTip(), CXInfoTipBase::kShowTimer));
  GetEditorHost().SetVariableTip(e, "b = 2");
  VariableTip().Show("b = 2", wxPoint(200, 200));
  ASSERT_TRUE(timers.Fire(VariableTip(), CXInfoTipBase::kShowTimer));
  ASSERT_TRUE(ItemTip().IsShown());
  ASSERT_TRUE(VariableTip().IsShown());
  const size_t before = timers.Live();
  manager->CloseDocuments(true);
  PumpEvents(100);
  EXPECT_FALSE(ItemTip().IsShown());
  EXPECT_FALSE(VariableTip().IsShown());
  EXPECT_EQ(ItemTip().GetToolCount(), 0u);
  EXPECT_EQ(VariableTip().GetToolCount(), 0u);
  // The view's own hover timer went with it.
  EXPECT_EQ(timers.Live(), before - 1);
  EXPECT_EQ(timers.Running(), 0u);
}

}  // namespace
