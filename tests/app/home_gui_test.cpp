// The start page, the news alert, the first-run notice and the help in a
// real main frame under Xvfb, driven through the X server.
#include <wx/display.h>
#include <wx/html/htmlcell.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <thread>

#include "app/firstrun_dlg.h"
#include "app/newsalert.h"
#include "app/startpage.h"
#include "app/wiring.h"
#include "shellwidgets/drawncheck.h"
#include "base/project_service.h"
#include "base/services.h"
#include "base/settings.h"
#include "base/threads.h"
#include "fake_http.h"
#include "frame/desktop.h"
#include "frame/firstrun.h"
#include "frame/frame_services.h"
#include "frame/help.h"
#include "frame_fixture.h"
#include "home/firstrun_text.h"
#include "install_dir.h"
#include "platform/msgbox.h"
#include "platform/quit.h"
#include "platform/wxtext.h"
#include "x_input.h"

namespace fs = std::filesystem;
using qk::test::PumpEvents;
using qk::test::PumpUntil;

namespace {

// A click in the middle of a start page switch, through the X server.
void ClickSwitch(wxWindow* box) {
  const wxSize size = box->GetClientSize();
  qk::test::ClickAt(box, wxPoint(size.x / 2, size.y / 2));
}

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

size_t DocsOf(wxDocManager* m, wxDocTemplate* t) {
  size_t n = 0;
  for (wxDocument* d : m->GetDocumentsVector()) n += d->GetDocumentTemplate() == t ? 1 : 0;
  return n;
}

struct BoxRecorder {
  BoxRecorder() {
    SetMessageBoxHandler([this](const wxString& text, const wxString&, long style) {
      texts.push_back(text);
      return DefaultMessageBoxAnswer(style);
    });
  }
  ~BoxRecorder() { SetMessageBoxHandler({}); }
  std::vector<wxString> texts;
};

// Project management as the start page meets it: the recent list, and the
// projects it was asked to load.
class RecordingProjects final : public IProjectService {
 public:
  bool LoadProject(const wxString& path) override {
    loaded.push_back(path);
    return true;
  }
  bool NewProject(wxWindow*) override { return false; }
  bool OpenProject(wxWindow*) override { return false; }
  bool SaveAll() override { return true; }
  void SaveRecentProjects(const wxString&) override {}
  std::vector<wxString> RecentProjects() override { return recent; }
  wxString MainTitle(const wxString&) override { return "QK7.0"; }
  void RegisterFileTypes() override {}
  std::vector<wxString> recent;
  std::vector<wxString> loaded;
};

class NoticeRecorder final : public IFirstRunNotice {
 public:
  void ShowNotice(wxWindow* parent) override {
    ++shown;
    parents.push_back(parent);
    valueWhenShown = ReadMainSetting(kFirstRunSection, kFirstRunKey);
  }
  int shown = 0;
  std::vector<wxWindow*> parents;
  wxString valueWhenShown;
};

// The cell of a link of the page, by its address, in the window's client
// coordinates; empty when the page has none.
wxRect LinkRect(wxHtmlWindow* html, const wxString& href) {
  wxHtmlContainerCell* root = html->GetInternalRepresentation();
  if (!root) return wxRect();
  std::function<wxHtmlCell*(wxHtmlCell*)> find = [&](wxHtmlCell* cell) -> wxHtmlCell* {
    for (wxHtmlCell* c = cell; c; c = c->GetNext()) {
      if (wxHtmlLinkInfo* link = c->GetLink(); link && link->GetHref() == href && c->GetWidth() > 0) return c;
      if (wxHtmlCell* inner = c->GetFirstChild()) {
        if (wxHtmlCell* found = find(inner)) return found;
      }
    }
    return nullptr;
  };
  wxHtmlCell* cell = find(root->GetFirstChild());
  if (!cell) return wxRect();
  const wxPoint pos = html->CalcScrolledPosition(cell->GetAbsPos(root));
  return wxRect(pos, wxSize(cell->GetWidth(), cell->GetHeight()));
}

class HomeGuiTest : public FrameTest {
 protected:
  void SetUp() override {
    oldFolder = g_ideFolder;
    install = std::make_unique<qk::test::TempDir>();
    // The shipped pictures and help; examples of our own for each test.
    std::error_code ec;
    fs::copy(fs::path(QK_STAGE_DIR) / "images", install->path() / "images", fs::copy_options::recursive, ec);
    fs::copy(fs::path(QK_STAGE_DIR) / "help", install->path() / "help", fs::copy_options::recursive, ec);
    for (int i = 0; i < 13; ++i) Example("Windows", "基本语法", "例" + std::to_string(i), "p.qkproj");
    Example("Windows", "脚本技巧", "技巧", "s.qkproj");
    Example("Android", "基本语法", "安卓例", "a.qkproj");
    g_ideFolder = W(install->str());
    ResetSettingsToDefaults();
    g_settingsPath = W(install->Write("MainSettings.ini", qk::test::Utf16File(u"[OPEN]\r\nFRIST=FALSE\r\n")).string());
    projects.recent = {W(install->str() + "/recent/最近.v2.qkproj"), W(install->str() + "/recent/second.qkproj")};
    previousProjects = qk::RegisterService<IProjectService>(&projects);
    FrameTest::SetUp();
  }
  void TearDown() override {
    FrameTest::TearDown();
    qk::RegisterService<IProjectService>(previousProjects);
    g_settingsPath.clear();
    g_ideFolder = oldFolder;
    ResetSettingsToDefaults();
  }
  void Example(const std::string& platform, const std::string& category, const std::string& folder,
               const std::string& file) {
    install->Write("Examples/" + platform + "/" + category + "/" + folder + "/" + file, "<Project/>");
  }
  CStartView* StartView() {
    for (wxDocument* d : manager->GetDocumentsVector())
      for (wxView* v : d->GetViewsVector())
        if (auto* s = dynamic_cast<CStartView*>(v)) return s;
    return nullptr;
  }
  CStartHtmlDia* OpenPage() {
    registry.OpenStartPage();
    CStartView* view = StartView();
    if (!view) return nullptr;
    CStartHtmlDia* html = view->html();
    PumpUntil([&] { return !html->html().empty(); });
    PumpEvents(100);
    return html;
  }
  // Clicks a link of the page through the X server.
  bool ClickLink(CStartHtmlDia* html, const wxString& href) {
    wxRect r = LinkRect(html, href);
    if (r.IsEmpty()) return false;
    if (!html->GetClientRect().Contains(r.GetTopLeft())) {
      int ux = 1, uy = 1;
      html->GetScrollPixelsPerUnit(&ux, &uy);
      html->Scroll(0, html->CalcUnscrolledPosition(r.GetTopLeft()).y / std::max(uy, 1) - 1);
      PumpEvents(50);
      r = LinkRect(html, href);
    }
    qk::test::ClickAt(html, wxPoint(r.x + std::min(r.width / 2, 8), r.y + r.height / 2));
    PumpEvents(150);
    return true;
  }

  std::unique_ptr<qk::test::TempDir> install;
  wxString oldFolder;
  RecordingProjects projects;
  IProjectService* previousProjects = nullptr;
};

}  // namespace

TEST_F(HomeGuiTest, TheStartPageOpensProjectsWithClicks) {
  CStartHtmlDia* html = OpenPage();
  ASSERT_NE(html, nullptr);
  CStartView* view = StartView();
  // One page at most, its tab "示例", its document still "开始".
  registry.OpenStartPage();
  PumpEvents(20);
  EXPECT_EQ(DocsOf(manager, registry.m_startTemplate), 1u);
  EXPECT_EQ(view->GetDocument()->GetTitle(), "开始");
  wxAuiNotebook* tabs = frame->GetNotebook();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetPageText(tabs->GetSelection()), "示例");
  // The docking panes are shown with it, the toolbox active.
  EXPECT_TRUE(frame->IsPaneVisible(kPaneToolBox));
  // Save and the print commands are off while it is active.
  EXPECT_FALSE(Enabled(ID_FILE_SAVE));
  for (int id : {57604, 57606, 57607, 57609}) EXPECT_FALSE(Enabled(id)) << id;

  ASSERT_EQ(html->model().recent.size(), 2u);
  EXPECT_EQ(html->model().recent[0].name, "最近");
  EXPECT_EQ(html->model().lists[0].size(), 13u);
  qk::test::FocusTopLevel(frame);
  qk::test::SaveScreenshot(frame, "start_page");

  // A recent project and an example open through the frame with the paths of
  // the page's own table.
  ASSERT_TRUE(ClickLink(html, "ProHistroyButton0"));
  ASSERT_TRUE(PumpUntil([&] { return projects.loaded.size() == 1; }));
  EXPECT_EQ(projects.loaded[0], projects.recent[0]);
  const wxString example4 = html->model().lists[0][4].path;
  ASSERT_TRUE(ClickLink(html, "BasicCommand4"));
  ASSERT_TRUE(PumpUntil([&] { return projects.loaded.size() == 2; }));
  EXPECT_EQ(projects.loaded[1], example4);
  EXPECT_TRUE(fs::exists(qk::ToUtf8(example4)));

  // The thirteenth example is listed but does nothing.
  ASSERT_TRUE(ClickLink(html, "BasicCommand12"));
  PumpEvents(200);
  EXPECT_EQ(projects.loaded.size(), 2u);
}

TEST_F(HomeGuiTest, HeadersPlatformsAndWebLinks) {
  LaunchRecorder launches;
  CStartHtmlDia* html = OpenPage();
  ASSERT_NE(html, nullptr);
  qk::test::FocusTopLevel(frame);
  // Hovering a header shows its list.
  wxRect header = LinkRect(html, "idname2");
  ASSERT_FALSE(header.IsEmpty());
  // The pointer comes from beside the header and moves on to it.
  qk::test::MovePointerTo(html, wxPoint(header.x + 2, header.y + header.height + 30));
  PumpEvents(100);
  qk::test::MovePointerTo(html, wxPoint(header.x + 3, header.y + header.height / 2));
  PumpEvents(100);
  qk::test::MovePointerTo(html, wxPoint(header.x + 5, header.y + header.height / 2));
  ASSERT_TRUE(PumpUntil([&] { return html->model().shownList == 1; }));
  EXPECT_NE(html->html().find("<ul id=\"con_idname_2\">"), wxString::npos);
  EXPECT_FALSE(LinkRect(html, "ScripSkill0").IsEmpty());
  // A click on another header does the same; the mouse last rests on it.
  ASSERT_TRUE(ClickLink(html, "idname6"));
  ASSERT_TRUE(PumpUntil([&] { return html->model().shownList == 5; }));

  // "安卓": the Android examples, list 1 shown, the link coloured as chosen.
  ASSERT_TRUE(ClickLink(html, "id_android"));
  ASSERT_TRUE(PumpUntil([&] { return html->model().platform == StartPlatform::Android; }));
  EXPECT_EQ(html->model().shownList, 0);
  EXPECT_NE(html->html().find("<ul id=\"con_idname_1\"><li><a id=\"BasicCommand0\" href=\"BasicCommand0\">安卓例</a>"),
            wxString::npos);
  EXPECT_NE(html->html().find("href=\"id_android\"><font color=\"#4e9cd7\">"), wxString::npos);
  EXPECT_NE(html->html().find("href=\"id_windows\"><font color=\"#444444\">"), wxString::npos);
  qk::test::SaveScreenshot(frame, "start_page_android");
  ASSERT_TRUE(ClickLink(html, "id_windows"));
  ASSERT_TRUE(PumpUntil([&] { return html->model().platform == StartPlatform::Windows; }));
  EXPECT_EQ(html->model().lists[0].size(), 13u);

  // The web links open their configured addresses in the browser.
  ASSERT_TRUE(ClickLink(html, "MyAds0"));
  ASSERT_TRUE(PumpUntil([&] { return launches.launched.size() == 1; }));
  EXPECT_EQ(launches.launched[0].first, LaunchKind::Url);
  EXPECT_EQ(launches.launched[0].second, kQkWebsite);

  // F5 and right clicks do nothing: no reload, no menu, no project.
  const wxString before = html->html();
  html->SetFocus();
  PumpEvents(50);
  qk::test::TapKeys({"F5"});
  wxRect entry = LinkRect(html, "BasicCommand0");
  ASSERT_FALSE(entry.IsEmpty());
  qk::test::ClickAt(html, wxPoint(entry.x + 4, entry.y + entry.height / 2), 3);
  PumpEvents(300);
  EXPECT_EQ(qk::test::ShownPopupMenu(), nullptr);
  EXPECT_TRUE(projects.loaded.empty());
  EXPECT_EQ(html->html(), before);
  EXPECT_EQ(launches.launched.size(), 1u);
}

TEST_F(HomeGuiTest, SwitchesChangeTheGlobalsAndAreStored) {
  CStartHtmlDia* html = OpenPage();
  ASSERT_NE(html, nullptr);
  CStartView* view = StartView();
  qk::test::FocusTopLevel(frame);
  EXPECT_TRUE(view->showWhenStartCheck()->GetValue());
  ClickSwitch(view->showWhenStartCheck());
  ASSERT_TRUE(PumpUntil([] { return !g_showStartPage; }));
  EXPECT_TRUE(g_closeStartPageAfterLoad);
  ClickSwitch(view->closedAfterLoadCheck());
  ASSERT_TRUE(PumpUntil([] { return !g_closeStartPageAfterLoad; }));
  ClickSwitch(view->closedAfterLoadCheck());
  ASSERT_TRUE(PumpUntil([] { return g_closeStartPageAfterLoad; }));
  // The clicked switch has the focus: Space toggles it as a click does.
  qk::test::TapKeys({"space"});
  ASSERT_TRUE(PumpUntil([] { return !g_closeStartPageAfterLoad; }));
  EXPECT_FALSE(view->closedAfterLoadCheck()->GetValue());
  qk::test::TapKeys({"space"});
  ASSERT_TRUE(PumpUntil([] { return g_closeStartPageAfterLoad; }));
  EXPECT_EQ(ReadMainSetting("StartPage", "Show"), "");  // the file gets them when the page closes

  // Closing the page writes both; the next start shows no page.
  manager->CloseDocument(view->GetDocument(), true);
  PumpEvents(50);
  EXPECT_EQ(ReadMainSetting("StartPage", "Show"), "False");
  EXPECT_EQ(ReadMainSetting("StartPage", "Close"), "True");
  ResetSettingsToDefaults();
  LoadStartupSettings();
  EXPECT_FALSE(g_showStartPage);
  EXPECT_TRUE(g_closeStartPageAfterLoad);

  // Closing the environment with the page open stores them too.
  html = OpenPage();
  ASSERT_NE(html, nullptr);
  EXPECT_FALSE(StartView()->showWhenStartCheck()->GetValue());
  qk::test::FocusTopLevel(frame);
  ClickSwitch(StartView()->showWhenStartCheck());
  ASSERT_TRUE(PumpUntil([] { return g_showStartPage; }));
  DestroyFrame();
  EXPECT_EQ(ReadMainSetting("StartPage", "Show"), "True");
  MakeFrame();
}

TEST_F(HomeGuiTest, NewsAlerts) {
  LaunchRecorder launches;
  const NewsMessage item{17, u"QK新闻: 新的示例", u"QK7.0加入了新的示例项目,点击查看详情。", u"https://qk.example.org/news/17"};
  ShowNewsAlert(frame, item);
  ASSERT_EQ(CQKDesktopAlertWnd::Open().size(), 1u);
  CQKDesktopAlertWnd* alert = CQKDesktopAlertWnd::Open()[0];
  EXPECT_EQ(ReadMainSetting("News", "ID"), "17");
  EXPECT_EQ(alert->GetTitle(), "Message");
  EXPECT_EQ(alert->titleText()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(alert->closeTimer().GetInterval(), 3600000);
  EXPECT_TRUE(alert->HasFlag(wxSTAY_ON_TOP));
  ASSERT_TRUE(PumpUntil([&] { return alert->IsShownOnScreen(); }));
  PumpEvents(400);  // the fade
  // Near the bottom right corner of the screen.
  const wxRect screen = wxDisplay(0u).GetClientArea();
  const wxRect at = alert->GetScreenRect();
  EXPECT_GT(at.GetRight(), screen.GetRight() - 100);
  EXPECT_GT(at.GetBottom(), screen.GetBottom() - 200);
  qk::test::SaveScreenshot(alert, "news_alert");

  // Enter and Esc do not close it.
  qk::test::FocusTopLevel(alert);
  qk::test::TapKeys({"Return"});
  qk::test::TapKeys({"Escape"});
  PumpEvents(200);
  ASSERT_EQ(CQKDesktopAlertWnd::Open().size(), 1u);

  // A second alert beside it; an update notice remembers 0.
  const NewsMessage update{0, u"QK更新提示", u"QK发布最新版本,点击下载最新版本!", u"file:///etc/passwd"};
  ShowNewsAlert(frame, update);
  ASSERT_EQ(CQKDesktopAlertWnd::Open().size(), 2u);
  EXPECT_EQ(ReadMainSetting("News", "ID"), "0");
  CQKDesktopAlertWnd* second = CQKDesktopAlertWnd::Open()[1];
  ASSERT_TRUE(PumpUntil([&] { return second->IsShownOnScreen(); }));
  EXPECT_FALSE(second->GetScreenRect().Intersects(alert->GetScreenRect()));

  // A click on the text opens a web link and closes the alert.
  qk::test::ClickWidget(alert->bodyText()->GetHandle());
  ASSERT_TRUE(PumpUntil([] { return CQKDesktopAlertWnd::Open().size() == 1; }));
  ASSERT_EQ(launches.launched.size(), 1u);
  EXPECT_EQ(launches.launched[0].second, "https://qk.example.org/news/17");
  // Any other link closes it and opens nothing.
  qk::test::ClickWidget(second->bodyText()->GetHandle());
  ASSERT_TRUE(PumpUntil([] { return CQKDesktopAlertWnd::Open().empty(); }));
  EXPECT_EQ(launches.launched.size(), 1u);

  // The close mark in its caption closes it too.
  ShowNewsAlert(frame, item);
  CQKDesktopAlertWnd* third = CQKDesktopAlertWnd::Open()[0];
  ASSERT_TRUE(PumpUntil([&] { return third->IsShownOnScreen(); }));
  PumpEvents(200);
  const wxRect mark = third->closeMark()->GetScreenRect();
  EXPECT_TRUE(third->GetScreenRect().Contains(mark)) << mark.x << "," << mark.y << " " << mark.width;
  EXPECT_GT(mark.GetLeft(), third->bodyText()->GetScreenRect().GetLeft() + 100);
  qk::test::SaveScreenshot(third, "news_alert_caption");
  const wxSize markSize = third->closeMark()->GetClientSize();
  qk::test::ClickAt(third->closeMark(), wxPoint(markSize.x / 2, markSize.y / 2));
  ASSERT_TRUE(PumpUntil([] { return CQKDesktopAlertWnd::Open().empty(); }));
  EXPECT_EQ(launches.launched.size(), 1u);
}

TEST_F(HomeGuiTest, TheUpdatePassShowsAnAlertThroughTheFrame) {
  // The wiring's pass runs on the frame's update thread, 3 s after it was
  // installed; it hands the item to the frame by WM_SHOW_NEWS and the frame's
  // handler shows the alert on the UI thread.
  fakehttp::Server server;
  server.SetReply("/u/7.0", {200, "https://qk.example.org/qk7.1.zip"});
  ASSERT_TRUE(WriteMainSetting("Online", "UpdateUrl", W(server.Url("/u/"))));
  const auto start = std::chrono::steady_clock::now();
  InstallHomeWiring();
  ASSERT_TRUE(PumpUntil([] { return CQKDesktopAlertWnd::Open().size() == 1; }, 15000));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].path, "/u/7.0");
  CQKDesktopAlertWnd* alert = CQKDesktopAlertWnd::Open()[0];
  EXPECT_EQ(alert->link(), "https://qk.example.org/qk7.1.zip");
  EXPECT_EQ(alert->titleText()->GetLabel(), "QK更新提示");
  EXPECT_EQ(alert->bodyText()->GetLabel(), "QK发布最新版本,点击下载最新版本!");
  EXPECT_EQ(ReadMainSetting("News", "ID"), "0");
  alert->Close(true);
  PumpEvents(50);
  RegisterWorkerPass(WorkerThread::UpdateCheck, {});
  qk::RegisterService<IFirstRunNotice>(nullptr);
}

TEST_F(HomeGuiTest, ShutdownEndsTheUpdatePassDuringASilentRequest) {
  fakehttp::Server server;
  server.SetReply("/u/7.0", fakehttp::Reply::Silent());
  ASSERT_TRUE(WriteMainSetting("Online", "UpdateUrl", W(server.Url("/u/"))));
  // A clock at which the update check is due at once.
  auto checker = std::make_shared<NewsChecker>([calls = 0]() mutable { return calls++ == 0 ? int64_t(0) : int64_t(1) << 40; },
                                               qk::http::Get, [](const NewsMessage&) {});
  // The frame's threads run; the pass asks the silent server.
  RegisterWorkerPass(WorkerThread::UpdateCheck, [checker] { checker->Pass(); });
  ASSERT_TRUE(PumpUntil([&] { return !server.Requests().empty(); }, 10000));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StopLongLivedThreads(2000), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
  RegisterWorkerPass(WorkerThread::UpdateCheck, {});
}

TEST_F(HomeGuiTest, TheFirstRunNotice) {
  LaunchRecorder launches;
  ASSERT_TRUE(WriteMainSetting("Online", "ForumUrl", "https://forum.example.org/t/5"));
  ASSERT_TRUE(WriteMainSetting("Online", "MakerName", "QK团队"));
  auto* dlg = new CMyWarnTipsDlg(frame);
  EXPECT_EQ(dlg->GetTitle(), "QK提示");
  EXPECT_EQ(dlg->text()->GetValue(), FirstRunNoticeText("https://forum.example.org/t/5", "QK团队"));
  EXPECT_TRUE(dlg->text()->HasFlag(wxTE_AUTO_URL));
  EXPECT_FALSE(dlg->text()->IsEditable());
  dlg->Show();
  ASSERT_TRUE(PumpUntil([&] { return dlg->IsShownOnScreen(); }));
  PumpEvents(300);
  qk::test::SaveScreenshot(dlg, "first_run_notice");
  // A click on the address opens it; the notice stays open.
  const long at = dlg->text()->GetValue().Find("https://forum");
  ASSERT_GT(at, 0);
  const wxPoint p = dlg->text()->PositionToCoords(at + 3);
  ASSERT_NE(p, wxDefaultPosition);
  qk::test::FocusTopLevel(dlg);
  qk::test::ClickAt(dlg->text(), p + wxPoint(2, 6));
  ASSERT_TRUE(PumpUntil([&] { return !launches.launched.empty(); }));
  EXPECT_EQ(launches.launched[0].first, LaunchKind::Url);
  EXPECT_EQ(launches.launched[0].second, "https://forum.example.org/t/5");
  EXPECT_TRUE(dlg->IsShown());
  dlg->Destroy();
  PumpEvents(50);

  // An address of another scheme shows as a link but opens nothing.
  ASSERT_TRUE(WriteMainSetting("Online", "ForumUrl", "ftp://forum.example.org/t/5"));
  dlg = new CMyWarnTipsDlg(frame);
  dlg->Show();
  ASSERT_TRUE(PumpUntil([&] { return dlg->IsShownOnScreen(); }));
  PumpEvents(300);
  const long ftp = dlg->text()->GetValue().Find("ftp://forum");
  ASSERT_GT(ftp, 0);
  const wxPoint q = dlg->text()->PositionToCoords(ftp + 3);
  qk::test::FocusTopLevel(dlg);
  qk::test::ClickAt(dlg->text(), q + wxPoint(2, 6));
  PumpEvents(300);
  EXPECT_EQ(launches.launched.size(), 1u);
  EXPECT_TRUE(dlg->IsShown());
  dlg->Destroy();
  PumpEvents(50);
}

TEST_F(HomeGuiTest, TheFirstRunNoticeIsShownOnce) {
  NoticeRecorder notice;
  qk::ScopedService<IFirstRunNotice> scoped(&notice);
  // Without an [OPEN] section: "FALSE" is written before the notice shows,
  // from the frame's creation.
  g_settingsPath = W(install->Write("MainSettings.ini", qk::test::Utf16File(u"[Other]\r\nx=1\r\n")).string());
  Restart();
  EXPECT_EQ(notice.shown, 1);
  EXPECT_EQ(notice.parents[0], frame);
  EXPECT_EQ(notice.valueWhenShown, "FALSE");
  EXPECT_EQ(ReadMainSetting("OPEN", "FRIST"), "FALSE");
  // The next start shows nothing; nor does any other non-empty value.
  Restart();
  EXPECT_EQ(notice.shown, 1);
  ASSERT_TRUE(WriteMainSetting("OPEN", "FRIST", "no"));
  EXPECT_FALSE(ShowFirstRunNoticeOnce(frame));
  EXPECT_EQ(notice.shown, 1);
  // Without a settings file for the run it could never be remembered.
  g_settingsPath.clear();
  EXPECT_FALSE(ShowFirstRunNoticeOnce(frame));
  EXPECT_EQ(notice.shown, 1);
}

TEST_F(HomeGuiTest, HelpFromF1AndTheApplicationMenu) {
  LaunchRecorder launches;
  BoxRecorder boxes;
  const wxString index = W((install->path() / "help" / "index.html").string());
  EXPECT_EQ(HelpIndexPath(), index);
  // F1 through the X server.
  qk::test::FocusTopLevel(frame);
  qk::test::TapKeys({"F1"});
  ASSERT_TRUE(PumpUntil([&] { return launches.launched.size() == 1; }));
  EXPECT_EQ(launches.launched[0].first, LaunchKind::File);
  EXPECT_EQ(launches.launched[0].second, index);
  // The application menu's entry runs the same.
  EXPECT_TRUE(OpenHelp());
  ASSERT_EQ(launches.launched.size(), 2u);
  EXPECT_EQ(launches.launched[1].second, index);
  EXPECT_TRUE(boxes.texts.empty());
  // A missing help file says so and launches nothing.
  fs::remove(install->path() / "help" / "index.html");
  EXPECT_FALSE(OpenHelp());
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "找不到帮助文件:\n" + index);
  EXPECT_EQ(launches.launched.size(), 2u);
}
