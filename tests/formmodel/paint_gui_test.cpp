// The design-time look: pixel probes of what we draw ourselves, off screen,
// and a window of every kind in its default and a changed state, kept as a
// screenshot.
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fake_context.h"
#include "formpaint/image_probe.h"
#include "formpaint/painter.h"
#include "platform/text.h"
#include "gui_test.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kMagenta = 0x00FF00FF;  // what the surface shows where nothing is drawn

class WxContext : public FormContext {
 public:
  WxContext() { SetFormContext(this); }
  ~WxContext() override { SetFormContext(nullptr); }
  std::u16string SourceFolder() const override { return folder; }
  IImageProbe* ImageProbe() override { return &probe; }
  std::u16string folder;
  WxImageProbe probe;
};

class FormPaint : public qk::test::GuiTest {
 protected:
  void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "paint"); }
  void TearDown() override {
    frame->Destroy();
    GuiTest::TearDown();
  }
  // The nodes painted on a magenta bitmap.
  wxImage Paint(const ControlList& nodes, int w = 400, int h = 300) {
    wxBitmap bitmap(w, h, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(ControlPainter::Colour(kMagenta)));
      dc.Clear();
      ControlPainter painter(frame);
      for (const auto& node : nodes) painter.Paint(dc, node);
    }
    return bitmap.ConvertToImage();
  }
  // The node painted through the clipping box `part` on a magenta bitmap of
  // the whole's size: how many pixels of the part differ from the whole.
  int DifferingPixels(const ControlNode& node, const wxRect& part, const wxImage& whole) {
    wxBitmap bitmap(whole.GetWidth(), whole.GetHeight(), 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(ControlPainter::Colour(kMagenta)));
      dc.Clear();
      dc.SetClippingRegion(part);
      ControlPainter painter(frame);
      painter.Paint(dc, node);
    }
    const wxImage image = bitmap.ConvertToImage();
    int differ = 0;
    for (int y = part.y; y <= part.GetBottom(); ++y)
      for (int x = part.x; x <= part.GetRight(); ++x) differ += At(image, x, y) != At(whole, x, y);
    return differ;
  }
  static COLORREF At(const wxImage& image, int x, int y) {
    return COLORREF(image.GetRed(x, y)) | COLORREF(image.GetGreen(x, y)) << 8 | COLORREF(image.GetBlue(x, y)) << 16;
  }
  wxFrame* frame = nullptr;
};

ControlNode Node(CTRL_KIND kind, Rect rect) { return MakeNode(kind, rect); }

}  // namespace

TEST_F(FormPaint, TheLabelsBackground) {
  ControlNode opaque = Node(CTRL_STATIC, Rect{10, 10, 110, 60});
  opaque.As<CQKStatic>()->SetBackColor(0x00336699);
  ControlNode plain = Node(CTRL_STATIC, Rect{10, 70, 110, 120});
  ControlNode clear = Node(CTRL_STATIC, Rect{10, 130, 110, 180});
  clear.As<CQKStatic>()->SetBackColor(0x00336699);
  clear.As<CQKStatic>()->SetTransparent(true);
  ControlNode reopened = Node(CTRL_STATIC, Rect{10, 190, 110, 240});
  reopened.As<CQKStatic>()->SetTransparent(true);
  reopened.As<CQKStatic>()->SetTransparent(false);
  for (ControlNode* n : {&opaque, &plain, &clear, &reopened}) n->As<CQKStatic>()->SetText(u"标签");
  const wxImage image = Paint({opaque, plain, clear, reopened});
  EXPECT_EQ(At(image, 100, 55), 0x00336699u);
  EXPECT_EQ(At(image, 100, 115), 0x00F0F0F0u);
  EXPECT_EQ(At(image, 100, 175), kMagenta);
  EXPECT_EQ(At(image, 100, 235), 0x00F0F0F0u);  // opaque in the colour never set
}

TEST_F(FormPaint, TheGroupBoxFrameAndBand) {
  ControlNode classic = Node(CTRL_GROUP, Rect{10, 10, 190, 110});
  classic.As<CQKGroupBox>()->SetBorderColor(0x000000FF);
  ControlNode band = Node(CTRL_GROUP, Rect{210, 10, 390, 110});
  CQKGroupBox* b = band.As<CQKGroupBox>();
  b->SetWindowStyle(1);
  b->SetTitle(u"分组框");
  b->SetBorderColor(0x000000FF);
  b->SetTitleBackColor(0x0000FF00);
  b->SetBackColor(0x00FF0000);
  const wxImage image = Paint({classic, band});
  // An empty classic title: the frame starts at the very top, no title fill.
  EXPECT_EQ(At(image, 60, 11), 0x000000FFu);
  EXPECT_EQ(At(image, 20, 11), 0x000000FFu);
  EXPECT_EQ(At(image, 60, 50), kMagenta);
  EXPECT_EQ(At(image, 11, 50), 0x000000FFu);
  // The band: the title background above, the background from the title height + 4 down.
  EXPECT_EQ(At(image, 380, 14), 0x0000FF00u);
  EXPECT_EQ(At(image, 300, 100), 0x00FF0000u);
  EXPECT_EQ(At(image, 211, 60), 0x000000FFu);
}

TEST_F(FormPaint, TheTablesFixedCellsAndLines) {
  ControlNode lined = Node(CTRL_GRIDCTRL, Rect{10, 10, 250, 120});
  CGridCtrl* g = lined.As<CGridCtrl>();
  g->table.SetColumnCount(3);
  g->table.SetRowCount(3);
  g->table.SetFixedRowCount(1);
  SetGridFixedBkColour(*g, 0x00804020);
  ControlNode bare = lined;
  bare.rect = Rect{10, 150, 250, 260};
  bare.As<CGridCtrl>()->table.gridLines = GVL_NONE;
  const wxImage image = Paint({lined, bare});
  const int x0 = 11, y0 = 11;
  EXPECT_EQ(At(image, x0 + 50, y0 + 2), 0x00804020u);       // fixed row
  EXPECT_EQ(At(image, x0 + 100, y0 + 25 + 3), 0x00FFFFFFu);  // a normal cell
  EXPECT_EQ(At(image, x0 + 63, y0 + 25 + 12), 0x00C0C0C0u);  // vertical line
  EXPECT_EQ(At(image, x0 + 100, y0 + 49), 0x00C0C0C0u);      // horizontal line
  EXPECT_EQ(At(image, x0 + 63, 151 + 25 + 12), 0x00FFFFFFu); // no lines in mode 0
}

namespace {

// A table of every cell type with texts and both kinds of lines, `rows` rows.
ControlNode FilledTable(int rows, Rect rect) {
  ControlNode node = MakeNode(CTRL_GRIDCTRL, rect);
  CGridCtrl& g = *node.As<CGridCtrl>();
  EXPECT_TRUE(g.table.SetColumnCount(6));
  EXPECT_TRUE(g.table.SetRowCount(rows));
  g.table.SetFixedRowCount(1);
  g.table.SetFixedColumnCount(1);
  g.table.SetColumnWidth(2, 90);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 6; ++c) {
      GridCell& cell = *g.table.Cell(r, c);
      cell.text = u"r" + Utf8ToWide(std::to_string(r)) + u"c" + Utf8ToWide(std::to_string(c));
      cell.type = c == 2 ? GRIDCELL_COMBO : c == 3 ? GRIDCELL_CHECK : c == 4 ? GRIDCELL_DATETIME : GRIDCELL_TEXT;
    }
  g.SetColumnAlignment(5, 2);
  return node;
}

}  // namespace

// The table paints only the rows and columns in the part to be painted:
// painted through any clipping box it gives the same pixels there as when
// painted whole, and a table of 9,999 rows the same pixels as one of the 20
// rows that show.
TEST_F(FormPaint, ATablePaintedInPartsIsPixelForPixelThePaintedWhole) {
  const Rect rect{10, 10, 390, 505};  // 19.7 rows of 25 pixels
  const ControlNode many = FilledTable(9999, rect);
  const ControlNode few = FilledTable(21, rect);
  const wxImage whole = Paint({many}, 400, 520);
  const wxImage shown = Paint({few}, 400, 520);
  ASSERT_EQ(std::memcmp(whole.GetData(), shown.GetData(), size_t(400 * 520 * 3)), 0);
  // Update regions across cells, lines, a check box and a drop button, the
  // table's frame, and one wholly outside it.
  const wxRect parts[] = {{0, 0, 400, 520},   {150, 200, 60, 40}, {11, 11, 1, 1},   {200, 480, 200, 40},
                          {300, 100, 7, 300}, {72, 36, 3, 3},     {380, 0, 20, 520}, {0, 507, 400, 13}};
  for (const wxRect& part : parts)
    EXPECT_EQ(DifferingPixels(many, part, whole), 0) << part.x << "," << part.y << " " << part.width << "x" << part.height;
  // What the whole shows: the fixed row, a cell's text, the lines.
  EXPECT_EQ(At(whole, 11 + 64 + 10, 11 + 3), GetSysColour(SysColour::ButtonFace));
  EXPECT_EQ(At(whole, 11 + 63, 11 + 30), 0x00C0C0C0u);
  EXPECT_EQ(At(whole, 200, 11 + 20 * 25 - 1), kMagenta) << "below the frame nothing";
}

// A tab control paints only the controls of its page that reach into the
// part to be painted: through any clipping box the same pixels as whole.
TEST_F(FormPaint, ATabPagePaintedInPartsIsPixelForPixelThePaintedWhole) {
  ControlNode node = MakeNode(CTRL_TAB, Rect{10, 10, 390, 290});
  CQKTab& tab = *node.As<CQKTab>();
  if (tab.pages.empty()) tab.AddPage(u"page");
  tab.SelectPage(0);
  const CTRL_KIND kinds[] = {CTRL_BUTTON, CTRL_CHECK, CTRL_RADIO, CTRL_EDIT, CTRL_COMBOBOX, CTRL_PROGRESS};
  for (int i = 0; i < 36; ++i) {
    const int x = 4 + (i % 6) * 60, y = 4 + (i / 6) * 40;
    ControlNode c = MakeNode(kinds[i % 6], Rect{x, y, x + 55, y + 24});
    SetCtrlText(c, u"c" + Utf8ToWide(std::to_string(i)));
    tab.pages[0].nodes.push_back(std::move(c));
  }
  const wxImage whole = Paint({node}, 400, 300);
  ControlNode empty = node;
  empty.As<CQKTab>()->pages[0].nodes.clear();
  EXPECT_GT(DifferingPixels(empty, wxRect(0, 0, 400, 300), whole), 36 * 100) << "the controls are drawn";
  const wxRect parts[] = {{0, 0, 400, 300}, {60, 60, 30, 30}, {70, 46, 2, 40}, {120, 200, 200, 6},
                          {14, 40, 8, 8},   {300, 0, 100, 300}, {0, 250, 400, 50}};
  for (const wxRect& part : parts)
    EXPECT_EQ(DifferingPixels(node, part, whole), 0) << part.x << "," << part.y << " " << part.width << "x" << part.height;
}

// A multi-line tab control whose tabs do not fit draws them in rows, the
// page below all of them; a single-line one keeps one row.
TEST_F(FormPaint, MultiLineTabsWrapOntoRowsAndThePageMovesDown) {
  ControlNode node = MakeNode(CTRL_TAB, Rect{10, 10, 210, 160});
  CQKTab& tab = *node.As<CQKTab>();
  tab.pages.clear();
  for (int i = 0; i < 6; ++i) tab.AddPage(u"page " + std::u16string(1, char16_t(u'1' + i)) + u"abcd").backColour = 0x00C0FFC0;
  tab.SelectPage(0);
  ControlNode single = node;
  single.rect = Rect{10, 170, 210, 320};
  single.As<CQKTab>()->multiLine = false;
  const wxImage image = Paint({node, single}, 400, 330);
  const Rect page = tab.PageRect(node.rect);
  EXPECT_EQ(page.top, 10 + 21 + 2 * 19 + 4);
  EXPECT_EQ(At(image, 100, page.top + 2), 0x00C0FFC0u) << "the page below three rows";
  EXPECT_NE(At(image, 100, 10 + 21 + 6), 0x00C0FFC0u) << "tabs where one row's page would begin";
  const std::vector<Rect> items = tab.HeaderItems(node.rect);
  EXPECT_EQ(At(image, items[2].left + 3, items[2].top + 3), GetSysColour(SysColour::ButtonFace)) << "a tab of the top row";
  const Rect singlePage = single.As<CQKTab>()->PageRect(single.rect);
  EXPECT_EQ(singlePage.top, 170 + 21 + 4);
  EXPECT_EQ(At(image, 100, singlePage.top + 2), 0x00C0FFC0u);
}

TEST_F(FormPaint, ATransparentButtonOrEditBoxShowsTheSurface) {
  ControlNode button = Node(CTRL_BUTTON, Rect{10, 10, 110, 40});
  button.As<CQKButton>()->backColour = kTransparentColour;
  ControlNode edit = Node(CTRL_EDIT, Rect{10, 60, 110, 90});
  edit.As<CQKEdit>()->backColour = kTransparentColour;
  ControlNode white = Node(CTRL_EDIT, Rect{10, 110, 110, 140});
  const wxImage image = Paint({button, edit, white});
  for (int top : {10, 60}) {
    EXPECT_EQ(At(image, 20, top + 10), kMagenta) << top;
    EXPECT_EQ(At(image, 10, top + 15), 0x00A0A0A0u) << top;
  }
  EXPECT_EQ(At(image, 100, 130), 0x00FFFFFFu);
}

TEST_F(FormPaint, TheTimersPictureIsADrawing) {
  const wxImage picture = ControlPainter::TimerPicture().ConvertToImage();
  EXPECT_EQ(picture.GetWidth(), 20);
  EXPECT_EQ(picture.GetHeight(), 20);
  EXPECT_FALSE(qk::test::IsOneColour(picture));
  const wxImage image = Paint({Node(CTRL_TIMER, Rect{30, 30, 62, 62})});
  EXPECT_EQ(At(image, 31, 31), At(picture, 1, 1));
  EXPECT_EQ(At(image, 30 + 10, 30 + 10), At(picture, 10, 10));
}

TEST_F(FormPaint, EveryKindInItsDefaultAndAChangedState) {
  qk::test::TempDir dir;
  fs::create_directories(dir.path() / fs::u8path("资源"));
  {
    wxImage picture(48, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 48; ++x) picture.SetRGB(x, y, x * 5, y * 7, 200);
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8((dir.path() / fs::u8path("资源/Pic.png")).u8string()),
                                 wxBITMAP_TYPE_PNG));
  }
  WxContext context;
  context.folder = Utf8ToWide(dir.path().u8string());

  ControlList nodes;
  // Row by row: every kind with its defaults, then the changed states.
  for (int kind = 0; kind < kCtrlKindCount; ++kind) {
    const int col = kind % 6, row = kind / 6;
    Rect rect{10 + col * 160, 10 + row * 110, 10 + col * 160 + 150, 10 + row * 110 + (kind == CTRL_TIMER ? 32 : 90)};
    ControlNode node = MakeNode(CTRL_KIND(kind), rect);
    SetCtrlText(node, std::u16string(KindKeyword(kind)));
    if (auto* combo = node.As<CQKComboBox>()) combo->items = {u"选项一"}, combo->SetInitialSel(0);
    if (auto* list = node.As<CQKListBox>()) list->items = {u"第一项", u"第二项"};
    if (auto* picture = node.As<CQKPicture>()) picture->SetImage(u"pic.PNG");
    if (auto* web = node.As<CQKExplorer>()) web->url = u"http://example.com/";
    if (auto* grid = node.As<CGridCtrl>()) grid->table.SetColumnCount(2), grid->table.SetRowCount(3),
                                             grid->table.SetFixedRowCount(1);
    nodes.push_back(node);
  }
  const int y = 350;
  ControlNode disabled = MakeNode(CTRL_BUTTON, Rect{10, y, 110, y + 30});
  disabled.As<CQKButton>()->text = u"无效按钮";
  disabled.As<CQKButton>()->SetEnabled(false);
  ControlNode edit = MakeNode(CTRL_EDIT, Rect{120, y, 270, y + 80});
  edit.As<CQKEdit>()->text = u"多行编辑框";
  edit.As<CQKEdit>()->SetMultiLine(true);
  edit.As<CQKEdit>()->SetVScroll(true);
  edit.As<CQKEdit>()->SetHScroll(true);
  ControlNode vertical = MakeNode(CTRL_PROGRESS, Rect{280, y, 300, y + 120});
  vertical.As<CQKProgress>()->SetVertical(true);
  ControlNode clear = MakeNode(CTRL_STATIC, Rect{310, y, 420, y + 40});
  clear.As<CQKStatic>()->SetText(u"透明标签");
  clear.As<CQKStatic>()->SetTransparent(true);
  ControlNode band = MakeNode(CTRL_GROUP, Rect{430, y, 600, y + 120});
  band.As<CQKGroupBox>()->SetTitle(u"标题栏分组框");
  band.As<CQKGroupBox>()->SetWindowStyle(1);
  band.As<CQKGroupBox>()->SetAlignment(1);
  ControlNode tab = MakeNode(CTRL_TAB, Rect{610, y, 850, y + 180});
  CQKTab* t = tab.As<CQKTab>();
  for (auto title : {u"第一页", u"第二页", u"第三页"}) t->AddPage(title);
  t->pages[1].backColour = 0x00E0FFE0;
  ControlNode onPage = MakeNode(CTRL_CHECK, Rect{10, 10, 120, 30});
  onPage.As<CQKCheck>()->text = u"页上复选框";
  onPage.As<CQKCheck>()->SetCheck(true);
  t->pages[1].nodes.push_back(onPage);
  t->SelectPage(1);
  ControlNode table = MakeNode(CTRL_GRIDCTRL, Rect{10, y + 130, 270, y + 270});
  CGridCtrl* g = table.As<CGridCtrl>();
  g->table.SetColumnCount(5);
  g->table.SetRowCount(5);
  g->table.SetFixedRowCount(1);
  g->table.Cell(0, 1)->data = GRIDCELL_CHECK;
  g->table.Cell(0, 2)->data = GRIDCELL_COMBO;
  for (int c = 0; c < 5; ++c) g->table.SetColumnWidth(c, 50);
  g->ApplyColumnCellTypes();
  g->table.Cell(2, 3)->text = u"文字";
  g->SetColumnAlignment(3, 1);
  ControlNode radio = MakeNode(CTRL_RADIO, Rect{280, y + 130, 420, y + 160});
  radio.As<CQKRadio>()->text = u"左侧标题";
  radio.As<CQKRadio>()->SetLeftText(true);
  radio.As<CQKRadio>()->SetCheck(true);
  for (auto* n : {&disabled, &edit, &vertical, &clear, &band, &tab, &table, &radio}) nodes.push_back(*n);

  frame->SetClientSize(980, 640);
  wxPanel* surface = new wxPanel(frame);
  surface->SetBackgroundStyle(wxBG_STYLE_PAINT);
  surface->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(surface);
    dc.SetBackground(wxBrush(ControlPainter::Colour(GetSysColour(SysColour::ButtonFace))));
    dc.Clear();
    ControlPainter painter(surface);
    for (const auto& node : nodes) painter.Paint(dc, node);
  });
  frame->Show();
  qk::test::PumpEvents(200);
  const std::string path = qk::test::SaveScreenshot(frame, "formmodel_every_kind");
  EXPECT_FALSE(path.empty());
}
