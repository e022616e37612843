// The PC screenshot dialog driven through an X server of its own: the first
// rectangle drawn with the pointer confined, the selection moved, resized and
// shrunk with the keys, the buttons, menu 317 and the hand-overs to a new
// tab, the dictionary page and the picture editor, and the tool bar's
// "截取". Moves, clicks and keys go through the server (XTEST) while the
// dialog runs modally; screenshots are saved.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "frozen_screen_script.h"
#include "gui_test.h"
#include "imageassist/buttoncollection.h"
#include "imageassist/dicteditdlg.h"
#include "imageassist/editimagedlg.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/pickcolordlg.h"
#include "imageassist/screenspydlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/bitmapfile.h"
#include "platform/choosers.h"
#include "platform/screen.h"
#include "raw_xtest.h"
#include "temp_dir.h"
#include "x_input.h"

namespace {

namespace fs = std::filesystem;
using qk::image::TrackRect;
using qk::test::Background;
using qk::test::Covering;
using qk::test::Do;
using qk::test::PumpEvents;
using qk::test::PumpUntil;
using qk::test::Script;
using qk::test::raw::Button;
using qk::test::raw::Key;
using qk::test::raw::Move;
using qk::test::raw::Tap;
wxString U(const char* t) { return wxString::FromUTF8(t); }

// The screen under the dialog: pixel (x, y) is RGB(x mod 256, y mod 256, 51).
uint32_t ScreenPixel(int x, int y) { return (x & 0xFF) | ((y & 0xFF) << 8) | (51u << 16); }

// The view the dialog works over: its corner at (200, 150) of the screen,
// scrolled by (100, 50), its picture area 600 x 400.
const wxPoint kOrigin(200, 150);
constexpr int kScrollX = 100, kScrollY = 50;
const TrackRect kClip{200, 150, 800, 550};

std::optional<qk::image::RgbPicture> ReadBmp(const std::string& path, std::string* head = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (head) *head = bytes.substr(0, 2);
  return qk::image::ReadBitmap(bytes);
}

// Pixels of the file that are not the screen's from (left, top).
int WrongPixels(const qk::image::RgbPicture& p, int left, int top) {
  int wrong = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) wrong += p.Pixel(x, y) != ScreenPixel(left + x, top + y);
  return wrong;
}

wxPoint Pointer() {
  int x = -1, y = -1;
  qk::screen::GetPointerPosition(x, y);
  return wxPoint(x, y);
}

// The centre of a popup menu's item on the screen.
wxPoint ItemCentre(GtkWidget* item) {
  GtkAllocation a;
  gtk_widget_get_allocation(item, &a);
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(item), &x, &y);
  return wxPoint(x + a.x + a.width / 2, y + a.y + a.height / 2);
}

uint32_t ComposedPixel(const CScreenSpyDlg& d, int x, int y) {
  const wxImage image = d.composed().ConvertToImage();
  return image.GetRed(x, y) | (image.GetGreen(x, y) << 8) | (static_cast<uint32_t>(image.GetBlue(x, y)) << 16);
}

class ScreenSpy : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    setenv("XDG_CACHE_HOME", (dir.str() + "/cache").c_str(), 1);
    if (!g_imageAssistantDlg) g_imageAssistantDlg = new CMyImageAssistantDlg();
    a = g_imageAssistantDlg;
    const qk::screen::ScreenSize s = qk::screen::GetScreenSize();
    background = new Background(wxPoint(0, 0), wxSize(s.width, s.height), ScreenPixel);
    g_SnapshotViewRect = wxRect(0, 0, 600, 400);
    previous = SetSaveFileHandler([this](wxWindow*, const wxString& name, const wxString& ext, const wxString& filter) {
      ++chooserCalls;
      chooserName = name;
      chooserExt = ext;
      chooserFilter = filter;
      return answer;
    });
  }
  void TearDown() override {
    SetSaveFileHandler(previous);
    qk::image::SetBitmapWriteLimitForTests(SIZE_MAX);
    while (a->tabs()->GetPageCount() > 1) a->tabs()->DeletePage(1);
    a->ShowSnapshotPage();
    a->Hide();
    for (wxWindow* w : later) w->Destroy();
    background->Destroy();
    PumpEvents(100);
    qk::test::GuiTest::TearDown();
  }
  std::unique_ptr<CScreenSpyDlg> Dialog() {
    auto d = std::make_unique<CScreenSpyDlg>(background);
    d->SetView(kOrigin, kScrollX, kScrollY);
    return d;
  }
  std::string Range() const { return a->pickerPage()->edit(CMyPickColorDlg::kRange)->GetValue().utf8_string(); }
  std::string Cache(const char* name) const { return dir.str() + "/cache/QK/" + name; }

  // Covering, then the first rectangle dragged from `from` to `to` and the
  // button released: the steps up to the selection being made.
  std::vector<std::function<bool()>> DrawFirst(CScreenSpyDlg* d, wxPoint from, wxPoint to) {
    return {Covering(d),
            Do([from] { Move(from.x, from.y); }),
            Do([] { Button(1, true); }),
            Do([from, to] { Move((from.x + to.x) / 2, (from.y + to.y) / 2); }),
            // The drag reaches its end before the release; a lost last jump is
            // made good by a pixel more and back.
            [d, to, tries = std::make_shared<int>(0)] {
              const qk::image::TrackRect& s = d->selection();
              if (*tries && (s.right == to.x || s.left == to.x) && (s.bottom == to.y || s.top == to.y)) return true;
              if ((*tries)++) Move(to.x + 1, to.y);
              Move(to.x, to.y);
              return false;
            },
            Do([] { Button(1, false); }),
            [d] { return d->selectionMade(); }};
  }
  // Right-clicks at `at`, remembers the menu's entries and chooses `entry`.
  std::vector<std::function<bool()>> ChooseFromMenu(wxPoint at, const char* entry, const char* shot = nullptr) {
    return {Do([at] { Move(at.x, at.y); }),
            Do([] {
              Button(3, true);
              Button(3, false);
            }),
            [this, entry, shot] {
              GtkWidget* menu = qk::test::ShownPopupMenu();
              if (!menu) return false;
              GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
              menuChildren = static_cast<int>(g_list_length(children));
              g_list_free(children);
              menuEntries.clear();
              for (const auto& [text, item] : qk::test::PopupMenuItems(menu)) menuEntries.push_back(text);
              if (shot) qk::test::SaveScreenshot(reinterpret_cast<WXWidget>(menu), shot);
              for (const auto& [text, item] : qk::test::PopupMenuItems(menu))
                if (text == U(entry)) {
                  const wxPoint c = ItemCentre(item);
                  Move(c.x, c.y);
                  Button(1, true);
                  Button(1, false);
                }
              return true;
            }};
  }
  // Moves the pointer to `at` until `reached` holds: a single jump of the
  // pointer can be left unreported by the toolkit, a pixel more is not.
  static std::function<bool()> PointUntil(wxPoint at, std::function<bool()> reached) {
    auto tries = std::make_shared<int>(0);
    return [at, reached, tries] {
      if (*tries && reached()) return true;
      Move(at.x + (*tries)++ % 2, at.y);
      return false;
    };
  }
  static std::vector<std::function<bool()>> Then(std::vector<std::function<bool()>> steps,
                                                 std::vector<std::function<bool()>> more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
  }

  qk::test::TempDir dir;
  CMyImageAssistantDlg* a = nullptr;
  Background* background = nullptr;
  std::vector<wxWindow*> later;
  SaveFileChooser previous;
  wxString answer, chooserName, chooserExt, chooserFilter;
  int chooserCalls = 0;
  std::vector<wxString> menuEntries;
  int menuChildren = 0;
};

TEST_F(ScreenSpy, FirstRectangleIsNormalisedTheSameBothWaysAndOnlyItIsConfined) {
  const struct {
    wxPoint from, to;
    const char* shot;
  } drags[] = {{{500, 400}, {310, 260}, "screenspy_selection"}, {{310, 260}, {500, 400}, nullptr}};
  for (const auto& drag : drags) {
    a->pickerPage()->SetRangeText("");
    auto d = Dialog();
    EXPECT_EQ(d->clipRect(), kClip);
    wxPoint atStart, whileDrawing, afterwards;
    bool confinedAtStart = false, confinedWhileDrawing = true;
    Script script(d.get(), {Covering(d.get()),
                            [&] {
                              confinedAtStart = d->confined();
                              Move(900, 700);
                              return true;
                            },
                            [&] {
                              atStart = Pointer();
                              Move(drag.from.x, drag.from.y);
                              return true;
                            },
                            Do([] { Button(1, true); }),
                            [&] {
                              if (!d->drawingFirst()) return false;
                              Move(100, 100);
                              return true;
                            },
                            [&] {
                              whileDrawing = Pointer();
                              confinedWhileDrawing = d->confined();
                              Move(drag.to.x, drag.to.y);
                              return true;
                            },
                            Do([] { Button(1, false); }),
                            [&] {
                              if (!d->selectionMade()) return false;
                              EXPECT_FALSE(d->confined()) << "released with the button";
                              Move(100, 100);
                              return true;
                            },
                            [&] {
                              afterwards = Pointer();
                              if (drag.shot) qk::test::SaveScreenshot(d.get(), drag.shot);
                              Tap("Escape");
                              return true;
                            }});
    EXPECT_EQ(d->DoModal(), 2);
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(confinedAtStart);
    EXPECT_TRUE(confinedWhileDrawing);
    EXPECT_EQ(atStart, wxPoint(799, 549)) << "kept inside the picture area";
    EXPECT_EQ(whileDrawing, wxPoint(200, 150)) << "confined while the first rectangle is drawn";
    EXPECT_EQ(afterwards, wxPoint(100, 100)) << "free once it is drawn";
    EXPECT_EQ(d->selection(), (TrackRect{310, 260, 500, 400})) << "normalised on release";
    EXPECT_EQ(Range(), "210,160,400,300 宽高[190,140]") << "picture coordinates of the view scrolled by (100, 50)";
    EXPECT_TRUE(d->selectionShown());
  }
}

TEST_F(ScreenSpy, ShiftLeftAsOftenAsTheWidthLeavesNothingShownOrHit) {
  auto d = Dialog();
  wxPoint pointer;
  uint32_t inside = 0;
  Script script(d.get(),
                Then(DrawFirst(d.get(), {300, 250}, {320, 280}),
                     {Do([] {
                        Key("Shift_L", true);
                        for (int i = 0; i < 20; ++i) Tap("Left");
                        Key("Shift_L", false);
                      }),
                      [&] {
                        if (d->selection().right != 300) return false;
                        pointer = Pointer();
                        inside = ComposedPixel(*d, 310, 265);
                        qk::test::SaveScreenshot(d.get(), "screenspy_collapsed");
                        // Where "保存" stood.
                        Move(240, 295);
                        return true;
                      },
                      Do([] {
                        Button(1, true);
                        Button(1, false);
                      }),
                      [&] {
                        EXPECT_TRUE(d->running()) << "no button to hit";
                        Tap("Escape");
                        return true;
                      }}));
  EXPECT_EQ(d->DoModal(), 2);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(d->selection(), (TrackRect{300, 250, 300, 280})) << "the right edge moved left 20 times";
  EXPECT_EQ(pointer, wxPoint(300, 280)) << "the pointer moved with each key";
  EXPECT_FALSE(d->selectionShown());
  EXPECT_EQ(d->saveButton(), TrackRect{});
  EXPECT_EQ(d->cancelButton(), TrackRect{});
  EXPECT_EQ(d->handleRect(8), TrackRect{});
  EXPECT_EQ(chooserCalls, 0);
  // Dimmed like the rest of the screen.
  const uint32_t frozen = ScreenPixel(310, 265);
  for (int shift : {0, 8, 16}) {
    const int was = (frozen >> shift) & 0xFF, now = (inside >> shift) & 0xFF;
    EXPECT_NEAR(now, was / 2, 2) << "channel at bit " << shift;
  }
  // A save of it makes no file.
  const std::string out = dir.str() + "/empty.bmp";
  EXPECT_FALSE(d->SaveSelectionImage(out));
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(ScreenSpy, DoubleClickFinishesIntoANewCaptureTabFromTheFrozenScreen) {
  auto d = Dialog();
  // Mapped after the screen was frozen, over the selection: not in the file.
  later.push_back(new Background(wxPoint(320, 260), wxSize(40, 30), [](int, int) { return 0x00FF00u; }));
  const size_t tabs = a->tabs()->GetPageCount();
  Script script(d.get(), Then(DrawFirst(d.get(), {300, 250}, {400, 330}), {Do([] { Move(350, 290); }), Do([] {
                                                                           for (int i = 0; i < 2; ++i) {
                                                                             Button(1, true);
                                                                             Button(1, false);
                                                                           }
                                                                         })}));
  EXPECT_EQ(d->DoModal(), 2);
  EXPECT_TRUE(script.done());
  std::optional<qk::image::RgbPicture> file = ReadBmp(Cache("tempFile.bmp"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->width, 100);
  EXPECT_EQ(file->height, 80);
  EXPECT_EQ(WrongPixels(*file, 300, 250), 0);
  ASSERT_EQ(a->tabs()->GetPageCount(), tabs + 1);
  EXPECT_EQ(a->tabs()->GetSelection(), static_cast<int>(tabs));
  EXPECT_EQ(a->tabs()->GetPageText(tabs), U("截取图 "));
  ASSERT_TRUE(a->tabs()->ActiveView()->picture());
  EXPECT_EQ(a->tabs()->ActiveView()->picture()->width, 100);
  EXPECT_FALSE(d->selectionMade()) << "collapsed by the save";
}

TEST_F(ScreenSpy, MenuOfTheSelectionHandsToTheDictionaryAndTheEditor) {
  const struct {
    const char* entry;
    int page;
  } cases[] = {{"制作字库", 1}, {"编辑图片", 2}};
  for (const auto& c : cases) {
    a->ShowSnapshotPage();
    fs::remove(Cache("tempEdit.bmp"));
    // The menu of the case before is off the screen before it is frozen.
    PumpUntil([] { return qk::test::ShownPopupMenu() == nullptr; }, 2000);
    PumpEvents(150);
    auto d = Dialog();
    const bool first = c.page == 1;
    Script script(d.get(), Then(DrawFirst(d.get(), {300, 250}, {360, 300}),
                                ChooseFromMenu({330, 270}, c.entry, first ? "screenspy_menu" : nullptr)));
    EXPECT_EQ(d->DoModal(), 2) << c.entry;
    EXPECT_TRUE(script.done()) << c.entry;
    EXPECT_EQ(menuEntries, (std::vector<wxString>{U("保存"), U("取消"), U("制作字库"), U("编辑图片"), U("完成")}));
    EXPECT_EQ(menuChildren, 7) << "two separators";
    std::optional<qk::image::RgbPicture> file = ReadBmp(Cache("tempEdit.bmp"));
    ASSERT_TRUE(file) << c.entry;
    EXPECT_EQ(WrongPixels(*file, 300, 250), 0) << c.entry;
    EXPECT_EQ(a->pageState(), c.page) << c.entry;
    if (c.page == 1) {
      ASSERT_TRUE(a->dictionaryPage()->source());
      EXPECT_EQ(a->dictionaryPage()->source()->width, 60);
      EXPECT_EQ(a->dictionaryPage()->source()->height, 50);
      EXPECT_TRUE(a->toolbar()->IsMarked(CMyButtonCollection::kPageDictionary));
    } else {
      EXPECT_TRUE(a->editorPage()->core().HasPicture());
      EXPECT_EQ(a->editorPage()->core().Picture().width, 60);
      EXPECT_TRUE(a->toolbar()->IsMarked(CMyButtonCollection::kPageEditor));
    }
  }
  EXPECT_EQ(CScreenSpyDlg::MenuCommands(), (std::vector<int>{32798, 32799, 0, 32911, 32919, 0, 32902}));
}

TEST_F(ScreenSpy, SaveButtonAsksForABmpFileAndCancellingEndsWithout) {
  const struct {
    const char* answer;
    const char* shot;
  } cases[] = {{"", "screenspy_save_hover"}, {"typed.png", nullptr}};
  for (const auto& c : cases) {
    answer = *c.answer ? wxString::FromUTF8(dir.str() + "/" + c.answer) : wxString();
    chooserCalls = 0;
    auto d = Dialog();
    int hover = -1;
    // The selection (300, 250)-(420, 330): "保存" at (316, 332)-(369, 358).
    Script script(d.get(), Then(DrawFirst(d.get(), {300, 250}, {420, 330}),
                                {Do([] { Move(340, 345); }),
                                 [&] {
                                   if (d->hoverState() != CScreenSpyDlg::kHoverSave) return false;
                                   hover = d->hoverState();
                                   if (c.shot) qk::test::SaveScreenshot(d.get(), c.shot);
                                   return true;
                                 },
                                 Do([] {
                                   Button(1, true);
                                   Button(1, false);
                                 })}));
    EXPECT_EQ(d->DoModal(), 2);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(hover, CScreenSpyDlg::kHoverSave);
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(chooserName, U("未命名"));
    EXPECT_EQ(chooserExt, "bmp");
    EXPECT_EQ(chooserFilter, U("BMP 图片格式 (*.bmp)|*.bmp||"));
    if (!*c.answer) {
      int files = 0;
      for (const auto& e : fs::recursive_directory_iterator(dir.path())) files += e.is_regular_file();
      EXPECT_EQ(files, 0) << "cancelled: nothing written";
      continue;
    }
    std::string head;
    std::optional<qk::image::RgbPicture> file = ReadBmp(answer.utf8_string(), &head);
    EXPECT_EQ(head, "BM") << "a BMP whatever the extension";
    ASSERT_TRUE(file);
    EXPECT_EQ(file->width, 120);
    EXPECT_EQ(file->height, 80);
    EXPECT_EQ(WrongPixels(*file, 300, 250), 0);
  }
}

TEST_F(ScreenSpy, RightClickOutsideAndTheCancelButtonEndWithoutSaving) {
  for (const wxPoint at : {wxPoint(600, 500), wxPoint(400, 345)}) {
    const bool rightClick = at.x == 600;
    auto d = Dialog();
    Script script(d.get(), Then(DrawFirst(d.get(), {300, 250}, {420, 330}), {Do([at] { Move(at.x, at.y); }),
                                                                             Do([rightClick] {
                                                                               Button(rightClick ? 3 : 1, true);
                                                                               Button(rightClick ? 3 : 1, false);
                                                                             })}));
    EXPECT_EQ(d->DoModal(), 2);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qk::test::ShownPopupMenu(), nullptr);
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_FALSE(fs::exists(Cache("tempFile.bmp")));
    EXPECT_TRUE(d->selectionMade()) << "ended without a save";
  }
}

TEST_F(ScreenSpy, EscapeBeforeAnySelectionEndsIt) {
  auto d = Dialog();
  Script script(d.get(), {Covering(d.get()), Do([] { Tap("Escape"); })});
  EXPECT_EQ(d->DoModal(), 2);
  EXPECT_TRUE(script.done());
  EXPECT_FALSE(d->selectionMade());
  EXPECT_FALSE(d->confined()) << "the pointer is free again";
  EXPECT_EQ(chooserCalls, 0);
}

TEST_F(ScreenSpy, AFailedSaveHandsNothingOn) {
  qk::image::SetBitmapWriteLimitForTests(16);
  const size_t tabs = a->tabs()->GetPageCount();
  for (const char* entry : {"完成", "编辑图片", "制作字库"}) {
    auto d = Dialog();
    Script script(d.get(), Then(DrawFirst(d.get(), {300, 250}, {360, 300}), ChooseFromMenu({330, 270}, entry)));
    EXPECT_EQ(d->DoModal(), 2) << entry;
    EXPECT_TRUE(script.done()) << entry;
    EXPECT_EQ(a->tabs()->GetPageCount(), tabs) << entry;
    EXPECT_EQ(a->pageState(), 0) << entry;
    EXPECT_FALSE(fs::exists(Cache("tempFile.bmp")));
    EXPECT_FALSE(fs::exists(Cache("tempEdit.bmp")));
  }
}

TEST_F(ScreenSpy, DraggedPastThePictureAreaTheSelectionStopsOnItsEdge) {
  auto d = Dialog();
  std::string range;
  Script script(d.get(), Then(DrawFirst(d.get(), {300, 250}, {400, 300}),
                              {Do([] { Move(350, 275); }), Do([] { Button(1, true); }),
                               [&] {
                                 EXPECT_EQ(d->dragPart(), 9) << "the whole selection";
                                 Move(600, 275);
                                 return true;
                               },
                               Do([] { Move(900, 280); }), Do([] { Button(1, false); }),
                               [&] {
                                 if (d->dragPart() != 0) return false;
                                 range = Range();
                                 Tap("Right");
                                 return true;
                               },
                               [&] {
                                 EXPECT_EQ(d->selection().right, 800) << "a key does not pass the edge either";
                                 Tap("Left");
                                 return true;
                               },
                               // Handle 6 (bottom-left) moves the left and the bottom edge.
                               [&] {
                                 if (d->selection().right != 799) return false;
                                 EXPECT_EQ(d->handleRect(6), (TrackRect{697, 302, 702, 307}));
                                 return true;
                               },
                               PointUntil({699, 304}, [&] { return d->cursorShown() == wxCURSOR_SIZENESW; }),
                               Do([] { Button(1, true); }),
                               [&] {
                                 EXPECT_EQ(d->dragPart(), 6);
                                 const wxPoint p = Pointer();
                                 Move(p.x - 20, p.y + 10);
                                 return true;
                               },
                               Do([] { Button(1, false); }),
                               [&] {
                                 if (d->dragPart() != 0) return false;
                                 qk::test::SaveScreenshot(d.get(), "screenspy_moved");
                                 return true;
                               },
                               // Inside: the move cursor; outside: cursor 360.
                               PointUntil({740, 285}, [&] { return d->cursorShown() == wxCURSOR_SIZING; }),
                               PointUntil({500, 500}, [&] { return d->cursorShown() == wxCURSOR_NONE; }),
                               [&] {
                                 Tap("Escape");
                                 return true;
                               }}));
  EXPECT_EQ(d->DoModal(), 2);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(range, "600,155,700,205 宽高[100,50]") << "its right edge on the picture area's";
  EXPECT_EQ(d->selection(), (TrackRect{679, 255, 799, 315}));
}

TEST_F(ScreenSpy, TheToolBarsScreenshotCommandOpensItOverTheActiveView) {
  a->Move(0, 0);
  a->ShowOnTop();
  PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
  PumpEvents(200);
  CMyShowImageDlg* view = a->tabs()->ActiveView();
  ASSERT_NE(view, nullptr);
  const wxPoint origin = view->GetScreenPosition();
  CScreenSpyDlg* shown = nullptr;
  qk::image::SpyView seen;
  TrackRect clip;
  int stage = 0;
  qk::test::TimerSteps steps([&] {
    if (!shown) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<CScreenSpyDlg*>(w); d && d->IsShownOnScreen() && d->keyboardHeld()) shown = d;
      return false;
    }
    switch (stage++) {
      case 0:
        seen = shown->view();
        clip = shown->clipRect();
        Move(origin.x + 40, origin.y + 30);
        return false;
      case 1: Button(1, true); return false;
      case 2: Move(origin.x + 200, origin.y + 160); return false;
      case 3: Button(1, false); return false;
      case 4:
        if (!shown->selectionMade()) --stage;
        else qk::test::SaveScreenshot(shown, "screenspy_over_assistant");
        return false;
      default: Tap("Escape"); return true;
    }
  });
  qk::test::ClickAt(a->toolbar()->Control(CMyButtonCollection::kScreenshot), wxPoint(10, 8));
  PumpUntil([&] { return stage > 5; }, 8000);
  PumpEvents(200);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(seen.originX, origin.x);
  EXPECT_EQ(seen.originY, origin.y);
  EXPECT_EQ(seen.scrollX, view->hpos());
  EXPECT_EQ(clip, (TrackRect{origin.x, origin.y, origin.x + 600, origin.y + 400}));
  EXPECT_EQ(Range(), "40,30,200,160 宽高[160,130]");
  EXPECT_TRUE(a->IsShownOnScreen());
}

}  // namespace
