// The rows and the handler's comparison order of each kind with rows of its
// own: button, edit box, group box, picture box, radio button, check box,
// combo box, list box, progress bar, date box, slider, path box, timer,
// hot-key box, web browser, table and tab control.
#include "propcore/kind_tables.h"

#include <iterator>
#include <string_view>

namespace {

using F = RowField;

constexpr KindRowEntry Row(const char16_t* g, const char16_t* n, const char16_t* d, RowField f) {
  KindRowEntry r{g, n, d, f};
  return r;
}
constexpr KindRowEntry Event(const char16_t* n, const char16_t* d, EVENT_ID e) {
  KindRowEntry r{u"事件", n, d, F::Event};
  r.event = e;
  return r;
}
constexpr KindRowEntry Colour(const char16_t* n, const char16_t* d, SysColour automatic,
                             AutoColour gives = AutoColour::Automatic) {
  KindRowEntry r{u"外观", n, d, F::Colour};
  r.automatic = automatic;
  r.autoGives = gives;
  return r;
}
constexpr KindRowEntry Font(const char16_t* d, uint32_t flags, bool colour) {
  KindRowEntry r{u"字体", u"字体", d, F::Font};
  r.fontFlags = flags;
  r.fontColour = colour;
  return r;
}
constexpr KindRowEntry ReadOnly(KindRowEntry r) {
  r.readOnly = true;
  return r;
}
constexpr KindRowEntry Typed(KindRowEntry r) {
  r.typedOptions = true;
  return r;
}
constexpr KindRowEntry Greyed(KindRowEntry r) {
  r.greyed = true;
  return r;
}
constexpr KindRowEntry Alone(KindRowEntry r) {
  r.alone = true;
  return r;
}

constexpr uint32_t kScreenFonts = 0x1;            // CF_SCREENFONTS
constexpr uint32_t kEffectsScreenFonts = 0x101;   // CF_EFFECTS | CF_SCREENFONTS

#define QK_POSITION_ROWS(noun)                                        \
  Row(u"位置", u"X坐标", noun u"的X坐标", F::Geometry),               \
      Row(u"位置", u"Y坐标", noun u"的Y坐标", F::Geometry),           \
      Row(u"位置", u"宽度", noun u"的宽度", F::Geometry),             \
      Row(u"位置", u"高度", noun u"的高度", F::Geometry),             \
      Row(u"位置", u"显示顺序", u"当前控件的显示顺序", F::DisplayOrder)

constexpr const char16_t* kTipText = u"当鼠标移动到控件上时显示的提示";
constexpr const char16_t* kEnabledText = u"当前是否有效";

// --- button and edit box ------------------------------------------------------

const KindRowEntry kButtonRows[] = {
    Row(u"基本", u"名称", u"按钮的名称", F::Name),
    Row(u"基本", u"文本", u"按钮显示的标题内容", F::Text),
    Row(u"基本", u"默认按钮", u"当前按钮是否默认按钮", F::Logic),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    Font(u"指定按钮的默认字体", kScreenFonts, false),
    QK_POSITION_ROWS(u"按钮"),
    Row(u"其他", u"多行", u"按钮显示的标题内容多行", F::Logic),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"点击", u"按钮的点击时操作的功能", EVT_CLICK),
};
const char16_t* const kButtonOrder[] = {u"名称", u"文本",  u"默认按钮", u"有效", u"多行",     u"字体", u"x坐标",
                                        u"y坐标", u"宽度", u"高度",     u"显示顺序", u"提示", u"点击"};

const KindRowEntry kEditRows[] = {
    Row(u"基本", u"名称", u"编辑框的名称", F::Name),
    Row(u"基本", u"文本", u"编辑框显示的内容", F::Text),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    Font(u"指定编辑框的默认字体", kScreenFonts, true),
    Colour(u"文本颜色", u"指定默认的编辑框文本颜色", SysColour::WindowText, AutoColour::Keep),
    Colour(u"背景颜色", u"指定默认的文本框背景颜色", SysColour::Window, AutoColour::White),
    QK_POSITION_ROWS(u"编辑框"),
    Row(u"其他", u"密文", u"编辑框密文属性", F::Logic),
    Row(u"其他", u"只读", u"编辑框只读属性", F::Logic),
    Row(u"其他", u"数字", u"编辑框输入数字属性", F::Logic),
    Row(u"其他", u"多行", u"编辑框支持多行输入属性", F::Logic),
    Row(u"其他", u"垂直滚动条", u"编辑框添加垂直滚动条", F::Logic),
    Row(u"其他", u"水平滚动条", u"编辑框添加水平滚动条", F::Logic),
    Typed(Row(u"其他", u"对齐", u"编辑框文本对齐的方向", F::Align)),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"内容改变", u"编辑框内容改变时操作的功能", EVT_ENCHANGE),
    Event(u"获得焦点", u"编辑框获得焦点时操作的功能", EVT_SETFOCUS),
    Event(u"失去焦点", u"编辑框失去焦点时操作的功能", EVT_KILLFOCUS),
};
const char16_t* const kEditOrder[] = {
    u"名称", u"文本", u"有效",     u"多行",       u"文本颜色",   u"背景颜色", u"字体",     u"x坐标",
    u"y坐标", u"宽度", u"高度",     u"显示顺序",   u"密文",       u"数字",     u"只读",     u"垂直滚动条",
    u"水平滚动条", u"对齐", u"内容改变", u"获得焦点", u"失去焦点", u"提示"};

// --- group box and picture box --------------------------------------------------

const KindRowEntry kGroupRows[] = {
    Row(u"基本", u"名称", u"分组框的名称", F::Name),
    Row(u"基本", u"标题", u"分组框显示的标题内容", F::Text),
    Row(u"外观", u"窗口风格", u"分组框显示的风格", F::WindowStyle),
    Colour(u"标题背景颜色", u"指定默认的分组框标题背景颜色", SysColour::ButtonFace),
    Colour(u"边框颜色", u"指定默认的边框颜色", SysColour::ButtonShadow),
    Colour(u"背景颜色", u"指定默认的分组框背景颜色", SysColour::ButtonFace),
    Font(u"指定分组框的默认字体", kEffectsScreenFonts, true),
    Typed(Row(u"位置", u"对齐", u"分组框文本对齐的方向", F::Align)),
    QK_POSITION_ROWS(u"分组框"),
    Row(u"其他", u"提示", kTipText, F::Tip),
};
const char16_t* const kGroupOrder[] = {u"名称",  u"标题",     u"窗口风格", u"对齐", u"标题背景颜色",
                                       u"背景颜色", u"边框颜色", u"字体",     u"文本颜色", u"x坐标",
                                       u"y坐标", u"宽度",     u"高度",     u"显示顺序", u"提示"};
// 文本颜色 of the shared rows: the text colour, "默认" the button face.
const KindRowEntry kGroupShared[] = {
    Row(u"外观", u"文本颜色", u"", F::FontColour),
};

const KindRowEntry kPictureRows[] = {
    Row(u"基本", u"名称", u"图片框的名称", F::Name),
    Row(u"基本", u"图片名称", u"图片框要显示图片的名称", F::PictureName),
    Row(u"基本", u"自适应大小", u"当前图片框是否适应图片实际大小", F::AutoSize),
    QK_POSITION_ROWS(u"图片框"),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"左键单击", u"左键单击图片框时操作的功能", EVT_CLICKED),
};
const char16_t* const kPictureOrder[] = {u"名称", u"图片名称", u"自适应大小", u"x坐标", u"y坐标",
                                         u"宽度", u"高度",     u"显示顺序",   u"提示",  u"左键单击"};

// --- radio button and check box ---------------------------------------------------

const KindRowEntry kRadioRows[] = {
    Row(u"基本", u"名称", u"单选框的名称", F::Name),
    Row(u"基本", u"标题", u"单选框标题显示的内容", F::Text),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    Row(u"基本", u"分组", u"单选框分组", F::Logic),
    QK_POSITION_ROWS(u"单选框"),
    Row(u"其他", u"选中", u"", F::Checked),
    Row(u"其他", u"标题居左", u"单选框标题显示内容是否居左", F::Logic),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"点击", u"单选框单击时操作的功能", EVT_CLICK),
};
const char16_t* const kRadioOrder[] = {u"名称", u"标题", u"有效",     u"分组", u"x坐标",    u"y坐标", u"宽度",
                                       u"高度", u"显示顺序", u"选中", u"标题居左", u"提示", u"点击"};

// The check box's descriptions stand as they have always read, the Y row's
// and the two radio-button texts included.
const KindRowEntry kCheckRows[] = {
    Row(u"基本", u"名称", u"复选框的名称", F::Name),
    Row(u"基本", u"标题", u"复选框标题显示的内容", F::Text),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    Row(u"位置", u"X坐标", u"复选框的X坐标", F::Geometry),
    Row(u"位置", u"Y坐标", u"复选框Y坐标", F::Geometry),
    Row(u"位置", u"宽度", u"复选框的宽度", F::Geometry),
    Row(u"位置", u"高度", u"复选框的高度", F::Geometry),
    Row(u"位置", u"显示顺序", u"当前控件的显示顺序", F::DisplayOrder),
    Row(u"其他", u"选中", u"单选框是否默认选中", F::Checked),
    Row(u"其他", u"标题居左", u"单选框标题显示内容是否居左", F::Logic),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"点击", u"复选框单击时操作的功能", EVT_CLICK),
};
const char16_t* const kCheckOrder[] = {u"名称", u"标题",     u"有效", u"x坐标",    u"y坐标", u"宽度",
                                       u"高度", u"显示顺序", u"选中", u"标题居左", u"提示", u"点击"};

// --- combo box and list box ---------------------------------------------------------

const KindRowEntry kComboRows[] = {
    Row(u"基本", u"名称", u"下拉框的名称", F::Name),
    Row(u"基本", u"选项", u"", F::ItemLines),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    Row(u"位置", u"X坐标", u"下拉框的X坐标", F::Geometry),
    Row(u"位置", u"Y坐标", u"下拉框的Y坐标", F::Geometry),
    Row(u"位置", u"宽度", u"下拉框的宽度", F::Geometry),
    ReadOnly(Row(u"位置", u"高度", u"下拉框的高度", F::Geometry)),
    Row(u"位置", u"显示顺序", u"当前控件的显示顺序", F::DisplayOrder),
    Typed(Row(u"其他", u"下拉模式", u"下拉框浏览的模式", F::DropDown)),
    Row(u"其他", u"初始选项", u"下拉框显示索引项", F::InitialSel),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"左键按下", u"左键按下下拉框时操作的功能", EVT_LBUTTONDOWN),
    Event(u"选择改变", u"下拉框选择改变时操作的功能", EVT_SELECTCHANGE),
};
const char16_t* const kComboOrder[] = {u"名称", u"有效", u"下拉模式", u"初始选项", u"x坐标",    u"y坐标",
                                       u"宽度", u"高度", u"显示顺序", u"提示",     u"左键按下", u"选择改变"};

const KindRowEntry kListRows[] = {
    Row(u"基本", u"名称", u"列表框的名称", F::Name),
    Row(u"基本", u"标题", u"列表框的标题", F::Text),
    Row(u"基本", u"选项", u"", F::ItemLines),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    QK_POSITION_ROWS(u"列表框"),
    Row(u"其他", u"默认滚动", u"添加新项时默认滚动", F::Logic),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"左键双击", u"列表框左键双击击时操作的功能", EVT_DOUBLECLICKED),
    Event(u"选择改变", u"列表框选择改变时操作的功能", EVT_SELECTCHANGE),
};
const char16_t* const kListOrder[] = {u"名称", u"标题",     u"有效",     u"x坐标", u"y坐标",    u"宽度",
                                      u"高度", u"显示顺序", u"默认滚动", u"提示",  u"左键双击", u"选择改变"};

// --- progress bar and date box --------------------------------------------------------

const KindRowEntry kProgressRows[] = {
    Row(u"基本", u"名称", u"进度条的名称", F::Name),
    QK_POSITION_ROWS(u"进度条"),
    Row(u"其他", u"垂直", u"进度条的方向是垂直还是水平", F::Logic),
    Row(u"其他", u"提示", kTipText, F::Tip),
};
const char16_t* const kProgressOrder[] = {u"名称", u"x坐标",    u"y坐标", u"宽度",
                                          u"高度", u"显示顺序", u"垂直",  u"提示"};

const KindRowEntry kDateRows[] = {
    Row(u"基本", u"名称", u"日期框的名称", F::Name),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    QK_POSITION_ROWS(u"日期框"),
    Row(u"其他", u"提示", kTipText, F::Tip),
};
const char16_t* const kDateOrder[] = {u"名称", u"有效", u"x坐标", u"y坐标", u"宽度", u"高度", u"显示顺序", u"提示"};

// --- slider and path box ----------------------------------------------------------------

const KindRowEntry kSliderRows[] = {
    Row(u"基本", u"名称", u"滚动条的名称", F::Name),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    QK_POSITION_ROWS(u"滚动条"),
    Row(u"其他", u"垂直", u"滚动条的方向是垂直还是水平", F::Logic),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"鼠标释放", u"滚动条鼠标释放时操作的功能", EVT_RELEASEDCAPTURE),
};
const char16_t* const kSliderOrder[] = {u"名称",     u"有效", u"x坐标", u"y坐标", u"宽度",
                                        u"高度",     u"显示顺序", u"垂直", u"提示", u"鼠标释放"};

const KindRowEntry kPathRows[] = {
    Row(u"基本", u"名称", u"路径框的名称", F::Name),
    Row(u"基本", u"浏览模式", u"路径框浏览的模式", F::BrowseMode),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    QK_POSITION_ROWS(u"路径框"),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"选择改变", u"路径框选择改变时操作的功能", EVT_SELECTCHANGE),
};
const char16_t* const kPathOrder[] = {u"名称", u"浏览模式", u"有效", u"x坐标", u"y坐标",
                                      u"宽度", u"高度",     u"显示顺序", u"提示", u"选择改变"};

// --- timer, hot-key box and web browser ------------------------------------------------

// The timer is an icon of the design only: no size, order, tip or switch,
// and a move of it never reaches the other selected controls.
const KindRowEntry kTimerRows[] = {
    Row(u"基本", u"名称", u"定时器的名称", F::Name),
    Row(u"基本", u"频率", u"定时器的频率(毫秒),多久触发一次事件", F::Frequency),
    Alone(Row(u"位置", u"X坐标", u"定时器的X坐标", F::Geometry)),
    Alone(Row(u"位置", u"Y坐标", u"定时器的Y坐标", F::Geometry)),
    Event(u"时钟", u"定时触发的事件", EVT_ONTIME),
};
const char16_t* const kTimerOrder[] = {u"名称", u"频率", u"x坐标", u"y坐标", u"时钟"};

const KindRowEntry kHotKeyRows[] = {
    Row(u"基本", u"名称", u"热键控件的名称", F::Name),
    Row(u"基本", u"热键键值", u"", F::HotKeyValue),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    Typed(Row(u"基本", u"模式", u"普通模式是系统热键,软件模式使用了钩子,硬件模式是扫描按键码", F::HotKeyMode)),
    QK_POSITION_ROWS(u"热键控件"),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"热键", u"热键控件操作的功能", EVT_ONHOTKEY),
    Event(u"失去焦点", u"热键控件失去焦点时操作的功能", EVT_KILLFOCUS),
};
const char16_t* const kHotKeyOrder[] = {u"名称", u"有效",     u"模式", u"x坐标", u"y坐标",   u"宽度",
                                        u"高度", u"显示顺序", u"提示", u"热键",  u"失去焦点"};

const KindRowEntry kBrowserRows[] = {
    Row(u"基本", u"名称", u"浏览器控件的名称", F::Name),
    Row(u"基本", u"URL", u"浏览器控件的默认网址", F::Url),
    QK_POSITION_ROWS(u"浏览器控件"),
    Event(u"加载完成", u"浏览器控件加载完成操作的功能", EVT_LOAD),
};
const char16_t* const kBrowserOrder[] = {u"名称", u"url",  u"x坐标",    u"y坐标",
                                         u"宽度", u"高度", u"显示顺序", u"加载完成"};

// --- table -----------------------------------------------------------------------------

const KindRowEntry kGridRows[] = {
    Row(u"基本", u"名称", u"表格控件的名称", F::Name),
    Row(u"基本", u"编辑表格", u"", F::GridEditor),
    Colour(u"普通项背景颜色", u"指定默认的背景颜色", SysColour::Window, AutoColour::White),
    Colour(u"普通项文本颜色", u"指定默认的文本颜色", SysColour::WindowText),
    Colour(u"固定项背景颜色", u"指定固定项默认的背景颜色", SysColour::ButtonFace),
    Colour(u"固定项文本颜色", u"指定固定项默认的文本颜色", SysColour::WindowText),
    Row(u"外观", u"垂直网格", u"表格显示垂直网格", F::Logic),
    Row(u"外观", u"水平网格", u"表格显示水平网格", F::Logic),
    Font(u"指定表格的默认字体", kScreenFonts, false),
    QK_POSITION_ROWS(u"表格控件"),
    Greyed(Row(u"其他", u"可编辑", u"表格是否可以编辑", F::Logic)),
    Row(u"其他", u"排序", u"表格是否可以排序", F::Logic),
    Row(u"其他", u"填充", u"表格是否填充", F::Logic),
    Row(u"其他", u"行数", u"表格控件的行数", F::Count),
    Row(u"其他", u"列数", u"表格控件的列数", F::Count),
    Row(u"其他", u"固定行数", u"表格控件的固定行数", F::Count),
    Row(u"其他", u"固定列数", u"表格控件的固定列数", F::Count),
    Row(u"其他", u"选中", u"表格项是否支持选中", F::Logic),
    Row(u"其他", u"固定行选中", u"点击表格项固定行是否支持选中", F::Logic),
    Row(u"其他", u"固定列选中", u"点击表格项固定列是否支持选中", F::Logic),
    Row(u"其他", u"列表模式", u"表格项支持列表模式选中", F::Logic),
    Row(u"其他", u"提示", kTipText, F::Tip),
    Event(u"左键单击", u"表格控件左键单击操作的功能", EVT_CLICKED),
    Event(u"编辑开始", u"表格控件开始编辑操作的功能", EVT_BEFOREEDIT),
    Event(u"编辑结束", u"表格控件结束编辑操作的功能", EVT_AFTEREDIT),
    Event(u"点击排序", u"表格控件点击排序", EVT_HEADSORT),
};
const char16_t* const kGridOrder[] = {
    u"名称",   u"普通项文本颜色", u"普通项背景颜色", u"固定项背景颜色", u"固定项文本颜色", u"垂直网格", u"水平网格",
    u"字体",   u"x坐标",          u"y坐标",          u"宽度",           u"高度",           u"显示顺序", u"排序",
    u"填充",   u"行数",           u"列数",           u"固定行数",       u"固定列数",       u"选中",     u"固定行选中",
    u"固定列选中", u"列表模式",   u"提示",           u"左键单击",       u"编辑开始",       u"编辑结束", u"点击排序"};

// --- tab control -----------------------------------------------------------------------

// No tip, colour or font: the pages are edited in their own editor.
const KindRowEntry kTabRows[] = {
    Row(u"基本", u"名称", u"选项卡控件的名称", F::Name),
    Row(u"基本", u"编辑选项", u"", F::TabPages),
    Row(u"基本", u"有效", kEnabledText, F::Logic),
    QK_POSITION_ROWS(u"选项卡控件"),
    Row(u"其他", u"多行", u"选项卡分页标签是否多行显示", F::Logic),
    Event(u"选择改变", u"选择改变时触发的事件", EVT_SELECTCHANGE),
};
const char16_t* const kTabOrder[] = {u"名称", u"有效", u"x坐标",    u"y坐标",   u"宽度",
                                     u"高度", u"多行", u"显示顺序", u"选择改变"};

#undef QK_POSITION_ROWS

template <size_t R, size_t C>
constexpr KindTable Table(int kind, const KindRowEntry (&rows)[R], const char16_t* const (&order)[C]) {
  return KindTable{kind, rows, R, order, C};
}

const KindTable kTables[] = {
    Table(CTRL_BUTTON, kButtonRows, kButtonOrder),
    Table(CTRL_EDIT, kEditRows, kEditOrder),
    KindTable{CTRL_GROUP, kGroupRows, std::size(kGroupRows), kGroupOrder, std::size(kGroupOrder), kGroupShared,
              std::size(kGroupShared)},
    Table(CTRL_PICTURE, kPictureRows, kPictureOrder),
    Table(CTRL_RADIO, kRadioRows, kRadioOrder),
    Table(CTRL_CHECK, kCheckRows, kCheckOrder),
    Table(CTRL_COMBOBOX, kComboRows, kComboOrder),
    Table(CTRL_LIST, kListRows, kListOrder),
    Table(CTRL_PROGRESS, kProgressRows, kProgressOrder),
    Table(CTRL_DATE, kDateRows, kDateOrder),
    Table(CTRL_SLIDER, kSliderRows, kSliderOrder),
    Table(CTRL_PATH, kPathRows, kPathOrder),
    Table(CTRL_TIMER, kTimerRows, kTimerOrder),
    Table(CTRL_HOTKEY, kHotKeyRows, kHotKeyOrder),
    Table(CTRL_EXPLORER, kBrowserRows, kBrowserOrder),
    Table(CTRL_GRIDCTRL, kGridRows, kGridOrder),
    Table(CTRL_TAB, kTabRows, kTabOrder),
};

// Lower-cased as the handlers compare (the Chinese names have no case).
bool SameKey(std::u16string_view name, std::u16string_view key) {
  if (name.size() != key.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    if (c != key[i]) return false;
  }
  return true;
}

}  // namespace

const KindTable* FindKindTable(int kind) {
  for (const KindTable& t : kTables)
    if (t.kind == kind) return &t;
  return nullptr;
}

const KindRowEntry* FindKindRow(const KindTable& table, const char16_t* key) {
  for (size_t i = 0; i < table.rowCount; ++i)
    if (SameKey(table.rows[i].name, key)) return &table.rows[i];
  for (size_t i = 0; i < table.sharedOnlyCount; ++i)
    if (SameKey(table.sharedOnly[i].name, key)) return &table.sharedOnly[i];
  return nullptr;
}
