// The constant tables of the form vocabulary and their lookups.
#include "formmodel/kinds.h"

#include <algorithm>
#include <array>

#include "formmodel/context.h"

const char16_t* const g_PropertyNames[kPropCount] = {
    u"X坐标", u"Y坐标", u"宽度", u"高度", u"提示", u"文本", u"标题", u"背景颜色", u"标题背景颜色",
    u"边框颜色", u"文本颜色", u"字体", u"默认控件", u"默认滚动", u"有效", u"多行", u"分组", u"选中",
    u"标题居左", u"密文", u"只读", u"数字", u"垂直滚动条", u"水平滚动条", u"对齐", u"窗口风格",
    u"选项数据", u"下拉模式", u"初始选项", u"图片名称", u"自适应大小", u"垂直", u"浏览模式",
    u"编辑选项", u"频率", u"热键键值", u"模式", u"URL", u"普通项背景颜色", u"普通项文本颜色",
    u"固定项背景颜色", u"固定项文本颜色", u"垂直网格", u"水平网格", u"排序", u"填充", u"行数",
    u"列数", u"固定行数", u"固定列数", u"固定行选中", u"固定列选中", u"列表模式", u"背景透明",
};

const char16_t* const g_EventSuffixEn[kEventCount] = {
    u"_init", u"_destroy", u"_close", u"_pretranslatemessage", u"_windowproc", u"_click",
    u"_clicked", u"_lbuttondown", u"_doubleclicked", u"_selectchange", u"_releasedcapture",
    u"_enchange", u"_setfocus", u"_killfocus", u"_ontime", u"_onhotkey", u"_load",
    u"_beforeedit", u"_afteredit", u"_headsort",
};
const char16_t* const g_EventSuffixCn[kEventCount] = {
    u"_初始化", u"_销毁", u"_关闭", u"_消息路由", u"_消息过程", u"_点击", u"_左键单击",
    u"_左键按下", u"_左键双击", u"_选择改变", u"_鼠标释放", u"_内容改变", u"_获得焦点",
    u"_失去焦点", u"_时钟", u"_热键", u"_加载完成", u"_编辑开始", u"_编辑结束", u"_点击排序",
};

namespace {

struct KindRow {
  const char16_t* prefixEn;
  const char16_t* prefixCn;
  std::u16string_view keyword;
  std::vector<int> props;
  std::vector<EVENT_ID> events;
};

const std::array<KindRow, kCtrlKindCount>& Kinds() {
  static const std::array<KindRow, kCtrlKindCount> rows = {{
      {u"static", u"标签", u"标签", {0, 1, 2, 3, 4, 5, 7, 11, 10, 24, 53}, {EVT_CLICK}},
      {u"button", u"按钮", u"按钮", {0, 1, 2, 3, 4, 5, 12, 14, 11, 15}, {EVT_CLICK}},
      {u"edit", u"编辑框", u"编辑框", {0, 1, 2, 3, 4, 5, 14, 11, 7, 10, 19, 20, 21, 15, 22, 23, 24},
       {EVT_ENCHANGE, EVT_SETFOCUS, EVT_KILLFOCUS}},
      {u"radio", u"单选框", u"单选框", {0, 1, 2, 3, 4, 6, 14, 16, 17, 18}, {EVT_CLICK}},
      {u"check", u"复选框", u"复选框", {0, 1, 2, 3, 4, 6, 14, 17, 18}, {EVT_CLICK}},
      {u"combobox", u"下拉框", u"下拉框", {0, 1, 2, 3, 4, 26, 14, 27, 28}, {EVT_LBUTTONDOWN, EVT_SELECTCHANGE}},
      {u"group", u"分组框", u"分组框", {0, 1, 2, 3, 4, 6, 25, 8, 9, 7, 11, 10, 24}, {}},
      {u"list", u"列表框", u"列表框", {0, 1, 2, 3, 4, 6, 26, 14, 13}, {EVT_SELECTCHANGE, EVT_DOUBLECLICKED}},
      {u"progress", u"进度条", u"进度条", {0, 1, 2, 3, 4, 31}, {}},
      {u"date", u"日期框", u"日期框", {0, 1, 2, 3, 4, 14}, {}},
      {u"picture", u"图片框", u"图片框", {0, 1, 2, 3, 4, 29, 30}, {EVT_CLICKED}},
      {u"slider", u"滑块", u"滑块", {0, 1, 2, 3, 4, 14, 31}, {EVT_RELEASEDCAPTURE}},
      {u"path", u"浏览框", u"浏览框", {0, 1, 2, 3, 4, 32, 14}, {EVT_SELECTCHANGE}},
      {u"tab", u"选项卡", u"选项卡", {0, 1, 2, 3, 33, 14, 15}, {EVT_SELECTCHANGE}},
      {u"timer", u"定时器", u"时钟", {0, 1, 34}, {EVT_ONTIME}},
      {u"hotkey", u"热键", u"热键", {0, 1, 2, 3, 4, 35, 14, 36}, {EVT_ONHOTKEY, EVT_KILLFOCUS}},
      {u"explorer", u"浏览器", u"浏览器", {0, 1, 2, 3, 37}, {EVT_LOAD}},
      {u"gridctrl", u"表格", u"表格",
       {0, 1, 2, 3, 4, 38, 39, 40, 41, 42, 43, 11, 44, 45, 46, 47, 48, 49, 17, 50, 51, 52},
       {EVT_CLICKED, EVT_BEFOREEDIT, EVT_AFTEREDIT, EVT_HEADSORT}},
  }};
  return rows;
}

// The first two category lists in their table order; the position ids are
// 0 to 3 and everything else is "其他".
constexpr int kBasicIds[] = {5, 6, 12, 14, 16, 26, 29, 30, 32, 33, 34, 35, 36, 37};
constexpr int kAppearanceIds[] = {7, 10, 25, 8, 9, 38, 39, 40, 41, 42, 43};

template <size_t N>
bool Holds(const int (&ids)[N], int id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

}  // namespace

std::u16string GetPropertyName(int id) {
  if (id < 0 || id >= kPropCount) return {};
  return g_PropertyNames[id];
}

PROP_CATEGORY GetPropertyCategoryId(int id) {
  if (Holds(kBasicIds, id)) return PROPCAT_BASIC;
  if (Holds(kAppearanceIds, id)) return PROPCAT_APPEARANCE;
  if (id >= 0 && id <= 3) return PROPCAT_POSITION;
  return PROPCAT_OTHER;
}

std::u16string GetPropertyCategory(int id) {
  static const char16_t* const texts[] = {u"基本", u"外观", u"位置", u"其他"};
  return texts[GetPropertyCategoryId(id)];
}

bool CtrlHasProperty(int kind, int id) {
  if (!IsCtrlKind(kind)) return false;
  const auto& props = Kinds()[kind].props;
  return std::find(props.begin(), props.end(), id) != props.end();
}

void GetCtrlPropertyIds(int kind, std::vector<int>& ids) {
  if (!IsCtrlKind(kind)) return;
  const auto& props = Kinds()[kind].props;
  ids.insert(ids.end(), props.begin(), props.end());
}

std::u16string_view KindPrefix(int kind, int language) {
  if (!IsCtrlKind(kind)) return {};
  return language == 1 ? Kinds()[kind].prefixEn : Kinds()[kind].prefixCn;
}

std::u16string_view KindKeyword(int kind) {
  if (!IsCtrlKind(kind)) return {};
  return Kinds()[kind].keyword;
}

const std::vector<EVENT_ID>& KindEvents(int kind) {
  static const std::vector<EVENT_ID> window = {EVT_INIT, EVT_DESTROY, EVT_CLOSE,
                                               EVT_PRETRANSLATEMESSAGE, EVT_WINDOWPROC};
  static const std::vector<EVENT_ID> none;
  if (kind == -1) return window;
  if (!IsCtrlKind(kind)) return none;
  return Kinds()[kind].events;
}

int KindEventIndex(int kind, EVENT_ID event) {
  const auto& events = KindEvents(kind);
  auto it = std::find(events.begin(), events.end(), event);
  return it == events.end() ? -1 : int(it - events.begin());
}

std::u16string MakeHandlerName(std::u16string_view owner, EVENT_ID event) {
  std::u16string name(owner);
  if (event < 0 || event >= kEventCount) return name;
  name += GetFormContext().Language() != 0 ? g_EventSuffixEn[event] : g_EventSuffixCn[event];
  return name;
}
