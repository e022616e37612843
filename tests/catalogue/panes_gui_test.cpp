// The library pane, the function description pane and the Win32 API browser
// in a real main frame, driven through the X server as a user drives them:
// typed search texts, the "查找" button, Enter, clicks on tree items and on
// the "复制代码" link and button. Screenshots of each are kept.
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/html/htmlcell.h>
#include <wx/imaglist.h>
#include <wx/ribbon/bar.h>
#include <wx/textctrl.h>

#include <string>

#include "app/wiring.h"
#include "base/events.h"
#include "base/notifier.h"
#include "catalogue/api_catalogue.h"
#include "catalogue_panes/classview.h"
#include "catalogue_panes/fundecwnd.h"
#include "catalogue_panes/library_images.h"
#include "catalogue_panes/win32apidlg.h"
#include "frame/desktop.h"
#include "frame/panelayout.h"
#include "frame/ribbon.h"
#include "frame/viewtree.h"
#include "frame_fixture.h"
#include "x_input.h"

namespace {

using qk::test::ClickAt;
using qk::test::PumpEvents;
using qk::test::PumpUntil;

const char kCatalogue[] = R"(<QKApi>
<Platform name="windows"><dll name="CoreLib">
  <namespace name="Window">
    <function name="FindWindow"><pram><![CDATA[函数原型:|变量 句柄 = FindWindow(变量 类名, 变量 标题)
函数说明:|按类名和标题查找窗口
类名:窗口类名
标题:窗口标题
调用例子:|变量 h = FindWindow("Notepad", "", 0) // 找记事本
如果 h > 0 & h < 100
    输出("找到", 10)
结束]]></pram></function>
    <function name="CloseWindow"><pram><![CDATA[函数原型:|CloseWindow(变量 句柄)
函数说明:|关闭窗口
调用例子:|CloseWindow(h)]]></pram></function>
  </namespace>
  <namespace name="File">
    <function name="ReadFile"><pram><![CDATA[函数原型:|变量 文本 = ReadFile(变量 路径)
函数说明:|读文件
调用例子:|ReadFile("a.txt")]]></pram></function>
  </namespace>
</dll></Platform>
<Platform name="android"><dll name="DroidLib"><namespace name="Touch">
  <function name="Tap"><pram><![CDATA[函数原型:|Tap(变量 x, 变量 y)
函数说明:|点击
调用例子:|Tap(1, 2)]]></pram></function>
</namespace></dll></Platform>
<Platform name="云应用"><dll name="CloudLib"><namespace name="Cloud">
  <function name="CloudWindow"><pram><![CDATA[函数原型:|变量 窗口 = CloudWindow()
函数说明:|云上的窗口
调用例子:|CloudWindow()]]></pram></function>
</namespace></dll></Platform>
</QKApi>)";

const char kWin32Catalogue[] = R"(<Win32Api><Platform name="win32"><dll name="user32.dll">
  <namespace name="消息框">
    <function name="MessageBoxA"><pram><![CDATA[函数原型:|int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
函数说明:|显示一个消息框(ANSI)
hWnd:所有者窗口
lpText:文本
返回值:按下的按钮
调用例子:|int r = MessageBoxA(NULL, "你好", "提示", MB_OK);
if (r == IDOK) {
    Beep(750, 300);
}]]></pram></function>
    <function name="MessageBeep"><pram><![CDATA[函数原型:|BOOL MessageBeep(UINT uType);
函数说明:|返回值:成功为真
调用例子:|]]></pram></function>
    <function name="MessageBoxW"><pram><![CDATA[函数原型:|int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
函数说明:|显示一个消息框(Unicode)
返回值:按下的按钮
调用例子:|MessageBoxW(NULL, L"你好", L"提示", MB_OK);]]></pram></function>
  </namespace>
</dll></Platform></Win32Api>)";

class CataloguePanesTest : public FrameTest {
 protected:
  void SetUp() override {
    g_apiCatalogue.platforms.clear();
    ASSERT_TRUE(ParseApiCatalogue(kCatalogue, g_apiCatalogue.platforms));
    ASSERT_TRUE(ParseApiCatalogue(kWin32Catalogue, g_apiCatalogue.platforms));
    InstallCatalogueWiring();
    FrameTest::SetUp();
    frame->SetSize(1280, 900);
    frame->SetDockingWindowIcons(true);
    PumpEvents(100);
    view = dynamic_cast<CClassView*>(frame->GetPaneWindow(kPaneClassView));
    description = dynamic_cast<CQKFunDecWnd*>(frame->GetPaneWindow(kPaneFunctionDescription));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(description, nullptr);
    qk::test::FocusTopLevel(frame);
  }
  void TearDown() override {
    FrameTest::TearDown();
    g_apiCatalogue.platforms.clear();
  }

  std::vector<std::string> RootTexts() const {
    std::vector<std::string> texts;
    wxTreeItemIdValue cookie;
    wxTreeCtrl* tree = view->tree();
    for (wxTreeItemId i = tree->GetFirstChild(tree->GetRootItem(), cookie); i.IsOk();
         i = tree->GetNextChild(tree->GetRootItem(), cookie))
      texts.push_back(tree->GetItemText(i).ToStdString(wxConvUTF8));
    return texts;
  }
  std::string Selected() const {
    wxTreeItemId s = view->tree()->GetSelection();
    return s.IsOk() ? view->tree()->GetItemText(s).ToStdString(wxConvUTF8) : std::string();
  }
  // The item of the first node with that text.
  wxTreeItemId Item(const std::string& text) const {
    for (int i = 0;; ++i) {
      wxTreeItemId item = view->ItemAt(i);
      if (!item.IsOk()) return item;
      if (view->tree()->GetItemText(item).ToStdString(wxConvUTF8) == text) return item;
    }
  }
  void ClickCentre(wxWindow* w) { ClickAt(w, wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2)); }
  void ClickItem(wxTreeCtrl* tree, const wxTreeItemId& item) {
    tree->EnsureVisible(item);
    PumpEvents(30);
    wxRect r;
    ASSERT_TRUE(tree->GetBoundingRect(item, r, true));
    ClickAt(tree, wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    PumpEvents(50);
  }
  std::string Page() const { return description->page()->pageSource(); }

  CClassView* view = nullptr;
  CQKFunDecWnd* description = nullptr;
};

// The first leaf cell of the page that links to `href`.
const wxHtmlCell* FindLinkCell(const wxHtmlCell* cell, const wxString& href) {
  for (; cell; cell = cell->GetNext()) {
    if (const wxHtmlCell* child = cell->GetFirstChild()) {
      if (const wxHtmlCell* found = FindLinkCell(child, href)) return found;
    } else if (wxHtmlLinkInfo* link = cell->GetLink(); link && link->GetHref() == href) {
      return cell;
    }
  }
  return nullptr;
}

int CountPixels(const wxImage& image, const std::function<bool(int, int, int)>& match) {
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (match(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))) ++n;
  return n;
}

TEST_F(CataloguePanesTest, AllRootsBeforeALoadThenOnlyTheProjectsPlatform) {
  InstallProjectWiring();
  EXPECT_EQ(RootTexts(), (std::vector<std::string>{"QK库-windows版", "QK库-android版", "QK库-云应用版"}));
  wxTreeItemId windows = Item("QK库-windows版");
  EXPECT_TRUE(view->tree()->IsBold(windows));
  EXPECT_TRUE(view->tree()->IsExpanded(windows));
  EXPECT_EQ(view->tree()->GetItemImage(windows), kIconRoot);
  EXPECT_EQ(view->tree()->GetItemImage(Item("F10 (121)")), kIconEntry);

  wxRibbonBar* ribbon = frame->ribbon();
  const int winPage = FindRibbonPage(ribbon, kRibbonPageWindows), androidPage = FindRibbonPage(ribbon, kRibbonPageAndroid);
  struct Case {
    ProjectPlatform platform;
    std::vector<std::string> roots;
    bool windowsPage, androidPage;
  };
  const Case cases[] = {{ProjectPlatform::Windows, {"QK库-windows版"}, true, false},
                        {ProjectPlatform::Android, {"QK库-android版"}, false, true},
                        {ProjectPlatform::Cloud, {}, true, true}};
  for (const Case& c : cases) {
    qk::Publish(qk::events::ProjectOpened{c.platform, "/p/p.qkproj"});
    PumpEvents(20);
    EXPECT_EQ(RootTexts(), c.roots) << static_cast<int>(c.platform);
    EXPECT_EQ(ribbon->IsPageShown(winPage), c.windowsPage);
    EXPECT_EQ(ribbon->IsPageShown(androidPage), c.androidPage);
  }
}

TEST_F(CataloguePanesTest, SearchTypedAndSteppedWithEnter) {
  ClickCentre(view->searchBox());
  qk::test::TypeText("Window");
  PumpEvents(50);
  EXPECT_EQ(Selected(), "QK库-windows版");  // typing selects the first top-level item
  ClickCentre(view->searchButton());
  EXPECT_EQ(Selected(), "Window");
  // Each Enter in the box shows the next hit, over all three roots, then wraps.
  std::vector<std::string> shown;
  ClickCentre(view->searchBox());
  for (int i = 0; i < 4; ++i) {
    qk::test::TapKeys({"Return"});
    PumpEvents(30);
    shown.push_back(Selected());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"FindWindow", "CloseWindow", "CloudWindow", "Window"}));
  EXPECT_TRUE(view->tree()->IsExpanded(Item("QK库-云应用版")));

  // Matching is case-sensitive: nothing is found and the selection stays.
  view->searchBox()->SelectAll();
  qk::test::TypeText("findwindow");
  PumpEvents(30);
  const std::string before = Selected();
  qk::test::TapKeys({"Return"});
  EXPECT_EQ(Selected(), before);
}

TEST_F(CataloguePanesTest, ASelectedFunctionFillsTheDescriptionPage) {
  const std::string empty = Page();
  ClickItem(view->tree(), Item("Window"));
  EXPECT_EQ(Page(), empty);  // a namespace leaves the page
  ClickItem(view->tree(), Item("F10 (121)"));
  EXPECT_EQ(Page(), empty);
  ClickItem(view->tree(), Item("FindWindow"));
  EXPECT_EQ(Selected(), "FindWindow");
  EXPECT_TRUE(frame->IsPaneVisible(kPaneFunctionDescription));
  const std::string page = Page();
  EXPECT_NE(page.find("<span style='color:blue'>变量 </span>句柄 = FindWindow("), std::string::npos) << page;
  EXPECT_NE(page.find(">按类名和标题查找窗口</a>"), std::string::npos);
  EXPECT_NE(page.find("color:#06C; \">类名</td><td>窗口类名</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("<span style='color:red'>\"Notepad\"</span>"), std::string::npos);
  EXPECT_NE(page.find("h &gt; <span style='color:Teal'>0</span> &amp; h &lt; <span style='color:Teal'>100</span>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<span style='color:Green'>// 找记事本</span>"), std::string::npos);
  EXPECT_EQ(description->page()->exampleText(),
            "变量 h = FindWindow(\"Notepad\", \"\", 0) // 找记事本\n如果 h > 0 & h < 100\n输出(\"找到\", 10)\n结束");

  // The bottom group tall enough to show the whole page.
  wxAuiNotebook* bottom = frame->paneLayout().GroupNotebook(frame->paneLayout().GroupOf(kPaneFunctionDescription));
  frame->auiManager().GetPane(bottom).MinSize(wxSize(-1, 320));
  frame->auiManager().Update();
  PumpEvents(200);
  qk::test::SaveScreenshot(frame, "library_pane_selected_function");
  const std::string shot = qk::test::SaveScreenshot(description, "function_description_page");
  wxImage image(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(image.IsOk());
  // The prototype row's light blue, the label cells' grey, the copy link's
  // blue cell, and text drawn in blue, teal, red and green.
  auto near = [](int r, int g, int b, int R, int G, int B, int d) {
    return std::abs(r - R) <= d && std::abs(g - G) <= d && std::abs(b - B) <= d;
  };
  EXPECT_GT(CountPixels(image, [&](int r, int g, int b) { return near(r, g, b, 0xc8, 0xe2, 0xff, 2); }), 500);
  EXPECT_GT(CountPixels(image, [&](int r, int g, int b) { return near(r, g, b, 0xf1, 0xf1, 0xf1, 2); }), 500);
  EXPECT_GT(CountPixels(image, [&](int r, int g, int b) { return near(r, g, b, 0x4a, 0xa9, 0xea, 2); }), 200);
  EXPECT_GT(CountPixels(image, [&](int r, int g, int b) { return b > 180 && r < 70 && g < 70; }), 10);
  EXPECT_GT(CountPixels(image, [&](int r, int g, int b) { return r < 70 && g > 90 && b > 90 && std::abs(g - b) < 30; }),
            10);
  EXPECT_GT(CountPixels(image, [&](int r, int g, int b) { return r > 180 && g < 70 && b < 70; }), 10);
  EXPECT_GT(CountPixels(image, [&](int r, int g, int b) { return r < 70 && g > 90 && b < 70; }), 10);
}

TEST_F(CataloguePanesTest, ACloudFunctionIsDescribedFromTheCloudCatalogue) {
  ClickItem(view->tree(), Item("CloudWindow"));
  EXPECT_NE(Page().find("CloudWindow()"), std::string::npos);
  EXPECT_NE(Page().find("云上的窗口"), std::string::npos);
}

TEST_F(CataloguePanesTest, TheCopyLinkPutsTheExampleOnTheClipboard) {
  ClickItem(view->tree(), Item("FindWindow"));
  CQKHtmlExample* html = description->page();
  html->Scroll(0, 0);
  PumpEvents(50);
  const wxHtmlCell* cell = FindLinkCell(html->GetInternalRepresentation(), kCopyExampleHref);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->ConvertToText(nullptr), "复制代码");
  // The link scrolled into the page's window.
  int unitX = 1, unitY = 1;
  html->GetScrollPixelsPerUnit(&unitX, &unitY);
  html->Scroll(0, unitY > 0 ? cell->GetAbsPos().y / unitY : 0);
  PumpEvents(50);
  SetClipboardText("before");
  const wxPoint at = html->CalcScrolledPosition(cell->GetAbsPos()) + wxPoint(cell->GetWidth() / 2, cell->GetHeight() / 2);
  ASSERT_TRUE(wxRect(html->GetClientSize()).Contains(at)) << at.x << "," << at.y;
  ClickAt(html, at);
  ASSERT_TRUE(PumpUntil([&] { return !boxes.boxes().empty(); }, 3000));
  EXPECT_EQ(boxes.boxes().back().text, "复制成功!");
  EXPECT_EQ(GetClipboardText(), description->page()->exampleText());
}

TEST_F(CataloguePanesTest, TheWin32BrowserSearchesShowsAndCopies) {
  CMyWin32ApiShowDlg* browser = Win32ApiBrowser(*frame);
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->IsShown());
  EXPECT_EQ(browser->GetPosition(), wxPoint(150, 150));
  EXPECT_EQ(browser->GetTitle(), "Win32命令大全");
  // WIN32 in the ribbon's 工具箱, clicked through the X server.
  ASSERT_TRUE(ClickRibbonButton(ID_BTN_WIN32));
  ASSERT_TRUE(PumpUntil([&] { return browser->IsShownOnScreen(); }, 3000));
  PumpEvents(200);
  const wxPoint centre = browser->GetScreenRect().GetPosition() + browser->GetSize() / 2;
  const wxPoint frameCentre = frame->GetScreenRect().GetPosition() + frame->GetSize() / 2;
  EXPECT_LE(std::abs(centre.x - frameCentre.x), 40);
  EXPECT_LE(std::abs(centre.y - frameCentre.y), 40);

  wxTreeCtrl* tree = browser->tree();
  wxTreeItemIdValue cookie;
  wxTreeItemId root = tree->GetFirstChild(tree->GetRootItem(), cookie);
  EXPECT_EQ(tree->GetItemText(root), "Win32命令");
  EXPECT_TRUE(tree->IsBold(root));
  EXPECT_TRUE(tree->IsExpanded(root));
  EXPECT_EQ(tree->GetItemText(tree->GetFirstChild(root, cookie)), "消息框");

  qk::test::FocusTopLevel(browser);
  ClickCentre(browser->searchBox());
  qk::test::TypeText("messagebox");
  std::vector<wxString> shown;
  for (int i = 0; i < 3; ++i) {
    qk::test::TapKeys({"Return"});
    PumpEvents(40);
    shown.push_back(tree->GetItemText(tree->GetSelection()));
  }
  EXPECT_EQ(shown, (std::vector<wxString>{"MessageBoxA", "MessageBoxW", "MessageBoxA"}));
  EXPECT_TRUE(browser->IsShown());  // Enter does not close it
  auto box = [&](int id) { return browser->box(id)->GetValue(); };
  EXPECT_EQ(box(CMyWin32ApiShowDlg::IDC_EDIT_FUNCTION),
            "int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);");
  EXPECT_EQ(box(CMyWin32ApiShowDlg::IDC_EDIT_DESCRIPTION), "显示一个消息框(ANSI)");
  EXPECT_EQ(box(CMyWin32ApiShowDlg::IDC_EDIT_PARAMETERS), "hWnd:所有者窗口\r\nlpText:文本");
  EXPECT_EQ(box(CMyWin32ApiShowDlg::IDC_EDIT_RETURN), "返回值:按下的按钮");
  const wxFont font = browser->box(CMyWin32ApiShowDlg::IDC_EDIT_EXAMPLE)->GetFont();
  EXPECT_EQ(font.GetFaceName(), CMyWin32ApiShowDlg::DisplayFace());
  EXPECT_FALSE(CMyWin32ApiShowDlg::DisplayFace().empty());
  EXPECT_EQ(browser->box(CMyWin32ApiShowDlg::IDC_EDIT_EXAMPLE)->GetForegroundColour(), wxColour(8, 8, 8));
  qk::test::SaveScreenshot(browser, "win32_api_browser");

  // Copy: the example without carriage returns, and the message.
  SetClipboardText("before");
  ClickCentre(browser->copyButton());
  ASSERT_TRUE(PumpUntil([&] { return !boxes.boxes().empty(); }, 3000));
  EXPECT_EQ(boxes.boxes().back().text, "示例代码已经成功复制到剪切板中!");
  EXPECT_EQ(GetClipboardText(), "int r = MessageBoxA(NULL, \"你好\", \"提示\", MB_OK);\nif (r == IDOK) {\nBeep(750, 300);\n}");

  // A namespace leaves the boxes; a one-line description fills only the
  // return value; an empty example copies nothing.
  ClickItem(tree, tree->GetItemParent(tree->GetSelection()));
  EXPECT_EQ(box(CMyWin32ApiShowDlg::IDC_EDIT_DESCRIPTION), "显示一个消息框(ANSI)");
  ClickItem(tree, browser->ItemAt(3));  // MessageBeep
  ASSERT_EQ(tree->GetItemText(tree->GetSelection()), "MessageBeep");
  EXPECT_EQ(box(CMyWin32ApiShowDlg::IDC_EDIT_DESCRIPTION), "");
  EXPECT_EQ(box(CMyWin32ApiShowDlg::IDC_EDIT_RETURN), "返回值:成功为真");
  EXPECT_EQ(box(CMyWin32ApiShowDlg::IDC_EDIT_EXAMPLE), "");
  const size_t told = boxes.boxes().size();
  ClickCentre(browser->copyButton());
  PumpEvents(100);
  EXPECT_EQ(boxes.boxes().size(), told);
  EXPECT_EQ(GetClipboardText(), "int r = MessageBoxA(NULL, \"你好\", \"提示\", MB_OK);\nif (r == IDOK) {\nBeep(750, 300);\n}");
}

TEST_F(CataloguePanesTest, TheSearchBoxAndButtonSitAboveTheTree) {
  const int width = view->GetClientSize().x;
  EXPECT_EQ(view->searchBox()->GetRect(), wxRect(0, 0, width - 40, 20));
  EXPECT_EQ(view->searchButton()->GetRect(), wxRect(width - 40, 0, 40, 20));
  EXPECT_EQ(view->searchButton()->GetLabel(), "查找");
  const wxRect tree = view->tree()->GetRect();
  EXPECT_EQ(tree.x, 1);
  EXPECT_EQ(tree.y, view->searchBox()->GetClientSize().y + 1);
  EXPECT_EQ(tree.GetRight(), width - 2);
  EXPECT_EQ(tree.GetBottom(), view->GetClientSize().y - 2);
}

TEST_F(CataloguePanesTest, F5AndTheRightButtonDoNothingOnThePage) {
  ClickItem(view->tree(), Item("FindWindow"));
  CQKHtmlExample* html = description->page();
  const std::string page = Page();
  ClickAt(html, wxPoint(20, 20), 3);
  PumpEvents(100);
  EXPECT_EQ(qk::test::ShownPopupMenu(), nullptr);
  ClickAt(html, wxPoint(20, 20));
  qk::test::TapKeys({"F5"});
  PumpEvents(100);
  EXPECT_EQ(Page(), page);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(CataloguePanesTest, BothPictureSetsOfTheTreesAreDrawings) {
  for (bool high : {false, true}) {
    std::unique_ptr<wxImageList> list = MakeLibraryImageList(high);
    ASSERT_EQ(list->GetImageCount(), kLibraryIconCount);
    std::vector<std::pair<std::string, wxImage>> pictures;
    for (int i = 0; i < list->GetImageCount(); ++i)
      pictures.emplace_back(std::string(high ? "338/" : "337/") + std::to_string(i),
                            list->GetBitmap(i).ConvertToImage());
    EXPECT_TRUE(pictures[0].second.HasAlpha());
    qk::test::ExpectDistinctPictures(pictures);
  }
}

TEST_F(CataloguePanesTest, ThePaneTabsCarryTheirIcons) {
  CPaneLayout& panes = frame->paneLayout();
  for (int pane : {kPaneClassView, kPaneFileView, kPaneOutput, kPaneFunctionDescription, kPaneProperties}) {
    wxAuiNotebook* nb = panes.GroupNotebook(panes.GroupOf(pane));
    const int index = nb->GetPageIndex(panes.Window(pane));
    ASSERT_NE(index, wxNOT_FOUND) << pane;
    EXPECT_TRUE(nb->GetPageBitmap(index).IsOk()) << pane;
  }
  // A pane put back after hiding keeps its icon.
  frame->ShowPane(kPaneFileView, false, false);
  frame->ShowPane(kPaneFileView, true, true);
  wxAuiNotebook* nb = panes.GroupNotebook(panes.GroupOf(kPaneFileView));
  EXPECT_TRUE(nb->GetPageBitmap(nb->GetPageIndex(panes.Window(kPaneFileView))).IsOk());
}

}  // namespace
