// The assistant's dictionary page driven through its own X server: its
// controls, the colour rows and their settings, pictures, extraction, naming
// with Enter, deleting with the key and the menu, the dictionary file in both
// forms, the window binding, F6 on timers the test advances, and the
// recognition tests through libraries loaded by path and the fake phone.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "base/globals.h"
#include "base/settings.h"
#include "build_android/device_link.h"
#include "dictcore/dictionary.h"
#include "fake_phone.h"
#include "gui_test.h"
#include "imageassist/buttoncollection.h"
#include "imageassist/capturedlgs.h"
#include "imageassist/dicteditdlg.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/bitmapfile.h"
#include "platform/choosers.h"
#include "platform/screen.h"
#include "platform/windows_x11.h"
#include "platform/wxtext.h"
#include "temp_dir.h"
#include "x_input.h"
// After the test framework and the toolkit: Xlib defines None.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using qk::test::PumpEvents;
using qk::test::PumpUntil;
wxString U(const char* t) { return wxString::FromUTF8(t); }

// Timers the test advances itself.
struct ManualTimers : IDictPageTimers {
  std::map<int, int> running;
  void Start(int id, int periodMs) override { running[id] = periodMs; }
  void Stop(int id) override { running.erase(id); }
};

// A picture of white glyphs on black: "#" marks a white pixel.
std::string WriteArt(const std::string& path, const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  qk::image::RgbPicture p = qk::image::RgbPicture::Filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[y][x] == '#') p.SetPixel(x, y, 0xFFFFFF);
  qk::image::BitmapInfoHeader header;
  qk::image::MakeBitmapInfo24(p, header);
  qk::image::WriteBitmapFile(header, path, p);
  return path;
}

// A connection of the test's own for the windows it makes; events go
// through the harness's Send functions, which work inside modal loops.
Display* X() {
  static Display* d = XOpenDisplay(nullptr);
  return d;
}
using qk::test::SendButton;
using qk::test::SendMove;
using qk::test::SendTap;

// The full-screen dialog of type T that covers the screen and holds the
// keyboard now, or null.
template <typename T>
T* Covering() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<T*>(w); d && d->IsShownOnScreen() && d->keyboardHeld()) return d;
  return nullptr;
}

// Steps run one per tick while a modal loop holds the event loop; a step
// returning false is tried again on the next tick.
class Steps {
 public:
  explicit Steps(std::vector<std::function<bool()>> steps)
      : steps_(std::move(steps)), timer_([this] {
          if (++ticks_ > 250) {
            // Stuck: the dialogs are ended so that the test goes on and fails.
            ADD_FAILURE() << "the steps stopped at step " << next_;
            for (wxWindow* w : wxTopLevelWindows)
              if (auto* d = dynamic_cast<CFrozenScreenFrame*>(w); d && d->running()) d->EndModal(99);
            return true;
          }
          if (next_ < steps_.size() && steps_[next_]()) ++next_;
          return next_ == steps_.size();
        }, 40) {}
  bool done() const { return next_ == steps_.size(); }

 private:
  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  int ticks_ = 0;
  qk::test::TimerSteps timer_;
};
std::function<bool()> Do(std::function<void()> f) {
  return [f] {
    f();
    return true;
  };
}
template <typename T>
std::function<bool()> WaitFor() {
  return [] { return Covering<T>() != nullptr; };
}

// A window of one colour made through the server, at a place of the screen.
struct XTarget {
  XTarget(int x, int y, int w, int h, unsigned long colour) {
    XSetWindowAttributes a;
    a.override_redirect = True;
    a.background_pixel = colour;
    window = XCreateWindow(X(), DefaultRootWindow(X()), x, y, w, h, 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixel, &a);
    XStoreName(X(), window, "target");
    XMapRaised(X(), window);
    XSync(X(), False);
    PumpEvents(150);
  }
  ~XTarget() {
    XDestroyWindow(X(), window);
    XSync(X(), False);
  }
  Window window;
};

// Three different glyphs side by side, and a red one.
const std::vector<std::string> kThree = {
    "..........", ".#..##.#.#", ".#..##..#.", ".#.....#.#", "..........",
};

class DictPage : public qk::test::GuiTest {
 protected:
  static void SetUpTestSuite() {
    install_ = new qk::test::TempDir();
    g_ideFolder = qk::FromUtf8(install_->str());
    g_settingsPath = qk::FromUtf8(install_->str() + "/MainSettings.ini");
    // Settings of any content are colour texts; an ANSI dictionary at start.
    install_->Write("MainSettings.ini", qk::test::Utf16File(u"[RGB]\r\nRGB1127=FFFFFF\r\nRGB1128=<junk>\r\n"));
    install_->Write("qksoft.txt", "800$\xD6\xD0$0.0.1$1\r\n");
    setenv("XDG_CACHE_HOME", (install_->str() + "/cache").c_str(), 1);
    if (!g_imageAssistantDlg) g_imageAssistantDlg = new CMyImageAssistantDlg();
  }
  void SetUp() override {
    a = g_imageAssistantDlg;
    p = a->dictionaryPage();
    p->SetTimers(&timers);
    a->ShowOnTop();
    PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
    a->toolbar()->HidePageControls();
    a->ShowDictionaryPage();
    PumpEvents(120);
    qk::android::g_DebugAppConnected = false;
  }
  void TearDown() override {
    p->SetTimers(nullptr);
    SetOpenFileChooser({});
    SetSaveFileHandler({});
    qk::dict::SetDictionaryWriteFailsForTests(false);
    qk::test::GuiTest::TearDown();
  }
  template <typename T>
  T* C(int id) {
    return dynamic_cast<T*>(p->Control(id));
  }
  wxTextCtrl* Edit(int id) { return C<wxTextCtrl>(id); }
  wxListBox* List() { return C<wxListBox>(1086); }
  void Click(int id) {
    wxWindow* w = p->Control(id);
    qk::test::ClickAt(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
    PumpEvents(80);
  }
  // Opens (or makes) the dictionary at `path` through "打开/新建字库".
  void OpenDictionary(const std::string& path) {
    SetOpenFileChooser([path](wxWindow*, const wxString&, const wxString&, const wxString& wildcard) {
      EXPECT_EQ(wildcard, U("txt文件(*.txt)|*.txt|所有文件(*.*)|*.*"));
      return qk::FromUtf8(path);
    });
    Click(1160);
    SetOpenFileChooser({});
  }
  std::vector<wxString> Items() {
    std::vector<wxString> out;
    for (unsigned i = 0; i < List()->GetCount(); ++i) out.push_back(List()->GetString(i));
    return out;
  }
  std::vector<int> Selected() {
    wxArrayInt s;
    List()->GetSelections(s);
    return std::vector<int>(s.begin(), s.end());
  }
  void SetRow(int row, const char* colour, const char* tolerance, bool on) {
    Edit(1126 + row)->SetValue(colour);
    Edit(1136 + row)->SetValue(tolerance);
    auto* box = C<wxCheckBox>(row == 1 ? 1162 : 1029 + row);
    if (box->GetValue() != on) {
      box->SetValue(on);
      p->BuildColorDescription();
    }
  }
  // Loads the three glyphs white on black and lists them.
  void ExtractThree() {
    for (int k = 2; k <= 10; ++k) SetRow(k, "000000", "000000", false);
    SetRow(1, "FFFFFF", "000000", true);
    p->LoadPicture(qk::FromUtf8(WriteArt(dir.str() + "/three.bmp", kThree)));
    Click(1167);
  }

  static qk::test::TempDir* install_;
  qk::test::TempDir dir;
  ManualTimers timers;
  CMyImageAssistantDlg* a = nullptr;
  CDictEditDlg* p = nullptr;
};
qk::test::TempDir* DictPage::install_ = nullptr;

TEST_F(DictPage, TheControlsAndTheStartState) {
  EXPECT_EQ(p->GetId(), 373);
  const std::pair<int, const char*> buttons[] = {
      {1157, "加载"}, {1158, "编辑"}, {1159, "保存"}, {1180, "截图/ F6"}, {1166, "提取点阵(单个)"},
      {1167, "提取点阵(多个)"}, {1170, "回车添加到字库"}, {1171, "删除(Delete键)"}, {1160, "打开/新建字库"},
      {1179, "字库另存为"}, {1169, "编辑字库"}, {1172, "识字(Ocr)测试"}, {1173, "找字(FindStr)测试"},
      {1181, "设置范围 (识找字)"}, {1183, "绑定"}};
  for (const auto& [id, text] : buttons) {
    ASSERT_NE(C<wxButton>(id), nullptr) << id;
    EXPECT_EQ(C<wxButton>(id)->GetLabel(), U(text)) << id;
  }
  EXPECT_EQ(C<wxRadioButton>(1189)->GetLabel(), U("安卓"));
  EXPECT_EQ(C<wxCheckBox>(1192)->GetLabel(), U("16进制"));
  for (int id : {1182, 1161, 1125, 1174, 1026, 1020, 1021}) EXPECT_FALSE(Edit(id)->IsEditable()) << id;
  for (int id = 1147; id <= 1156; ++id) EXPECT_NE(p->Control(id), nullptr) << id;
  EXPECT_EQ(p->Control(1165)->GetSize(), wxSize(202, 91));
  EXPECT_FALSE(p->Control(1168)->IsEnabled()) << "no preview yet";
  EXPECT_EQ(Edit(1175)->GetValue(), "1.0");
  EXPECT_EQ(Edit(1026)->GetValue(), "0,0,2000,2000");
  EXPECT_EQ(Edit(1125)->GetValue(), g_ideFolder + "/qksoft.txt") << "the install folder's dictionary";
  EXPECT_TRUE(timers.running.count(CDictEditDlg::kF6Timer));
  EXPECT_EQ(timers.running[CDictEditDlg::kF6Timer], 100);
  // The settings' texts, "000000" for a missing one; nothing written at start.
  EXPECT_EQ(Edit(1127)->GetValue(), "FFFFFF");
  EXPECT_EQ(Edit(1128)->GetValue(), "<junk>");
  EXPECT_EQ(Edit(1129)->GetValue(), "000000");
  EXPECT_EQ(Edit(1137)->GetValue(), "000000");
  EXPECT_EQ(ReadMainSetting("RGB", "RGB1129"), "");
  EXPECT_EQ(p->swatchColour(2), 0u) << "unreadable text reads as 0";
  // The ANSI dictionary kept its encoding and the radios show PC.
  EXPECT_TRUE(C<wxRadioButton>(1190)->GetValue());
  EXPECT_EQ(qk::test::ReadBytes(install_->path() / "qksoft.txt"), "800$\xD6\xD0$0.0.1$1\r\n");
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Items()[0], U("中|0.0.1|1|800"));
  EXPECT_EQ(p->previewWidth(), 8);
  EXPECT_TRUE(qk::test::LayoutFaults(p).empty()) << qk::test::LayoutFaults(p).front();
  qk::test::SaveScreenshot(a, "dictpage_start");
}

TEST_F(DictPage, ColourRowsSwatchesAndTheDescription) {
  p->LoadPicture(qk::FromUtf8(WriteArt(dir.str() + "/three.bmp", kThree)));
  for (int k = 2; k <= 10; ++k) SetRow(k, "000000", "000000", false);
  // Typed through the server into the first colour edit.
  Edit(1127)->SetValue("");
  // A click does not move the focus into an edit on this server: it is put there.
  Edit(1127)->SetFocus();
  PumpEvents(60);
  qk::test::TypeText("ff0000");
  PumpEvents(60);
  EXPECT_EQ(Edit(1161)->GetValue(), "ff0000-000000");
  EXPECT_EQ(ReadMainSetting("RGB", "RGB1127"), "ff0000") << "written as typed";
  EXPECT_EQ(ReadMainSetting("OFFSET", "OFFSET1146"), "000000");
  const uint32_t lower = p->swatchColour(1);
  const std::vector<uint8_t> lowerPicture = p->binarised()->rgb;
  Edit(1127)->SetValue("FF0000");
  EXPECT_EQ(p->swatchColour(1), lower);
  EXPECT_EQ(p->swatchColour(1), 0xFF0000u);
  EXPECT_EQ(p->binarised()->rgb, lowerPicture);
  // A short text is blue in both.
  Edit(1127)->SetValue("FF");
  EXPECT_EQ(p->swatchColour(1), 0x0000FFu);
  EXPECT_EQ(Edit(1161)->GetValue(), "FF-000000") << "the description keeps the text as typed";
  PumpEvents(60);
  const wxImage shot(qk::test::SaveScreenshot(p, "dictpage_blue_swatch"));
  ASSERT_TRUE(shot.IsOk());
  const wxPoint swatch = p->Control(1147)->GetPosition() + wxPoint(6, 6);
  EXPECT_EQ(shot.GetRed(swatch.x, swatch.y), 0);
  EXPECT_EQ(shot.GetBlue(swatch.x, swatch.y), 255);
  // All unticked: an empty description, and every pixel black.
  SetRow(1, "FFFFFF", "000000", false);
  EXPECT_EQ(Edit(1161)->GetValue(), "");
  SetRow(1, "FFFFFF", "000000", true);
  EXPECT_EQ(Edit(1161)->GetValue(), "FFFFFF-000000");
  SetRow(3, "00FF00", "101010", true);
  EXPECT_EQ(Edit(1161)->GetValue(), "FFFFFF-000000|00FF00-101010");
}

TEST_F(DictPage, ExtractingNamingWithEnterAndTheFileAfterEach) {
  const std::string path = dir.str() + "/made.txt";
  OpenDictionary(path);
  EXPECT_TRUE(fs::exists(path)) << "a new name makes an empty dictionary";
  EXPECT_TRUE(Items().empty());
  ExtractThree();
  ASSERT_EQ(Items().size(), 3u);
  EXPECT_EQ(Selected(), std::vector<int>{0});
  EXPECT_EQ(p->shownList(), qk::dict::ShownList::Extracted);
  EXPECT_EQ(wxWindow::FindFocus(), p->Control(1126)) << "the preview moves the focus to the name";
  qk::test::SaveScreenshot(a, "dictpage_extracted");
  const char* names[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    qk::test::TypeText(names[i]);
    qk::test::TapKeys({"Return"});
    PumpEvents(60);
    EXPECT_EQ(p->state().dictionary.size(), static_cast<size_t>(i + 1));
    // The file is written after each.
    qk::dict::Dictionary onDisk;
    int platform = 0;
    ASSERT_TRUE(qk::dict::ReadDictionaryFile(path, onDisk, platform));
    EXPECT_EQ(onDisk.size(), static_cast<size_t>(i + 1));
  }
  EXPECT_EQ(p->state().dictionary[0].name(), u"a");
  EXPECT_EQ(p->state().dictionary[1].name(), u"b");
  EXPECT_EQ(p->state().dictionary[2].name(), u"c");
  EXPECT_EQ(Selected(), std::vector<int>{2}) << "the last item stays selected";
  EXPECT_TRUE(Items()[0].StartsWith("a|"));
  // "$" is refused, an empty name ignored.
  qk::test::TypeText("x$");
  qk::test::TapKeys({"Return"});
  PumpEvents(60);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, U("定义字库文字不能有符号($),请重新输入!"));
  EXPECT_EQ(boxes.boxes().back().caption, "QK");
  EXPECT_EQ(Edit(1126)->GetValue(), "");
  const size_t before = boxes.boxes().size();
  qk::test::TypeText("  ");
  qk::test::TapKeys({"Return"});
  PumpEvents(60);
  EXPECT_EQ(boxes.boxes().size(), before);
  EXPECT_EQ(p->state().dictionary.size(), 3u);
  // Up and Down move the selection.
  qk::test::TapKeys({"Up"});
  EXPECT_EQ(Selected(), std::vector<int>{1});
  qk::test::TapKeys({"Up"});
  qk::test::TapKeys({"Up"});
  EXPECT_EQ(Selected(), std::vector<int>{0});
  qk::test::TapKeys({"Down"});
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(DictPage, DeletingWithTheKeyTheButtonAndTheMenu) {
  const std::string path = dir.str() + "/six.txt";
  {
    std::ofstream f(path, std::ios::binary);
    for (const char* line : {"800$a$0.0.1$1", "801$b$0.0.1$1", "802$c$0.0.1$1", "803$d$0.0.1$1", "804$e$0.0.1$1",
                             "805$f$0.0.1$1"})
      f << line << "\r\n";
  }
  OpenDictionary(path);
  ASSERT_EQ(Items().size(), 6u);
  // Items 2 and 4 selected with the mouse, Delete in the list.
  qk::test::FocusTopLevel(a);
  // A Delete typed into a colour edit edits that text only.
  Edit(1128)->SetValue("123456");
  Edit(1128)->SetFocus();
  PumpEvents(60);
  qk::test::TapKeys({"Home"});
  qk::test::TapKeys({"Delete"});
  PumpEvents(60);
  EXPECT_EQ(Edit(1128)->GetValue(), "23456");
  EXPECT_EQ(Items().size(), 6u);
  List()->SetFocus();
  PumpEvents(40);
  List()->DeselectAll();
  List()->SetSelection(1);
  List()->SetSelection(3);
  qk::test::TapKeys({"Delete"});
  PumpEvents(80);
  ASSERT_EQ(Items().size(), 4u);
  EXPECT_EQ(Items()[2], U("e|0.0.1|1|804"));
  EXPECT_EQ(Selected(), std::vector<int>{2}) << "the item after the old item 4";
  EXPECT_EQ(qk::test::ReadBytes(path), "800$a$0.0.1$1\r\n802$c$0.0.1$1\r\n804$e$0.0.1$1\r\n805$f$0.0.1$1\r\n");
  // The context menu of the page: its two entries; 删除选中项 deletes.
  bool clicked = false;
  const std::vector<wxString> shown =
      qk::test::ChoosePopupEntry(List(), wxPoint(20, 5), U("删除选中项"), "dictpage_menu", clicked);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(shown, (std::vector<wxString>{U("删除选中项"), U("取消")}));
  EXPECT_EQ(Items().size(), 3u);
  // The button, down to the last item: an empty list, no preview.
  List()->DeselectAll();
  for (int i = 0; i < 3; ++i) List()->SetSelection(i);
  Click(1171);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(p->previewWidth(), 0);
  EXPECT_TRUE(p->preview().empty());
  EXPECT_EQ(qk::test::ReadBytes(path), "");
}

TEST_F(DictPage, DeletingAnExtractionLeavesTheDictionary) {
  const std::string path = dir.str() + "/keep.txt";
  OpenDictionary(path);
  ExtractThree();
  ASSERT_EQ(Items().size(), 3u);
  qk::test::TypeText("a");
  qk::test::TapKeys({"Return"});
  PumpEvents(60);
  const std::string file = qk::test::ReadBytes(path);
  // A later extraction that finds nothing leaves the list as it was.
  SetRow(1, "123456", "000000", true);
  Click(1167);
  EXPECT_EQ(Items().size(), 3u);
  EXPECT_TRUE(p->state().extracted.empty());
  List()->DeselectAll();
  List()->SetSelection(0);
  List()->SetSelection(1);
  Click(1171);
  EXPECT_EQ(Items().size(), 1u);
  EXPECT_EQ(p->state().dictionary.size(), 1u);
  EXPECT_EQ(qk::test::ReadBytes(path), file);
}

TEST_F(DictPage, ThePreviewAndItsScrollBar) {
  const std::string path = dir.str() + "/wide.txt";
  // 70 columns of 11 dots: a preview 560 pixels wide.
  std::string matrix;
  for (int i = 0; i < 193; ++i) matrix += (i % 3 == 0) ? 'F' : '0';
  {
    std::ofstream f(path, std::ios::binary);
    f << matrix << "$w$0.0.9$11\r\n" << "80$s$0.0.1$1\r\n";
  }
  OpenDictionary(path);
  EXPECT_EQ(p->previewWidth(), 560);
  auto* bar = C<wxScrollBar>(1168);
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_EQ(bar->GetRange(), 560);
  EXPECT_EQ(bar->GetThumbSize(), 200);
  EXPECT_EQ(bar->GetThumbPosition(), 0);
  wxScrollEvent step(wxEVT_SCROLL_LINEDOWN, 1168);
  step.SetEventObject(bar);
  bar->GetEventHandler()->ProcessEvent(step);
  EXPECT_EQ(bar->GetThumbPosition(), 8);
  wxScrollEvent end(wxEVT_SCROLL_BOTTOM, 1168);
  end.SetEventObject(bar);
  bar->GetEventHandler()->ProcessEvent(end);
  EXPECT_EQ(bar->GetThumbPosition(), 360);
  PumpEvents(60);
  const wxImage view(qk::test::SaveScreenshot(p->Control(1165), "dictpage_wide_preview"));
  ASSERT_TRUE(view.IsOk());
  EXPECT_FALSE(qk::test::IsOneColour(view));
  // Fewer than 11 bits: a white view.
  qk::test::TapKeys({"Down"});
  EXPECT_EQ(p->previewWidth(), 0);
  EXPECT_FALSE(bar->IsEnabled());
  PumpEvents(60);
  const wxImage white(qk::test::SaveScreenshot(p->Control(1165), "dictpage_empty_preview"));
  ASSERT_TRUE(white.IsOk());
  EXPECT_EQ(white.GetRed(100, 45), 255);
  EXPECT_EQ(white.GetBlue(100, 45), 255);
}

TEST_F(DictPage, TheFileInBothFormsAndAFailedWrite) {
  const std::string path = dir.str() + "/pc.txt";
  {
    std::ofstream f(path, std::ios::binary);
    f << "800$\xD6\xD0$0.0.1$1\r\n";
  }
  C<wxRadioButton>(1190)->SetValue(true);
  OpenDictionary(path);
  EXPECT_EQ(qk::test::ReadBytes(path), "800$\xD6\xD0$0.0.1$1\r\n");
  Click(1189);  // 安卓
  EXPECT_TRUE(C<wxRadioButton>(1189)->GetValue());
  EXPECT_EQ(qk::test::ReadBytes(path), "\xEF\xBB\xBF" "800$中$0.0.1$1\r\n");
  Click(1190);  // PC
  EXPECT_EQ(qk::test::ReadBytes(path), "800$\xD6\xD0$0.0.1$1\r\n");
  // Save as: the chosen file in the radios' form, the path stays.
  const std::string other = dir.str() + "/copy.txt";
  SetSaveFileHandler([&](wxWindow*, const wxString&, const wxString& ext, const wxString& wildcard) {
    EXPECT_EQ(ext, ".txt");
    EXPECT_EQ(wildcard, U("字库文件(.txt)|*.txt"));
    return qk::FromUtf8(other);
  });
  Click(1189);
  Click(1179);
  EXPECT_EQ(qk::test::ReadBytes(other), "\xEF\xBB\xBF" "800$中$0.0.1$1\r\n");
  EXPECT_EQ(Edit(1125)->GetValue(), qk::FromUtf8(path));
  // A failed write: our message, the old file kept.
  ExtractThree();
  const std::string before = qk::test::ReadBytes(path);
  qk::dict::SetDictionaryWriteFailsForTests(true);
  qk::test::TypeText("q");
  qk::test::TapKeys({"Return"});
  PumpEvents(60);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, U("字库文件保存失败:") + qk::FromUtf8(path));
  EXPECT_EQ(qk::test::ReadBytes(path), before);
  qk::dict::SetDictionaryWriteFailsForTests(false);
}

TEST_F(DictPage, PictureCommands) {
  // Without a picture: 保存 does nothing, 编辑 tells.
  p->LoadPicture(qk::FromUtf8(dir.str() + "/missing.bmp"));
  EXPECT_FALSE(p->source());
  int asked = 0;
  SetSaveFileHandler([&](wxWindow*, const wxString& name, const wxString& ext, const wxString& wildcard) {
    ++asked;
    EXPECT_TRUE(name.StartsWith("QK"));
    EXPECT_EQ(ext, "bmp");
    EXPECT_EQ(wildcard, "Save File(*.bmp)|*.bmp");
    return qk::FromUtf8(dir.str() + "/no-such-folder/x.bmp");
  });
  Click(1159);
  EXPECT_EQ(asked, 0);
  Click(1158);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, U("还未加载图片,请先加载图片再操作!"));
  // With one: a failed write tells.
  p->LoadPicture(qk::FromUtf8(WriteArt(dir.str() + "/three.bmp", kThree)));
  ASSERT_TRUE(p->source());
  Click(1159);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(boxes.boxes().back().text, U("创建位图文件失败，请确认文件路径是否正确！"));
  EXPECT_EQ(SnapshotSaveName(wxDateTime(1, wxDateTime::Jan, 2025, 0, 0, 0)), "QK20251100000");
  // 编辑 with a work folder that cannot be made tells.
  const std::string cache = getenv("XDG_CACHE_HOME");
  dir.Write("plain-file", "x");
  setenv("XDG_CACHE_HOME", (dir.str() + "/plain-file/cache").c_str(), 1);
  Click(1158);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  EXPECT_EQ(boxes.boxes().back().text, U("加载图片出现异常!"));
  EXPECT_EQ(a->pageState(), 1);
  // 编辑 hands the picture over and shows the editor page.
  Click(1158);
  EXPECT_TRUE(fs::exists(AssistantWorkFile("tempEdit.bmp")));
  EXPECT_EQ(a->pageState(), 2);
  a->ShowDictionaryPage();
}

TEST_F(DictPage, WindowBinding) {
  auto* bind = C<wxButton>(1183);
  Edit(1019)->SetValue("");
  Click(1183);
  EXPECT_EQ(bind->GetLabel(), U("绑定")) << "an empty handle binds nothing";
  Edit(1019)->SetValue("255");
  C<wxCheckBox>(1192)->SetValue(false);
  Click(1183);
  EXPECT_EQ(bind->GetLabel(), U("解除绑定"));
  EXPECT_TRUE(p->windowBound());
  EXPECT_EQ(p->windowHandle(), 255u);
  EXPECT_FALSE(Edit(1019)->IsEnabled());
  Click(1192);  // 16进制
  EXPECT_EQ(Edit(1019)->GetValue(), "FF");
  // The picker icon is inert while bound.
  p->OnPickStarted();
  EXPECT_FALSE(timers.running.count(CDictEditDlg::kTrackTimer));
  qk::test::SaveScreenshot(a, "dictpage_bound");
  Click(1183);
  EXPECT_EQ(bind->GetLabel(), U("绑定"));
  EXPECT_FALSE(p->windowBound());
  EXPECT_TRUE(Edit(1019)->IsEnabled());
  p->OnPickStarted();
  EXPECT_EQ(timers.running[CDictEditDlg::kTrackTimer], 150);
  p->OnPickEnded();
  EXPECT_FALSE(timers.running.count(CDictEditDlg::kTrackTimer));
  Click(1192);
  EXPECT_FALSE(C<wxCheckBox>(1192)->GetValue());
}

TEST_F(DictPage, RecognitionMessagesAndThePcLibrary) {
  const std::string path = dir.str() + "/r.txt";
  OpenDictionary(path);
  // Android without the debug app.
  C<wxRadioButton>(1189)->SetValue(true);
  Edit(1174)->ChangeValue("old");
  Click(1172);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, U("QK未连接手机设备,请先连接设备!"));
  EXPECT_EQ(Edit(1174)->GetValue(), "old");
  C<wxRadioButton>(1190)->SetValue(true);
  Click(1172);
  EXPECT_EQ(boxes.boxes().back().text, U("当前字库文件为空,请先制作字库再测试!"));
  EXPECT_EQ(Edit(1174)->GetValue(), "");
  ExtractThree();
  qk::test::TypeText("a");
  qk::test::TapKeys({"Return"});
  PumpEvents(40);
  Edit(1175)->SetValue("0.80");
  Click(1172);
  EXPECT_EQ(boxes.boxes().back().text, U("相似度输入有误,取值范围为0.5~1.0!"));
  Edit(1175)->SetValue(" 0.8 ");
  Edit(1176)->SetValue(" ");
  Click(1173);
  EXPECT_EQ(boxes.boxes().back().text, U("请输入你要找的字,再点击找字测试按钮!"));
  // No library, then one without the functions, then one that echoes.
  const fs::path library = install_->path() / "QApi.Dll";
  fs::remove(library);
  Click(1172);
  EXPECT_EQ(Edit(1174)->GetValue(), U("(windows平台下识字结果):\r\n加载库失败。"));
  Edit(1176)->SetValue("a");
  Click(1173);
  EXPECT_EQ(Edit(1174)->GetValue(), U("(windows平台下找字结果):\r\n加载库失败。"));
  fs::copy_file(QAPI_TEST_ECHO, library);
  for (int k = 1; k <= 10; ++k) SetRow(k, "000000", "000000", false);
  Click(1172);
  EXPECT_EQ(Edit(1174)->GetValue(),
            U("(windows平台下识字结果):\r\nocr/0,0,2000,2000/") + qk::FromUtf8(path) + "/000000-000000/0.800");
  Click(1173);
  EXPECT_EQ(Edit(1174)->GetValue(), U("(windows平台下找字结果):\r\n加载库失败。")) << "no findtext";
  fs::remove(library);
  fs::copy_file(QAPI_TEST_FLOOD, library);
  Click(1172);
  EXPECT_EQ(Edit(1174)->GetValue().length(), U("(windows平台下识字结果):\r\n").length() + 25499);
  fs::remove(library);
  qk::test::SaveScreenshot(a, "dictpage_pc_test");
}

TEST_F(DictPage, RecognitionOnThePhone) {
  fakephone::FakePhone phone;
  qk::android::DeviceLinkSetup setup;
  setup.requestPort = phone.requestPort();
  setup.heartbeatPort = phone.heartbeatPort();
  qk::android::SetDeviceLinkSetup(setup);
  const std::string path = dir.str() + "/phone.txt";
  OpenDictionary(path);
  ExtractThree();
  qk::test::TypeText("a");
  qk::test::TapKeys({"Return"});
  PumpEvents(40);
  Click(1189);  // 安卓: the file becomes UTF-8 with its marker
  const std::string bytes = qk::test::ReadBytes(path);
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  qk::android::g_DebugAppConnected = true;
  Edit(1175)->SetValue("0.9");
  SetRow(1, "FFFFFF", "000000", true);
  phone.ScriptRequest({fakephone::Read(3), fakephone::Send("OK"), fakephone::Read(4), fakephone::Send("OK"),
                       fakephone::Read(bytes.size()), fakephone::Send("OK"), fakephone::ReadSome(),
                       fakephone::Send("识别:a")});
  Click(1172);
  EXPECT_EQ(Edit(1174)->GetValue(), U("(安卓平台下识字结果):\r\n识别:a"));
  const std::string sent = phone.RequestBytes();
  EXPECT_NE(sent.find(bytes), std::string::npos) << "the file's bytes";
  EXPECT_TRUE(wxString::FromUTF8(sent).EndsWith(",ocr,0,0,2000,2000,FFFFFF-000000,0.9") ||
              wxString::FromUTF8(sent).EndsWith("ocr,0,0,2000,2000,FFFFFF-000000,0.9"))
      << sent.substr(sent.size() > 60 ? sent.size() - 60 : 0);
  phone.ScriptRequest({fakephone::Read(7), fakephone::Send("OK"), fakephone::Read(4), fakephone::Send("OK"),
                       fakephone::Read(bytes.size()), fakephone::Send("OK"), fakephone::ReadSome(),
                       fakephone::Send("10,20")});
  Edit(1176)->SetValue("a");
  Click(1173);
  EXPECT_EQ(Edit(1174)->GetValue(), U("(安卓平台下找字结果):\r\n10,20"));
  EXPECT_TRUE(wxString::FromUTF8(phone.RequestBytes()).EndsWith("ft,0,0,2000,2000,a,FFFFFF-000000,0.9"));
  qk::android::SetDeviceLinkSetup(qk::android::DeviceLinkSetup{});
  qk::android::g_DebugAppConnected = false;
}

TEST_F(DictPage, F6IsPolledOnlyWhileThePageIsShown) {
  // Hidden page: F6 held at the tick does nothing.
  a->ShowSnapshotPage();
  PumpEvents(60);
  qk::test::KeyDown("F6");
  p->OnPageTimer(CDictEditDlg::kF6Timer);
  PumpEvents(60);
  EXPECT_TRUE(a->IsShown());
  // Shown: the next tick starts a capture, ended here with the right button.
  a->ShowDictionaryPage();
  PumpEvents(60);
  bool hidden = false;
  Steps steps({WaitFor<CMyCatchScreenDlg>(), Do([&] {
                 hidden = !a->IsShown();
                 qk::test::KeyUp("F6");
                 SendMove(300, 300);
               }),
               Do([] { SendButton(3, true); }), Do([] { SendButton(3, false); })});
  p->OnPageTimer(CDictEditDlg::kF6Timer);
  EXPECT_TRUE(steps.done());
  EXPECT_TRUE(hidden) << "the assistant left the screen for the capture";
  PumpEvents(100);
  EXPECT_TRUE(a->IsShown()) << "and came back after it was cancelled";
}

TEST_F(DictPage, CapturesInTheBoundWindowsCoordinatesAndTheRange) {
  // A picture first: a capture that chose nothing keeps the binarised one.
  p->LoadPicture(qk::FromUtf8(WriteArt(dir.str() + "/three.bmp", kThree)));
  ASSERT_TRUE(p->binarised());
  const std::vector<uint8_t> kept = p->binarised()->rgb;
  XTarget target(40, 30, 300, 200, 0x3366CC);
  C<wxCheckBox>(1192)->SetValue(false);
  p->ShowHandleInHex();
  Edit(1019)->SetValue(wxString::Format("%lu", target.window));
  Click(1183);
  ASSERT_TRUE(p->windowBound());
  // Dragged from 100,100 to 200,150 and ended with Enter.
  Steps drag({WaitFor<CMyCatchScreenDlg>(), Do([] { SendMove(100, 100); }), Do([] { SendButton(1, true); }),
              Do([] { SendMove(150, 120); }), Do([] { SendMove(200, 150); }), Do([] { SendButton(1, false); }),
              Do([] { SendTap("Return"); })});
  Click(1180);
  EXPECT_TRUE(drag.done());
  PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
  EXPECT_EQ(Edit(1182)->GetValue(), U("60,70,160,120 宽高[100,50]"));
  ASSERT_TRUE(p->source());
  EXPECT_EQ(p->source()->width, 98) << "the selection less its line";
  EXPECT_EQ(p->source()->Pixel(10, 10), 0xCC6633u) << "the target's colour, as the screen showed it";
  Click(1183);  // unbound again
  // A double-click before drawing: nothing chosen, no picture, the binarised one kept.
  p->LoadPicture(qk::FromUtf8(WriteArt(dir.str() + "/three.bmp", kThree)));
  Steps none({WaitFor<CMyCatchScreenDlg>(), Do([] { SendMove(500, 500); }), Do([] {
                for (int i = 0; i < 2; ++i) {
                  SendButton(1, true);
                  SendButton(1, false);
                }
              })});
  Click(1180);
  EXPECT_TRUE(none.done());
  PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
  EXPECT_EQ(Edit(1182)->GetValue(), U("-1,-1,-1,-1 宽高[0,0]"));
  EXPECT_FALSE(p->source());
  ASSERT_TRUE(p->binarised());
  EXPECT_EQ(p->binarised()->rgb, kept);
  // The PC range chosen the same way.
  Click(1190);
  Steps range({WaitFor<CMyCatchScreenDlg>(), Do([] { SendMove(500, 500); }), Do([] {
                 for (int i = 0; i < 2; ++i) {
                   SendButton(1, true);
                   SendButton(1, false);
                 }
               })});
  Click(1181);
  EXPECT_TRUE(range.done());
  PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
  EXPECT_EQ(p->searchRange(), u"-1,-1,-1,-1");
  EXPECT_EQ(Edit(1026)->GetValue(), U("-1,-1,-1,-1 宽高[0,0]"));
  // Android: the range dialog, its text as typed.
  Click(1189);
  bool typed = false;
  qk::test::TimerSteps dialogSteps([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CMySetRectDlg*>(w); d && d->IsShownOnScreen()) {
        d->edit()->SetValue(" 10, 20 ,30,40");
        d->edit()->SetFocus();
        SendTap("Return");
        typed = true;
        return true;
      }
    return false;
  });
  Click(1181);
  EXPECT_TRUE(typed);
  EXPECT_EQ(p->searchRange(), u" 10, 20 ,30,40");
  EXPECT_EQ(Edit(1026)->GetValue(), U("10,20,30,40 宽高[20,20]"));
  Click(1190);
}

TEST_F(DictPage, ASwatchClickPicksAColourFromTheScreen) {
  SetRow(1, "12AB34", "000000", true);
  PumpEvents(80);
  const wxPoint at = p->Control(1147)->GetScreenPosition() + wxPoint(6, 6);
  Steps pick({WaitFor<CCatchColorDlg>(), Do([at] { SendMove(at.x, at.y); }), Do([] {}), Do([] { SendTap("Return"); })});
  qk::test::ClickAt(p->Control(1148), wxPoint(6, 6));
  PumpUntil([&] { return pick.done(); }, 8000);
  PumpEvents(100);
  EXPECT_EQ(Edit(1128)->GetValue(), "12ab34") << "six lower-case digits, red first";
  EXPECT_EQ(ReadMainSetting("RGB", "RGB1128"), "12ab34");
  EXPECT_EQ(p->swatchColour(2), 0x12AB34u);
}

TEST_F(DictPage, ThePickerReadsTheWindowUnderThePointerAndFlashesAFrame) {
  XTarget target(600, 500, 200, 120, 0x00FF00);
  std::optional<qk::screen::ScreenPixels> before = qk::screen::CaptureScreenRect(600, 500, 800, 620);
  ASSERT_TRUE(before);
  SendMove(700, 560);
  PumpEvents(60);
  C<wxCheckBox>(1192)->SetValue(true);
  p->ShowHandleInHex();
  p->TrackWindowUnderCursor();
  EXPECT_EQ(p->windowHandle(), target.window);
  EXPECT_EQ(Edit(1019)->GetValue(), wxString::Format("%lX", target.window));
  EXPECT_EQ(Edit(1021)->GetValue(), "target");
  EXPECT_NE(qk::screen::FlashFrameWindow(), 0u) << "the frame shows for a moment";
  PumpEvents(60);
  qk::test::SaveScreenshot(a, "dictpage_flash");
  PumpUntil([] { return qk::screen::FlashFrameWindow() == 0; }, 2000);
  std::optional<qk::screen::ScreenPixels> after = qk::screen::CaptureScreenRect(600, 500, 800, 620);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->rgb, before->rgb) << "the target's pixels are unchanged";
  C<wxCheckBox>(1192)->SetValue(false);
  p->ShowHandleInHex();
}

TEST_F(DictPage, TheCloseBoxReadsTheDictionaryAgain) {
  const std::string path = dir.str() + "/close.txt";
  OpenDictionary(path);
  EXPECT_TRUE(Items().empty());
  {
    std::ofstream f(path, std::ios::binary);
    f << "800$z$0.0.1$1\r\n";
  }
  qk::test::CloseAsWindowManager(a);
  PumpUntil([this] { return !a->IsShown(); }, 3000);
  EXPECT_EQ(Items(), std::vector<wxString>{U("z|0.0.1|1|800")});
}

}  // namespace

namespace {

// Glyphs of five by five pixels, white on a black window whose background
// the server keeps, so that covering it never wipes them.
struct TextOnScreen {
  TextOnScreen(int x, int y) {
    static const std::vector<std::string> glyphs[] = {
        {".###.", "#...#", "#####", "#...#", "#...#"},
        {"####.", "#...#", "####.", "#...#", "####."},
        {".####", "#....", "#....", "#....", ".####"},
    };
    const Window root = DefaultRootWindow(X());
    pixmap = XCreatePixmap(X(), root, 60, 20, DefaultDepth(X(), DefaultScreen(X())));
    GC gc = XCreateGC(X(), pixmap, 0, nullptr);
    XSetForeground(X(), gc, 0x000000);
    XFillRectangle(X(), pixmap, gc, 0, 0, 60, 20);
    XSetForeground(X(), gc, 0xFFFFFF);
    for (int g = 0; g < 3; ++g)
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
          if (glyphs[g][r][c] == '#') XDrawPoint(X(), pixmap, gc, 10 + 8 * g + c, 8 + r);
    XFreeGC(X(), gc);
    XSetWindowAttributes a;
    a.override_redirect = True;
    a.background_pixmap = pixmap;
    window = XCreateWindow(X(), root, x, y, 60, 20, 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixmap, &a);
    XMapRaised(X(), window);
    XSync(X(), False);
    PumpEvents(150);
  }
  ~TextOnScreen() {
    XDestroyWindow(X(), window);
    XFreePixmap(X(), pixmap);
    XSync(X(), False);
  }
  Window window;
  Pixmap pixmap;
};

// The screen rectangle dragged in the region capture, ended with Enter.
std::vector<std::function<bool()>> DragSteps(int left, int top, int right, int bottom) {
  return {WaitFor<CMyCatchScreenDlg>(), Do([=] { SendMove(left, top); }), Do([] { SendButton(1, true); }),
          Do([=] { SendMove((left + right) / 2, (top + bottom) / 2); }), Do([=] { SendMove(right, bottom); }),
          Do([] { SendButton(1, false); }), Do([] { SendTap("Return"); })};
}

}  // namespace

TEST_F(DictPage, ADictionaryMadeFromTheScreenReadsItBackThroughTheStandIn) {
  TextOnScreen text(1400, 850);
  for (int k = 2; k <= 10; ++k) SetRow(k, "000000", "000000", false);
  SetRow(1, "FFFFFF", "000000", true);
  OpenDictionary(dir.str() + "/screen.txt");
  Steps capture(DragSteps(1400, 850, 1460, 870));
  Click(1180);
  EXPECT_TRUE(capture.done());
  PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
  ASSERT_TRUE(p->source());
  Click(1167);
  ASSERT_EQ(Items().size(), 3u);
  for (const char* name : {"A", "B", "C"}) {
    qk::test::TypeText(name);
    qk::test::TapKeys({"Return"});
    PumpEvents(40);
  }
  ASSERT_EQ(p->state().dictionary.size(), 3u);
  Click(1190);  // PC
  Steps range(DragSteps(1400, 850, 1460, 870));
  Click(1181);
  EXPECT_TRUE(range.done());
  PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
  EXPECT_EQ(p->searchRange(), u"1400,850,1460,870");
  const fs::path library = install_->path() / "QApi.Dll";
  fs::copy_file(QK_STAGE_DIR "/QApi.Dll", library, fs::copy_options::overwrite_existing);
  Click(1172);
  EXPECT_EQ(Edit(1174)->GetValue(), U("(windows平台下识字结果):\r\nABC"));
  Edit(1176)->SetValue("BC");
  Click(1173);
  EXPECT_EQ(Edit(1174)->GetValue(), U("(windows平台下找字结果):\r\n1418,858"));
  qk::test::SaveScreenshot(a, "dictpage_standin_find");
  fs::remove(library);
}
