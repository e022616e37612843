// LXPryx's mouse-shape page on an X server of its own: the global hot keys
// pressed through the server while another client has the focus, the
// modifier boxes, and the copied script line.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "capture/mouseshape.h"
#include "capture/windows.h"
#include "gui_test.h"
#include "manual_timers.h"
#include "sheet_test.h"
#include "platform/cursor_x11.h"
#include "platform/screen.h"
#include "temp_dir.h"
#include "x_input.h"

// Last: its macros (None, Bool) would break the headers above.
#include "x_client.h"

namespace {

using qk::test::PumpEvents;
using qk::test::PumpUntil;

wxString U(const char* s) { return wxString::FromUTF8(s); }

const char* const kHint =
    "\r\n 鼠标特征码可以通过调用代码获取\r\n\r\n 整型 特征码 = 鼠标.获取特征码()\r\n\r\n 或者\r\n\r\n int mouseshape = "
    "mouse.getmouseshape()";

class LxShapeTest : public lx::test::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    page = Open(3)->shapePage();
  }
  void Press(std::initializer_list<std::string> keys) {
    other.Focus(target);
    PumpEvents(30);
    qk::test::TapKeys(keys);
    PumpEvents(250);
  }
  // The code of the cursor the server shows now, read as the page reads it.
  int CodeNow() {
    const auto cursor = qk::screen::CurrentCursorImage();
    EXPECT_TRUE(cursor.has_value());
    if (!cursor) return -1;
    return lx::MouseShapeCode(lx::DrawCursorShape(cursor->argb.data(), cursor->width, cursor->height));
  }
  wxString Code(int id) { return page->codeBox(id)->GetValue(); }
  void ClearCodes() {
    for (int id = 1033; id <= 1035; ++id) page->codeBox(id)->ChangeValue("");
  }
  void Click(wxWindow* w) {
    qk::test::ClickAt(w, wxPoint(6, 8));
    PumpEvents(100);
  }

  lx::CMyCatchMouseShape* page = nullptr;
  lx::test::XClient other;
  Window target = other.Make(0, 100, 100, 300, 200, 0xFFFFFF);
};

TEST_F(LxShapeTest, CtrlAltKeysReadTheCursorOverAnotherProgram) {
  ASSERT_TRUE(qk::screen::HaveCursorImages());
  EXPECT_EQ(page->hint()->GetLabel(), U(kHint));
  EXPECT_EQ(page->hint()->textColour(), MakeColourRef(6, 121, 50));
  EXPECT_TRUE(page->ctrlBox()->GetValue());
  EXPECT_TRUE(page->altBox()->GetValue());
  EXPECT_EQ(page->modifiers(), qk::screen::kHotKeyCtrl | qk::screen::kHotKeyAlt);
  EXPECT_EQ(page->ctrlBox()->GetLabel(), "Ctrl ");
  EXPECT_EQ(page->altBox()->GetLabel(), "Alt ");

  // Over the other client's window: the root window's cursor.
  qk::test::MovePointerTo(wxPoint(200, 180));
  PumpEvents(50);
  const int expected = CodeNow();
  EXPECT_GT(expected, 0);
  EXPECT_EQ(expected % 65535, 0);
  Press({"q"});
  EXPECT_EQ(Code(1033), "") << "the bare key is not taken while the boxes are ticked";
  Press({"Control_L", "Alt_L", "q"});
  EXPECT_EQ(Code(1033), wxString::Format("%d", expected));
  EXPECT_EQ(Code(1034), "");
  Press({"Control_L", "Alt_L", "e"});
  EXPECT_EQ(Code(1035), wxString::Format("%d", expected));
  // The picture beside the code is the cursor drawn on black.
  const wxImage shown = page->picture(1038)->GetBitmap().ConvertToImage();
  ASSERT_EQ(shown.GetWidth(), 32);
  ASSERT_EQ(shown.GetHeight(), 32);
  EXPECT_EQ(page->picture(1038)->GetSize(), wxSize(32, 32));
  int unlike = 0;
  const unsigned char* p = shown.GetData();
  const unsigned char* corner = p + 31 * 32 * 3;
  for (int i = 0; i < 32 * 32; ++i)
    if (p[i * 3] != corner[0] || p[i * 3 + 1] != corner[1] || p[i * 3 + 2] != corner[2]) ++unlike;
  EXPECT_EQ(unlike * 65535, expected);
  EXPECT_TRUE(boxes.boxes().empty());
  PumpEvents(100);
  qk::test::SaveScreenshot(sheet, "lxpryx_mouse_shape_page");
}

TEST_F(LxShapeTest, TheModifierBoxesChooseWhichKeysAreTaken) {
  qk::test::MovePointerTo(wxPoint(200, 180));
  PumpEvents(50);
  const wxString expected = wxString::Format("%d", CodeNow());
  // Both cleared: the bare keys, and the hint warns.
  Click(page->ctrlBox());
  Click(page->altBox());
  ASSERT_FALSE(page->ctrlBox()->GetValue());
  ASSERT_FALSE(page->altBox()->GetValue());
  EXPECT_EQ(page->modifiers(), 0u);
  EXPECT_EQ(page->hint()->GetLabel(), U(kHint) + U("\r\n\r\n 注意:未选修饰键,Q、W、E在所有程序中都被截获"));
  PumpEvents(100);
  qk::test::SaveScreenshot(sheet, "lxpryx_mouse_shape_bare_keys");
  Press({"Control_L", "Alt_L", "q"});
  EXPECT_EQ(Code(1033), "");
  Press({"q"});
  EXPECT_EQ(Code(1033), expected);
  Press({"w"});
  EXPECT_EQ(Code(1034), expected);

  // Ctrl alone.
  ClearCodes();
  Click(page->ctrlBox());
  EXPECT_EQ(page->modifiers(), unsigned(qk::screen::kHotKeyCtrl));
  EXPECT_EQ(page->hint()->GetLabel(), U(kHint));
  Press({"q"});
  Press({"Control_L", "Alt_L", "q"});
  EXPECT_EQ(Code(1033), "");
  Press({"Control_L", "q"});
  EXPECT_EQ(Code(1033), expected);

  // Both again: only the Ctrl+Alt keys.
  ClearCodes();
  Click(page->altBox());
  EXPECT_EQ(page->modifiers(), qk::screen::kHotKeyCtrl | qk::screen::kHotKeyAlt);
  Press({"w"});
  Press({"Control_L", "w"});
  Press({"Alt_L", "w"});
  EXPECT_EQ(Code(1034), "");
  Press({"Control_L", "Alt_L", "w"});
  EXPECT_EQ(Code(1034), expected);
}

TEST_F(LxShapeTest, CopiesTheScriptLineAndSaysSoOnlyWhenItIsThere) {
  Click(page->FindWindow(1144));
  ASSERT_TRUE(PumpUntil([&] { return !boxes.boxes().empty(); }));
  {
    wxClipboardLocker lock;
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText(), U("整型 特征码=鼠标.获取特征码()"));
  }
  EXPECT_EQ(boxes.boxes()[0].text, U("代码已经复制到剪切板中!"));
  EXPECT_EQ(boxes.boxes()[0].caption, "LXPryx");
  lx::SetLxClipboardWriter([](const wxString&) { return false; });
  Click(page->FindWindow(1144));
  PumpEvents(200);
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

}  // namespace
