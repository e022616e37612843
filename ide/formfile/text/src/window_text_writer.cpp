// Building the window text of a design model: the window line, one line per
// control in display order, each tab control's page block, "窗口结束". Every
// value comes from the model and the project; nothing is cached.
#include <string>

#include "formtext/window_text.h"

namespace {

using Text = std::u16string;

// Decimal digits with a leading minus, as printf's %lld writes them.
void AppendNumber(Text& out, int64_t n) {
  char16_t buf[24];
  char16_t* end = buf + sizeof buf / sizeof buf[0];
  char16_t* p = end;
  uint64_t u = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
  do {
    *--p = char16_t(u'0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (n < 0) *--p = u'-';
  out.append(p, size_t(end - p));
}

// Backslashes doubled first, then each double quote escaped.
void AppendEscaped(Text& out, std::u16string_view s, bool bars) {
  for (char16_t c : s) {
    if (c == u'\\' || c == u'"' || (bars && c == u'|')) out += u'\\';
    out += c;
  }
}

void AppendQuoted(Text& out, std::u16string_view title) {
  out += u'"';
  AppendEscaped(out, title, false);
  out += u'"';
}

void AppendItems(Text& out, const std::vector<std::u16string>& items) {
  out += u'"';
  for (const auto& item : items) {
    AppendEscaped(out, item, true);
    out += u'|';
  }
  out += u'"';
}

void AppendRect(Text& out, const Rect& r) {
  AppendNumber(out, r.left);
  out += u',';
  AppendNumber(out, r.top);
  out += u',';
  AppendNumber(out, r.right);
  out += u',';
  AppendNumber(out, r.bottom);
  out += u' ';
}

void AppendLogFontValue(Text& out, const LOGFONTW& f) {
  out += u'(';
  for (int32_t n : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight}) AppendNumber(out, n), out += u',';
  for (uint8_t n : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                    f.lfQuality, f.lfPitchAndFamily})
    AppendNumber(out, n), out += u',';
  out += f.FaceName();
  out += u')';
}

constexpr std::u16string_view kDefaultLogFontValue = u"(-11,0,0,0,400,0,0,0,134,0,0,0,0,MS Shell Dlg 2)";
constexpr std::u16string_view kDefaultLabelFontValue = u"(MS Sans Serif,0,FFFFFFFF,8,64)";

// The property section of one owner, written straight into the line: its
// entries, and for form C the tip.
class Section {
 public:
  explicit Section(Text& out) : out_(out), start_(out.size()) {}
  void Entry(std::u16string_view key, std::u16string_view value) {
    out_ += key;
    out_ += u':';
    out_ += value;
    out_ += u'|';
  }
  void Entry(std::u16string_view key, int64_t n) {
    out_ += key;
    out_ += u':';
    AppendNumber(out_, n);
    out_ += u'|';
  }
  // An entry whose value `append` writes.
  template <typename Append>
  void EntryWith(std::u16string_view key, Append append) {
    out_ += key;
    out_ += u':';
    append(out_);
    out_ += u'|';
  }
  // The same, left out when the value equals `omitted`.
  template <typename Append>
  void EntryUnless(std::u16string_view key, std::u16string_view omitted, Append append) {
    const size_t mark = out_.size();
    out_ += key;
    out_ += u':';
    const size_t value = out_.size();
    append(out_);
    if (std::u16string_view(out_).substr(value) == omitted) out_.resize(mark);
    else out_ += u'|';
  }
  void Font(const LOGFONTW& f) {
    static const LOGFONTW kDefault = DefaultControlFont();
    if (f == kDefault) return;  // the same fields write the default value
    EntryUnless(u"字体", kDefaultLogFontValue, [&f](Text& out) { AppendLogFontValue(out, f); });
  }
  void Disabled(bool enabled) {
    if (!enabled) Entry(u"有效", u"0");
  }
  // Form A: "|" alone when empty.
  void FormA() {
    if (out_.size() == start_) out_ += u'|';
  }
  // Form C: the tip without a bar of its own, then the closing bar.
  void FormC(std::u16string_view tip) {
    if (!tip.empty()) {
      out_ += u"提示:";
      out_ += tip;
    }
    out_ += u'|';
  }

 private:
  Text& out_;
  size_t start_;
};

// The key an event carries in a line of that kind (-1: the window).
std::u16string_view EventKey(int kind, EVENT_ID event) {
  switch (event) {
    case EVT_INIT: return u"窗口初始化";
    case EVT_DESTROY: return u"窗口销毁";
    case EVT_CLOSE: return u"窗口关闭";
    case EVT_PRETRANSLATEMESSAGE: return u"消息路由";
    case EVT_WINDOWPROC: return u"消息过程";
    case EVT_CLICK: return kind == CTRL_RADIO || kind == CTRL_CHECK ? u"左键单击" : u"鼠标单击";
    case EVT_CLICKED: case EVT_LBUTTONDOWN: return u"左键单击";
    case EVT_DOUBLECLICKED: return u"左键双击";
    case EVT_SELECTCHANGE: return u"选择改变";
    case EVT_RELEASEDCAPTURE: return u"位置改变";
    case EVT_ENCHANGE: return u"内容改变";
    case EVT_SETFOCUS: return u"获得焦点";
    case EVT_KILLFOCUS: return u"失去焦点";
    case EVT_ONTIME: return u"时钟";
    case EVT_ONHOTKEY: return u"热键";
    case EVT_LOAD: return u"加载完成";
    case EVT_BEFOREEDIT: return u"编辑开始";
    case EVT_AFTEREDIT: return u"编辑结束";
    case EVT_HEADSORT: return u"点击排序";
  }
  return u"";
}

// " " and the entries of the events whose handler the project defines, or " |".
void AppendEvents(Text& out, int kind, std::u16string_view owner, const WindowTextProject& project) {
  out += u' ';
  const size_t start = out.size();
  if (project.functions) {
    for (EVENT_ID event : KindEvents(kind)) {
      const Text handler = MakeHandlerName(owner, event);
      if (!project.functions->FunctionExists(handler)) continue;
      out += EventKey(kind, event);
      out += u':';
      out += handler;
      out += u'|';
    }
  }
  if (out.size() == start) out += u'|';
}

void AppendLabelFontValue(Text& out, const CQKStatic& c) {
  out += u'(';
  out += c.faceName;
  out += u',';
  AppendNumber(out, c.textColour);
  out += u',';
  if (c.backColour == GetSysColour(SysColour::ButtonFace)) out += u"FFFFFFFF";
  else AppendNumber(out, c.backColour);
  out += u',';
  AppendNumber(out, c.fontHeight);
  out += u',';
  AppendNumber(out, c.GetFontFlags());
  out += u')';
}

void AppendColumnList(Text& out, const CGridCtrl& g) {
  const TableModel& t = g.table;
  for (int c = 0; c < t.Cols(); ++c) {
    const GridCell* header = t.Cell(0, c);
    out += u"列名:";
    AppendQuoted(out, header ? std::u16string_view(header->text) : std::u16string_view());
    out += u",只读:";
    AppendNumber(out, header && header->readOnly ? 1 : 0);
    out += u",列宽:";
    AppendNumber(out, t.ColumnWidth(c));
    out += u",对齐:";
    AppendNumber(out, g.GetColumnAlignment(c));
    out += u",类型:";
    AppendNumber(out, header ? header->data : 0);
    out += u';';
  }
}

// The property section of a control, in its kind's form.
struct SectionWriter {
  Text& out;

  void operator()(const CQKStatic& c) const {
    Section s(out);
    s.EntryUnless(u"字体", kDefaultLabelFontValue, [&c](Text& o) { AppendLabelFontValue(o, c); });
    s.Entry(u"对齐", c.alignment);
    s.Entry(u"背景透明", c.transparent ? 1 : 0);
    if (!c.tip.empty()) s.Entry(u"提示", c.tip);
  }
  void operator()(const CQKButton& c) const {
    Section s(out);
    // Written on tab pages too: the reader applies it to any button.
    if (c.defaultButton) s.Entry(u"默认按钮", u"1");
    s.Disabled(c.enabled);
    if (c.multiLine) s.Entry(u"多行", u"1");
    s.Font(c.font);
    s.FormC(c.tip);
  }
  void operator()(const CQKEdit& c) const {
    Section s(out);
    s.Disabled(c.enabled);
    if (c.multiLine) s.Entry(u"多行", u"1");
    if (c.password) s.Entry(u"密文", u"1");
    if (c.number) s.Entry(u"数字", u"1");
    if (c.readOnly) s.Entry(u"只读", u"1");
    if (c.vScroll) s.Entry(u"垂直", u"1");
    if (c.hScroll) s.Entry(u"水平", u"1");
    if (c.alignment != 0) s.Entry(u"对齐", c.alignment);
    s.Font(c.font);
    if (c.textColour != GetSysColour(SysColour::WindowText)) s.Entry(u"文本颜色", c.textColour);
    if (c.backColour != 0x00FFFFFFu) s.Entry(u"背景颜色", c.backColour);
    s.FormC(c.tip);
  }
  void operator()(const CQKRadio& c) const {
    Section s(out);
    if (c.checked) s.Entry(u"是否选中", u"1");
    s.Disabled(c.enabled);
    if (c.group) s.Entry(u"分组", u"1");
    if (c.leftText) s.Entry(u"标题居左", u"1");
    s.FormC(c.tip);
  }
  void operator()(const CQKCheck& c) const {
    Section s(out);
    if (c.checked) s.Entry(u"是否选中", u"1");
    s.Disabled(c.enabled);
    if (c.leftText) s.Entry(u"标题居左", u"1");
    s.FormC(c.tip);
  }
  void operator()(const CQKComboBox& c) const {
    Section s(out);
    if (c.dropDown != 0) s.Entry(u"下拉模式", u"1");
    s.Disabled(c.enabled);
    // The design-time selection, within the items.
    const int32_t sel = c.NormalInitialSel();
    if (sel >= 0) s.Entry(u"初始选项", sel);
    s.FormC(c.tip);
  }
  void operator()(const CQKGroupBox& c) const {
    Section s(out);
    s.Font(c.font);
    if (c.alignment != 0) s.Entry(u"对齐", c.alignment);
    if (c.borderColour != GetSysColour(SysColour::ButtonShadow)) s.Entry(u"边框颜色", c.borderColour);
    if (c.titleBackColour != GetSysColour(SysColour::ButtonFace)) s.Entry(u"标题背景颜色", c.titleBackColour);
    if (c.backColour != GetSysColour(SysColour::ButtonFace)) s.Entry(u"客户区颜色", c.backColour);
    if (c.textColour != GetSysColour(SysColour::WindowText)) s.Entry(u"标题颜色", c.textColour);
    if (c.windowStyle != 0) s.Entry(u"分组框模式", u"1");
    s.FormC(c.tip);
  }
  void operator()(const CQKListBox& c) const {
    Section s(out);
    s.Disabled(c.enabled);
    if (c.defaultScroll) s.Entry(u"默认滚动", u"1");
    s.FormC(c.tip);
  }
  void operator()(const CQKProgress& c) const {
    Section s(out);
    s.Disabled(c.enabled);
    if (c.vertical) s.Entry(u"垂直", u"1");
    s.FormC(c.tip);
  }
  void operator()(const CQKDate& c) const {
    Section s(out);
    s.Disabled(c.enabled);
    s.FormC(c.tip);
  }
  void operator()(const CQKPicture& c) const {
    Section s(out);
    if (c.autoSize) s.Entry(u"自适应大小", 1);
    if (!c.imageName.empty()) s.Entry(u"图片名称", c.imageName);
    s.FormC(c.tip);
  }
  void operator()(const CQKSlider& c) const {
    Section s(out);
    s.Disabled(c.enabled);
    if (c.vertical) s.Entry(u"垂直", u"1");
    s.FormC(c.tip);
  }
  void operator()(const CQKBrowse& c) const {
    Section s(out);
    s.Disabled(c.enabled);
    if (c.browseMode != 0) s.Entry(u"浏览模式", c.browseMode);
    s.FormC(c.tip);
  }
  void operator()(const CQKTab& c) const {
    Section s(out);
    s.Disabled(c.enabled);
    if (!c.multiLine) s.Entry(u"多行", u"0");
    s.FormA();
  }
  void operator()(const CQKTimer& c) const {
    Section s(out);
    if (c.frequency != 0) s.Entry(u"频率", int32_t(c.frequency));
    s.FormA();
  }
  void operator()(const CQKHotKeyCtrl& c) const {
    Section s(out);
    s.Disabled(c.enabled);
    if (c.mode != 0) s.Entry(u"模式", c.mode);
    if (c.virtualKey != 0) s.Entry(u"虚拟键值", c.virtualKey);
    if (c.modifiers != 0) s.Entry(u"模态值", c.modifiers);
    s.FormC(c.tip);
  }
  void operator()(const CQKExplorer& c) const {
    Section s(out);
    if (!c.url.empty()) s.Entry(u"URL", c.url);
    s.FormA();
  }
  void operator()(const CGridCtrl& g) const {
    const TableModel& t = g.table;
    Section s(out);
    s.Entry(u"行数", t.Rows());
    s.Entry(u"列数", t.Cols());
    s.Entry(u"固定行数", t.FixedRows());
    s.Entry(u"固定列数", t.FixedCols());
    if (t.cellBackColour != 0x00FFFFFFu) s.Entry(u"背景颜色", t.cellBackColour);
    if (t.cellTextColour != 0) s.Entry(u"文本颜色", t.cellTextColour);
    if (t.fixedBackColour != GetSysColour(SysColour::ButtonFace)) s.Entry(u"固定项背景颜色", t.fixedBackColour);
    if (t.fixedTextColour != 0) s.Entry(u"固定项文本颜色", t.fixedTextColour);
    if (!(t.gridLines & GVL_HORZ)) s.Entry(u"水平网格", u"0");
    if (!(t.gridLines & GVL_VERT)) s.Entry(u"垂直网格", u"0");
    if (!t.editable) s.Entry(u"可编辑", u"0");
    if (t.sortOnClick) s.Entry(u"排序", 1);
    if (t.fill) s.Entry(u"填充", 1);
    if (!t.selectionEnabled) s.Entry(u"选中", u"0");
    if (!t.fixedRowSelection) s.Entry(u"固定行选中", u"0");
    if (!t.fixedColSelection) s.Entry(u"固定列选中", u"0");
    if (t.listMode) s.Entry(u"列表模式", 1);
    s.EntryWith(u"列属性", [&g](Text& o) { AppendColumnList(o, g); });
    s.Font(g.font);
    s.FormC(g.tip);
  }
};

void AppendControlLine(Text& out, const ControlNode& node, const WindowTextProject& project);

void AppendPageBlock(Text& out, const CQKTab& tab, const WindowTextProject& project) {
  for (const Page& page : tab.pages) {
    out += u"\n选项卡页面 \"";
    out += EncodeTabPageTitle(std::u16string_view(page.title).substr(0, kMaxPageTitleUnits));
    out += u'"';
    bool any = false;
    if (page.backColour != GetSysColour(SysColour::ButtonFace)) {
      out += u" 背景颜色:";
      AppendNumber(out, page.backColour);
      out += u'|';
      any = true;
    }
    if (!page.backImage.empty()) {
      out += u" 背景图片:";
      out += page.backImage;
      out += u'|';
      any = true;
    }
    if (!any) out += u" |";
    out += u" |";
    for (const ControlNode& node : page.nodes) {
      out += u'\n';
      AppendControlLine(out, node, project);
    }
    out += u"\n选项卡页面结束";
  }
  out += u"\n选项卡结束";
}

void AppendControlLine(Text& out, const ControlNode& node, const WindowTextProject& project) {
  const CTRL_KIND kind = node.Kind();
  out += KindKeyword(kind);
  out += u' ';
  out += node.name;
  out += u' ';
  switch (kind) {
    case CTRL_STATIC: case CTRL_BUTTON: case CTRL_EDIT: case CTRL_RADIO: case CTRL_CHECK: case CTRL_GROUP:
      AppendQuoted(out, GetCtrlText(node));
      out += u' ';
      break;
    case CTRL_LIST:
      AppendQuoted(out, GetCtrlText(node));
      out += u' ';
      AppendItems(out, node.As<CQKListBox>()->items);
      out += u' ';
      break;
    case CTRL_COMBOBOX:
      AppendItems(out, node.As<CQKComboBox>()->items);
      out += u' ';
      break;
    default:
      break;
  }
  AppendRect(out, node.rect);
  std::visit(SectionWriter{out}, node.record);
  AppendEvents(out, kind, node.name, project);
  if (const auto* tab = node.As<CQKTab>()) AppendPageBlock(out, *tab, project);
}

void AppendLocked(Text& out, const ControlList& nodes) {
  for (const ControlNode& node : nodes) {
    if (node.locked) {
      out += node.name;
      out += u'|';
    }
    if (const auto* tab = node.As<CQKTab>())
      for (const Page& page : tab->pages) AppendLocked(out, page.nodes);
  }
}

// Controls on the surface and on every page.
size_t CountNodes(const ControlList& nodes) {
  size_t n = nodes.size();
  for (const ControlNode& node : nodes)
    if (const auto* tab = node.As<CQKTab>())
      for (const Page& page : tab->pages) n += CountNodes(page.nodes);
  return n;
}

// Room for a typical line per control, so the text is seldom moved as it grows.
constexpr size_t kTypicalLineUnits = 32;

// The window line: name, title, client rectangle, properties, events.
void AppendWindowLine(Text& out, const WindowRecord& w, const WindowTextProject& project) {
  out += u"窗口 ";
  out += w.name;
  out += u' ';
  AppendQuoted(out, w.title);
  out += u' ';
  AppendRect(out, Rect{0, 0, w.clientWidth, w.clientHeight});
  Section s(out);
  // The switches belong to the main window alone: an exact name test.
  const bool main = w.name == project.projectName;
  if (main && g_ownCookie != 0) s.Entry(u"独立Cookie", g_ownCookie);
  if (main && g_useLocalIE != 0) s.Entry(u"使用本地IE", g_useLocalIE);
  if (w.backColour != GetSysColour(SysColour::ButtonFace)) s.Entry(u"背景颜色", w.backColour);
  if (!w.backImage.empty()) s.Entry(u"背景图片", w.backImage);
  if (w.maximizeBox) s.Entry(u"最大化", u"1");
  if (!w.minimizeBox) s.Entry(u"最小化", u"0");
  s.FormA();
  AppendEvents(out, -1, w.name, project);
}

}  // namespace

std::u16string BuildWindowLine(const WindowRecord& window, const WindowTextProject& project) {
  Text out;
  AppendWindowLine(out, window, project);
  return out;
}

std::u16string BuildWindowText(const DesignModel& model, const WindowTextProject& project) {
  Text out;
  out.reserve(kTypicalLineUnits * (CountNodes(model.nodes) + 2));
  AppendWindowLine(out, model.window, project);
  for (const ControlNode& node : model.nodes) {
    out += u'\n';
    AppendControlLine(out, node, project);
  }
  out += u"\n窗口结束";
  return out;
}

std::u16string BuildLockedList(const DesignModel& model) {
  Text out;
  AppendLocked(out, model.nodes);
  return out;
}
