#include "frame/ribbon.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "base/project_service.h"
#include "frame/defaultfont.h"
#include "frame/frame_ids.h"
#include "frame/oncestyled.h"

const char* const kRibbonPageWindows = "WINDOWS";
const char* const kRibbonPageAndroid = "安卓";

namespace {

int MeasurePanelLabel(wxRibbonArtProvider* art, const wxString& label);

// What an art that keeps its measurements answers for a panel's name.
class RibbonLabelMeasure {
 public:
  virtual ~RibbonLabelMeasure() = default;
  virtual int PanelLabelWidth(const wxString& label) = 0;
};

enum Where { kBoth, kWindowsOnly, kAndroidOnly };

struct Button {
  int id;
  const char* label;
  const char* art;  // an art provider id, or null for a drawn picture
  Where where = kBoth;
  bool dropdown = false;
};

struct Panel {
  const char* name;
  Where where;
  std::vector<Button> buttons;
  // A wide panel of rarer commands: when the window is too narrow for every
  // panel it collapses to one button that opens it. The others always show
  // their buttons (collapsing a narrow panel would gain no room).
  bool collapsible = false;
};

const std::vector<Panel>& Panels() {
  static const std::vector<Panel> panels = {
      {"视图", kBoth,
       {{ID_FILE_OPEN, "打开", wxART_FILE_OPEN},
        {ID_FILE_SAVE, "保存", wxART_FILE_SAVE},
        {ID_VIEW_MORE, "更多", wxART_REPORT_VIEW, kBoth, true}}},
      {"调试", kBoth,
       {{ID_QK_DEBUGRUN, "运行", wxART_GO_FORWARD},
        {ID_QK_DEBUGSTEP, "单步", wxART_GO_DOWN},
        {ID_QK_DEBUGPRO, "过程", wxART_GOTO_LAST},
        {ID_QK_DEBUGSTOP, "停止", wxART_CLOSE},
        {ID_QK_NEW_DEL_BP, "新建/删除断点", nullptr},
        {ID_QK_DELETEALLBP, "删除所有断点", nullptr}}},
      {"生成", kBoth,
       {{ID_QK_BUILD, "生成", wxART_EXECUTABLE_FILE},
        {ID_QK_APP_SETUP, "安装", wxART_HARDDISK, kAndroidOnly},
        {ID_QK_COMPILE, "编译", wxART_NORMAL_FILE},
        {ID_QK_CLEAR, "清理", wxART_MINUS},
        {ID_QK_OPENBUILD, "打开", wxART_FOLDER_OPEN}}},
      {"编辑", kBoth,
       {{ID_EDIT_CUT, "剪切", wxART_CUT},
        {ID_EDIT_PASTE, "粘贴", wxART_PASTE},
        {ID_EDIT_COPY, "复制", wxART_COPY},
        {ID_EDIT_DELETE, "删除", wxART_DELETE},
        {ID_EDIT_SELECT_ALL, "全选", nullptr},
        {ID_EDIT_UNDO, "撤销", wxART_UNDO},
        {ID_EDIT_REDO, "重做", wxART_REDO},
        {ID_EDIT_FIND, "查找/替换", wxART_FIND_AND_REPLACE},
        {ID_EDIT_ADDCOMMENT, "注释", nullptr},
        {ID_EDIT_REMOVECOMMENT, "取消注释", nullptr}}},
      {"高级", kBoth,
       {{ID_QK_TYPESETTING, "全文排版", wxART_LIST_VIEW},
        {ID_EDIT_TOGGLEFOLDALL, "功能折叠", wxART_GO_UP},
        {ID_EDIT_GOBACK, "向后导航", wxART_GO_BACK},
        {ID_EDIT_GOFORWARD, "向前导航", nullptr}}, true},
      {"面板设计", kWindowsOnly, {{ID_QK_OPENDESIGNWIN, "主窗口", nullptr}}},
      {"界面对齐", kWindowsOnly,
       {{ID_QK_ALIGNLEFT, "左", nullptr},
        {ID_QK_CENTERALIGNH, "居中", nullptr},
        {ID_QK_ALIGNRIGHT, "右", nullptr},
        {ID_QK_ALIGNTOP, "顶端", nullptr},
        {ID_QK_CENTERALIGNV, "中间", nullptr},
        {ID_QK_ALIGNBOTTOM, "底端", nullptr}}, true},
      {"使大小相同", kWindowsOnly,
       {{ID_QK_SAMEHEIGHT, "高度", nullptr}, {ID_QK_SAMEWIDTH, "宽度", nullptr}, {ID_QK_SAMESIZE, "两者", nullptr}}},
      {"均匀间隔", kWindowsOnly, {{ID_QK_UNIFORMSPACEH, "横向", nullptr}, {ID_QK_UNIFORMSPACEV, "纵向", nullptr}}},
      {"对话框居中", kWindowsOnly, {{ID_QK_CENTERWINH, "水平", nullptr}, {ID_QK_CENTERWINV, "垂直", nullptr}}},
      {"连接管理", kAndroidOnly,
       {{ID_DEVICES_MANAGE, "USB设备管理", nullptr},
        {ID_WIFI_MANAGER, "WIFI设备管理", nullptr},
        {ID_BTN_DISCONNECT, "断开连接", nullptr},
        {ID_BTN_GETAPPINFO, "APP信息", wxART_INFORMATION}}},
      {"工具箱", kBoth,
       {{ID_ASSISTANT, "图色助手", nullptr},
        {ID_QK_LXPRYX, "LXPryx", nullptr, kWindowsOnly},
        {ID_QK_COMLOOK, "插件", nullptr, kWindowsOnly},
        {ID_BTN_INSTALLQKAPK, "安装调试APK", nullptr, kAndroidOnly},
        {ID_RESETADBSERVER, "重启服务", nullptr, kAndroidOnly},
        {ID_QK_OPENSTARTVIEW, "示例", wxART_HELP_BOOK},
        {ID_BTN_WIN32, "WIN32", nullptr, kWindowsOnly}}, true},
      {"中英文转换", kBoth, {{ID_BTN_ENTOCH, "英转中", nullptr}, {ID_BTN_CHTOEN, "中转英", nullptr}}},
      {"备份", kBoth, {{ID_QK_REAL_BAK, "项目备份", nullptr}, {ID_QK_BAKMANAGER, "备份管理", nullptr}}, true},
      {"选项", kBoth, {{ID_BUTTON_QKSETTING, "选项", nullptr}}},
      {"Nimbra", kBoth, {{ID_BTN_NMB, "Nimbra", nullptr}}},
  };
  return panels;
}

constexpr int kPictureSize = 32;

// A picture for a button that has none of the desktop's: the label's first
// character on a tinted square.
wxBitmap DrawnPicture(const wxString& label) {
  constexpr int size = kPictureSize;
  static const wxColour kTints[] = {wxColour(46, 110, 214), wxColour(39, 174, 96), wxColour(230, 126, 34),
                                    wxColour(142, 68, 173), wxColour(22, 160, 170), wxColour(192, 57, 43)};
  wxBitmap bmp(size, size, 32);
  bmp.UseAlpha();
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxTRANSPARENT_BRUSH);
    dc.Clear();
    unsigned hash = 0;
    for (wxUniChar c : label) hash = hash * 31 + c.GetValue();
    dc.SetBrush(wxBrush(kTints[hash % 6]));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRoundedRectangle(1, 1, size - 2, size - 2, size / 6);
    dc.SetTextForeground(*wxWHITE);
    // One font for every picture: each new font costs the toolkit a lookup
    // of its own, which made this most of the ribbon's start-up.
    static const wxFont font = PixelHeightFont(wxFont(wxFontInfo().Bold()), size * 5 / 8);
    dc.SetFont(font);
    wxString first = label.Left(1);
    wxSize ext = dc.GetTextExtent(first);
    dc.DrawText(first, (size - ext.x) / 2, (size - ext.y) / 2);
  }
  return bmp;
}

// A button's pictures: large, small, and the two greyed ones the ribbon shows
// while a command is disabled. Made once per button and shared by both pages
// (the ribbon would otherwise scale and grey every picture it is given again).
struct Pictures {
  wxBitmap large, small, disabled, smallDisabled;
};

wxBitmap Greyed(const wxBitmap& bmp) { return wxBitmap(bmp.ConvertToImage().ConvertToGreyscale()); }

wxBitmap Halved(const wxBitmap& bmp) {
  wxImage img = bmp.ConvertToImage();
  img.Rescale(bmp.GetWidth() / 2, bmp.GetHeight() / 2, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(img);
}

const Pictures& PicturesOf(const Button& b, int size) {
  static std::map<int, Pictures> made;
  auto found = made.find(b.id);
  if (found != made.end()) return found->second;
  Pictures p;
  if (b.art) p.large = wxArtProvider::GetBitmap(b.art, wxART_TOOLBAR, wxSize(size, size));
  if (!p.large.IsOk()) p.large = DrawnPicture(wxString::FromUTF8(b.label));
  p.small = Halved(p.large);
  p.disabled = Greyed(p.large);
  p.smallDisabled = Greyed(p.small);
  return made.emplace(b.id, p).first->second;
}

wxBitmap Picture(const Button& b, int size) { return PicturesOf(b, size).large; }

// Clear pictures of a button's sizes: what a button holds until its bar is
// first painted. The ribbon lays its buttons out by their pictures' sizes
// alone, so the layout is the one the real pictures give.
const Pictures& ClearPictures(int size) {
  static const Pictures clear = [size] {
    auto blank = [](int side) {
      wxImage image(side, side);
      image.InitAlpha();
      std::fill(image.GetAlpha(), image.GetAlpha() + side * side, 0);
      return wxBitmap(image);
    };
    return Pictures{blank(size), blank(size / 2), blank(size), blank(size / 2)};
  }();
  return clear;
}

// The ribbon bar, made with the look's art from the start: made without one,
// the bar makes the toolkit's default art first (its colour scheme and some
// twenty pictures decoded) only for the look's to replace it.
class RibbonBar : public OnceStyledWindow<wxRibbonBar> {
 public:
  RibbonBar(wxWindow* parent, long style, wxRibbonArtProvider* art) {
    if (art) {
      art->SetFlags(style);
      m_art = art;  // the bar keeps and deletes it as one it was given
    }
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
  }
};

// A panel that gets the picture it shows while collapsed when it is first
// painted collapsed: at the widths the main window opens with no panel is
// collapsed, and the picture costs the desktop's icon lookup or a drawing.
// Until then it holds a clear picture of the same size, so it is laid out as
// with the real one.
class RibbonPanel : public OnceStyledWindow<wxRibbonPanel> {
 public:
  RibbonPanel(wxWindow* parent, const wxString& label, const Button* iconOf, long style)
      : OnceStyledWindow<wxRibbonPanel>(parent, wxID_ANY, label, ClearPictures(kPictureSize).large,
                                              wxDefaultPosition, wxDefaultSize, style),
        m_iconOf(iconOf) {
    if (m_iconOf) Bind(wxEVT_PAINT, &RibbonPanel::OnPaintCollapsed, this);
  }

 private:
  void OnPaintCollapsed(wxPaintEvent& event) {
    if (IsMinimised()) {
      // What Realize makes of a picture: scaled to the size the art draws
      // collapsed panels' pictures at, when it is not of that size.
      const wxBitmap icon = Picture(*m_iconOf, kPictureSize);
      const wxSize drawn = m_minimised_icon_resized.IsOk() ? m_minimised_icon_resized.GetSize() : icon.GetSize();
      m_minimised_icon = icon;
      if (icon.GetSize() == drawn) {
        m_minimised_icon_resized = icon;
      } else {
        wxImage image = icon.ConvertToImage();
        image.Rescale(drawn.x, drawn.y, wxIMAGE_QUALITY_HIGH);
        m_minimised_icon_resized = wxBitmap(image);
      }
      Unbind(wxEVT_PAINT, &RibbonPanel::OnPaintCollapsed, this);
    }
    event.Skip();  // the panel paints itself with it
  }

  const Button* m_iconOf;
};

// A panel's button bar that is never narrower than the panel's name: wxRibbon
// sizes a panel by its buttons alone and cuts a longer name short.
class NamedButtonBar : public OnceStyledWindow<wxRibbonButtonBar> {
 public:
  explicit NamedButtonBar(wxRibbonPanel* panel) : OnceStyledWindow<wxRibbonButtonBar>(panel) {
    Bind(wxEVT_PAINT, &NamedButtonBar::OnFirstPaint, this);
  }
  wxSize GetMinSize() const override { return Widened(wxRibbonButtonBar::GetMinSize()); }

  // A button whose pictures are made when the bar is first painted: the main
  // window maps without waiting for the desktop's icons and the drawn
  // pictures, and no bar is ever shown with the clear ones.
  void AddButtonPaintedLater(const Button& b, const wxString& label) {
    const Pictures& clear = ClearPictures(kPictureSize);
    AddButton(b.id, label, clear.large, clear.small, clear.disabled, clear.smallDisabled,
              b.dropdown ? wxRIBBON_BUTTON_DROPDOWN : wxRIBBON_BUTTON_NORMAL, wxEmptyString);
    m_later.push_back(&b);
  }

 protected:
  wxSize DoGetBestSize() const override { return Widened(wxRibbonButtonBar::DoGetBestSize()); }
  wxSize DoGetNextSmallerSize(wxOrientation direction, wxSize relative_to) const override {
    return Widened(wxRibbonButtonBar::DoGetNextSmallerSize(direction, relative_to));
  }
  wxSize DoGetNextLargerSize(wxOrientation direction, wxSize relative_to) const override {
    return Widened(wxRibbonButtonBar::DoGetNextLargerSize(direction, relative_to));
  }

 private:
  wxSize Widened(wxSize size) const {
    wxRibbonArtProvider* art = GetArtProvider();
    if (!art || !GetParent()) return size;
    size.x = std::max(size.x, RibbonPanelLabelWidth(art, GetParent()->GetLabel()));
    return size;
  }

  void OnFirstPaint(wxPaintEvent& event) {
    for (const Button* b : m_later) {
      const Pictures& pictures = PicturesOf(*b, kPictureSize);
      SetButtonIcon(b->id, pictures.large, pictures.small, pictures.disabled, pictures.smallDisabled);
    }
    m_later.clear();
    Unbind(wxEVT_PAINT, &NamedButtonBar::OnFirstPaint, this);
    event.Skip();  // the bar paints itself with them
  }

  std::vector<const Button*> m_later;
};

// A page whose panels are made when it is first shown: the main window maps
// with the page it opens on, and a page a project may never need costs nothing
// at start-up.
class LazyRibbonPage : public OnceStyledWindow<wxRibbonPage> {
 public:
  LazyRibbonPage(wxRibbonBar* bar, const char* name, Where where)
      : OnceStyledWindow<wxRibbonPage>(bar, wxID_ANY, wxString::FromUTF8(name)), m_where(where) {}

  // Makes the panels once; true when this call made them.
  bool Fill() {
    if (m_filled) return false;
    m_filled = true;
    for (const Panel& p : Panels()) {
      if (p.where != kBoth && p.where != m_where) continue;
      // A collapsed panel shows the picture of its first button; a panel
      // that never collapses never shows it.
      auto* panel = new RibbonPanel(this, wxString::FromUTF8(p.name), p.collapsible ? &p.buttons[0] : nullptr,
                                    p.collapsible ? wxRIBBON_PANEL_DEFAULT_STYLE : wxRIBBON_PANEL_NO_AUTO_MINIMISE);
      auto* buttons = new NamedButtonBar(panel);
      for (const Button& b : p.buttons) {
        if (b.where != kBoth && b.where != m_where) continue;
        buttons->AddButtonPaintedLater(b, wxString::FromUTF8(b.label));
      }
    }
    return true;
  }

 private:
  Where m_where;
  bool m_filled = false;
};

// An art that measures each button, panel name and page tab once. wxRibbon
// asks for a button's size in every size it may take, again at each layout,
// for the panels' names' widths and their sizes around their contents at each
// size query, and for a tab's widths as its page is added and realized: each
// answer measures the Chinese label through the toolkit's text layout again.
// The answers depend only on the label, the sizes asked about and the art's
// fonts, so they are kept until a font or the flags of the art change. (A
// clone is of the plain kind and measures every time.)
template <class Art>
class MeasuringOnceArt : public Art, public RibbonLabelMeasure {
 public:
  using Art::Art;
  void SetFont(int id, const wxFont& font) override {
    Art::SetFont(id, font);
    Forget();
  }
  void SetFlags(long flags) override {
    Art::SetFlags(flags);
    Forget();
  }
  bool GetButtonBarButtonSize(wxDC& dc, wxWindow* wnd, wxRibbonButtonKind kind, wxRibbonButtonBarButtonState size,
                              const wxString& label, wxCoord text_min_width, wxSize bitmap_size_large,
                              wxSize bitmap_size_small, wxSize* button_size, wxRect* normal_region,
                              wxRect* dropdown_region) override {
    const auto key = std::make_tuple(label, static_cast<int>(kind), static_cast<int>(size), text_min_width,
                                     bitmap_size_large.x, bitmap_size_large.y, bitmap_size_small.x,
                                     bitmap_size_small.y);
    auto found = m_buttons.find(key);
    if (found == m_buttons.end()) {
      ButtonSize b;
      b.fits = Art::GetButtonBarButtonSize(dc, wnd, kind, size, label, text_min_width, bitmap_size_large,
                                           bitmap_size_small, &b.size, &b.normal, &b.dropdown);
      found = m_buttons.emplace(key, b).first;
    }
    *button_size = found->second.size;
    *normal_region = found->second.normal;
    *dropdown_region = found->second.dropdown;
    return found->second.fits;
  }
  wxCoord GetButtonBarButtonTextWidth(wxDC& dc, const wxString& label, wxRibbonButtonKind kind,
                                      wxRibbonButtonBarButtonState size) override {
    const auto key = std::make_tuple(label, static_cast<int>(kind), static_cast<int>(size));
    auto found = m_textWidths.find(key);
    if (found == m_textWidths.end())
      found = m_textWidths.emplace(key, Art::GetButtonBarButtonTextWidth(dc, label, kind, size)).first;
    return found->second;
  }
  int PanelLabelWidth(const wxString& label) override {
    auto found = m_labelWidths.find(label);
    if (found == m_labelWidths.end()) found = m_labelWidths.emplace(label, MeasurePanelLabel(this, label)).first;
    return found->second;
  }
  // A panel's size around its client area and back: each answer measures the
  // panel's name, and a layout asks for every size it tries.
  wxSize GetPanelSize(wxDC& dc, const wxRibbonPanel* wnd, wxSize clientSize, wxPoint* clientOffset) override {
    return PanelSizes(m_panelSizes, wnd, clientSize, clientOffset, [&](wxPoint* offset) {
      return Art::GetPanelSize(dc, wnd, clientSize, offset);
    });
  }
  wxSize GetPanelClientSize(wxDC& dc, const wxRibbonPanel* wnd, wxSize size, wxPoint* clientOffset) override {
    return PanelSizes(m_panelClientSizes, wnd, size, clientOffset, [&](wxPoint* offset) {
      return Art::GetPanelClientSize(dc, wnd, size, offset);
    });
  }
  // A page tab's widths, measured from its label.
  void GetBarTabWidth(wxDC& dc, wxWindow* wnd, const wxString& label, const wxBitmap& bitmap, int* ideal,
                      int* smallBeginNeedSeparator, int* smallMustHaveSeparator, int* minimum) override {
    const wxSize picture = bitmap.IsOk() ? bitmap.GetSize() : wxSize(-1, -1);
    const auto key = std::make_tuple(label, picture.x, picture.y);
    auto found = m_tabWidths.find(key);
    if (found == m_tabWidths.end()) {
      TabWidths w;
      Art::GetBarTabWidth(dc, wnd, label, bitmap, &w.ideal, &w.smallBegin, &w.smallMust, &w.minimum);
      found = m_tabWidths.emplace(key, w).first;
    }
    if (ideal) *ideal = found->second.ideal;
    if (smallBeginNeedSeparator) *smallBeginNeedSeparator = found->second.smallBegin;
    if (smallMustHaveSeparator) *smallMustHaveSeparator = found->second.smallMust;
    if (minimum) *minimum = found->second.minimum;
  }

 private:
  struct PanelSize {
    wxSize size;
    wxPoint offset;
  };
  using PanelSizeMap = std::map<std::tuple<wxString, bool, int, int>, PanelSize>;
  template <class Measure>
  static wxSize PanelSizes(PanelSizeMap& known, const wxRibbonPanel* wnd, wxSize size, wxPoint* offset,
                           Measure measure) {
    const auto key = std::make_tuple(wnd->GetLabel(), wnd->HasExtButton(), size.x, size.y);
    auto found = known.find(key);
    if (found == known.end()) {
      PanelSize p;
      p.size = measure(&p.offset);
      found = known.emplace(key, p).first;
    }
    if (offset) *offset = found->second.offset;
    return found->second.size;
  }
  struct TabWidths {
    int ideal = 0, smallBegin = 0, smallMust = 0, minimum = 0;
  };
  PanelSizeMap m_panelSizes, m_panelClientSizes;
  std::map<std::tuple<wxString, int, int>, TabWidths> m_tabWidths;

  void Forget() {
    m_buttons.clear();
    m_textWidths.clear();
    m_labelWidths.clear();
    m_panelSizes.clear();
    m_panelClientSizes.clear();
    m_tabWidths.clear();
  }
  struct ButtonSize {
    bool fits = false;
    wxSize size;
    wxRect normal, dropdown;
  };
  std::map<std::tuple<wxString, int, int, wxCoord, int, int, int, int>, ButtonSize> m_buttons;
  std::map<std::tuple<wxString, int, int>, wxCoord> m_textWidths;
  std::map<wxString, int> m_labelWidths;
};

}  // namespace

wxRibbonArtProvider* NewRibbonArt(bool msw, const wxColour& primary, const wxColour& secondary,
                                  const wxColour& tertiary) {
  // The MSW art is made without its default scheme: setting a scheme computes
  // every colour and renders the gallery and tool bar pictures, and the
  // look's scheme replaces all of it at once.
  wxRibbonArtProvider* art = nullptr;
  if (msw)
    art = new MeasuringOnceArt<wxRibbonMSWArtProvider>(false);
  else
    art = new MeasuringOnceArt<wxRibbonAUIArtProvider>;
  art->SetColourScheme(primary, secondary, tertiary);
  return art;
}

wxRibbonBar* BuildMainRibbon(wxWindow* parent, wxRibbonArtProvider* art) {
  // The look's art before the pages: they are laid out once, in it.
  auto* bar = new RibbonBar(parent,
                            wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS | wxRIBBON_BAR_SHOW_TOGGLE_BUTTON,
                            art);
  auto* windows = new LazyRibbonPage(bar, kRibbonPageWindows, kWindowsOnly);
  new LazyRibbonPage(bar, kRibbonPageAndroid, kAndroidOnly);
  windows->Fill();
  bar->Realize();
  bar->SetActivePage(static_cast<size_t>(0));
  // A page tab clicked: its panels before it shows.
  bar->Bind(wxEVT_RIBBONBAR_PAGE_CHANGING, [bar](wxRibbonBarEvent& e) {
    for (size_t i = 0; i < bar->GetPageCount(); ++i)
      if (bar->GetPage(static_cast<int>(i)) == e.GetPage()) EnsureRibbonPage(bar, i);
    e.Skip();
  });
  return bar;
}

void EnsureRibbonPage(wxRibbonBar* bar, size_t page) {
  if (!bar || page >= bar->GetPageCount()) return;
  auto* lazy = dynamic_cast<LazyRibbonPage*>(bar->GetPage(static_cast<int>(page)));
  if (!lazy || !lazy->Fill()) return;
  // wxRibbon lays a page out from the panels' present sizes, so the page goes
  // the way a page made with the bar goes: made small, then grown to its full
  // size and shrunk to the bar's (grown from its smallest sizes alone, some
  // panels end up collapsed or with buttons taller than the bar).
  const wxSize size = bar->GetSize();
  bar->SetSize(wxSize(1, size.y));
  bar->Realize();
  bar->SetSize(wxSize(std::max(size.x, 4000), size.y));
  bar->SetSize(size);
  bar->InvalidateBestSize();
}

void ActivateRibbonPage(wxRibbonBar* bar, size_t page) {
  EnsureRibbonPage(bar, page);
  if (bar) bar->SetActivePage(page);
}

wxMenu* BuildApplicationMenu(const std::vector<wxString>& recentProjects) {
  auto* menu = new wxMenu;
  menu->Append(MenuItemId(ID_FILE_NEW), "新建(&N)");
  menu->Append(MenuItemId(ID_FILE_OPEN), "打开(&O)...");
  menu->Append(MenuItemId(ID_FILE_SAVE), "保存(&S)");
  menu->AppendSeparator();
  if (!recentProjects.empty()) {
    // Numbered, newest first; the number is the entry's key.
    for (size_t i = 0; i < recentProjects.size(); ++i) {
      wxString path = recentProjects[i];
      path.Replace("&", "&&");
      menu->Append(MenuItemId(kRecentProjectCommandFirst + static_cast<int>(i)),
                   wxString::Format("&%d %s", static_cast<int>(i) + 1, path));
    }
    menu->AppendSeparator();
  }
  menu->Append(MenuItemId(ID_FILE_CLOSE), "关闭(&C)");
  menu->Append(MenuItemId(ID_APP_EXIT), "退出(&X)");
  auto* looks = new wxMenu;
  looks->AppendRadioItem(ID_VIEW_APPLOOK_OFF_2007_BLUE, "蓝色");
  looks->AppendRadioItem(ID_VIEW_APPLOOK_OFF_2007_BLACK, "黑色");
  looks->AppendRadioItem(ID_VIEW_APPLOOK_OFF_2007_SILVER, "银色");
  looks->AppendRadioItem(ID_VIEW_APPLOOK_OFF_2007_AQUA, "灰色");
  looks->AppendRadioItem(ID_VIEW_APPLOOK_WINDOWS_7, "经典");
  menu->AppendSubMenu(looks, "皮肤(&S)");
  menu->Append(ID_WINDOW_MANAGER, "窗口(&W)...");
  menu->Append(MenuItemId(ID_APP_ABOUT), "关于(&A)");
  return menu;
}

wxMenu* BuildViewMoreMenu() {
  auto* menu = new wxMenu;
  menu->AppendCheckItem(ID_VIEW_PROJFILE, "项目管理框");
  menu->AppendCheckItem(ID_VIEW_CLASSVIEW, "QK库");
  menu->AppendCheckItem(ID_VIEW_OUTPUTWND, "输出框");
  menu->AppendCheckItem(ID_VIEW_PROPERTIESWND, "属性框");
  menu->AppendCheckItem(ID_VIEW_TOOLBOXWND, "工具箱");
  menu->AppendCheckItem(ID_VIEW_DECFUNWNDS, "功能描述框");
  menu->AppendCheckItem(MenuItemId(ID_VIEW_STATUS_BAR), "状态栏");
  return menu;
}

namespace {
void CollectButtonBars(wxWindow* w, std::vector<wxRibbonButtonBar*>& out) {
  if (auto* bb = dynamic_cast<wxRibbonButtonBar*>(w)) out.push_back(bb);
  for (wxWindow* child : w->GetChildren()) CollectButtonBars(child, out);
}
}  // namespace

std::vector<int> RibbonButtonIds(wxRibbonBar* bar, size_t page) {
  std::vector<int> ids;
  if (!bar || page >= bar->GetPageCount()) return ids;
  EnsureRibbonPage(bar, page);
  std::vector<wxRibbonButtonBar*> bars;
  CollectButtonBars(bar->GetPage(static_cast<int>(page)), bars);
  for (wxRibbonButtonBar* bb : bars)
    for (size_t i = 0; i < bb->GetButtonCount(); ++i) ids.push_back(bb->GetItemId(bb->GetItem(i)));
  return ids;
}

wxString RibbonButtonLabel(int id) {
  for (const Panel& p : Panels())
    for (const Button& b : p.buttons)
      if (b.id == id) return wxString::FromUTF8(b.label);
  return wxString();
}

wxBitmap RibbonButtonPicture(int id) {
  for (const Panel& p : Panels())
    for (const Button& b : p.buttons)
      if (b.id == id) return Picture(b, kPictureSize);
  return wxBitmap();
}

int RibbonPanelLabelWidth(wxRibbonArtProvider* art, const wxString& label) {
  if (auto* measure = dynamic_cast<RibbonLabelMeasure*>(art)) return measure->PanelLabelWidth(label);
  return MeasurePanelLabel(art, label);
}

namespace {
int MeasurePanelLabel(wxRibbonArtProvider* art, const wxString& label) {
  wxMemoryDC dc;
  dc.SetFont(art->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT));
  // The name's margins inside the panel's frame.
  return dc.GetTextExtent(label).x + 8;
}
}  // namespace

int FindRibbonPage(wxRibbonBar* bar, const wxString& name) {
  if (!bar) return -1;
  for (size_t i = 0; i < bar->GetPageCount(); ++i)
    if (bar->GetPage(static_cast<int>(i))->GetLabel().CmpNoCase(name) == 0) return static_cast<int>(i);
  return -1;
}
