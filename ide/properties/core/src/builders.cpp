// The control row builders: the frame every kind shares (name, position,
// size, display order, tip) and the label's own rows.
#include <algorithm>

#include "formfile/window_write.h"
#include "frame_rows.h"
#include "propcore/kind_tables.h"
#include "propcore/rows.h"
#include "propcore/value_parse.h"

namespace prop_frame {

// The handler name when the project defines it, else empty.
std::u16string ShownHandler(const std::u16string& name, EVENT_ID event) {
  const std::u16string handler = MakeHandlerName(name, event);
  return ProjectHasFunction(u"", handler) ? handler : std::u16string();
}

void AddTipRow(RowBuilder& b, const std::u16string& tip) {
  b.group = u"其他";
  b.Text(u"提示", tip, u"当鼠标移动到控件上时显示的提示");
}

std::u16string TipOf(const ControlNode& node) {
  return std::visit(
      [](const auto& r) -> std::u16string {
        if constexpr (std::is_base_of_v<TipMember, std::decay_t<decltype(r)>>) return r.GetTip();
        else return {};
      },
      node.record);
}

PropertyRow& AddDisplayOrderRow(RowBuilder& b, DisplayOrder order) {
  PropertyRow& row = b.Add(u"显示顺序", RowType::SpinInteger, u"当前控件的显示顺序");
  row.value.number = order.order;
  row.spinMin = 1;
  row.spinMax = std::max(order.count, 1);
  row.editable = false;  // spin only
  return row;
}

}  // namespace prop_frame

namespace {

using namespace prop_frame;

// The noun the descriptions of each kind are built around.
const char16_t* const kKindNouns[kCtrlKindCount] = {u"标签",   u"按钮",     u"编辑框",   u"单选框",    u"复选框",
                                                    u"下拉框", u"分组框",   u"列表框",   u"进度条",    u"日期框",
                                                    u"图片框", u"滚动条",   u"路径框",   u"选项卡控件", u"定时器",
                                                    u"热键控件", u"浏览器控件", u"表格控件"};

void AddPositionRows(RowBuilder& b, const ControlNode& node, const std::u16string& noun, DisplayOrder order) {
  b.group = u"位置";
  const Rect& r = node.rect;
  b.Integer(u"X坐标", r.left, noun + u"的X坐标");
  b.Integer(u"Y坐标", r.top, noun + u"的Y坐标");
  if (!CtrlHasProperty(node.Kind(), PROP_WIDTH)) return;
  b.Integer(u"宽度", r.Width(), noun + u"的宽度");
  b.Integer(u"高度", r.Height(), noun + u"的高度");
  AddDisplayOrderRow(b, order);
}

void BuildLabelRows(RowBuilder& b, const ControlNode& node, const CQKStatic& label, const std::u16string& name,
                    DisplayOrder order) {
  const std::u16string noun = u"标签";
  b.group = u"基本";
  b.Text(u"名称", name, u"标签的名称");
  b.Text(u"文本", label.text, u"标签显示的文本内容");
  b.group = u"外观";
  b.Colour(u"标签背景颜色", label.backColour, u"指定默认的标签背景颜色");
  b.Colour(u"标签文本颜色", label.textColour, u"指定默认的标签文本颜色");
  b.group = u"字体";
  LOGFONTW font = label.GetLogFont();
  font.SetFaceName(label.GetFaceName());
  b.Font(u"字体", font, label.textColour, kFontDialogEffects | kFontDialogScreenFonts, u"指定标签的默认字体");
  AddPositionRows(b, node, noun, order);
  b.group = u"其他";
  static const std::vector<std::u16string> kAlign = {u"左对齐", u"中间对齐", u"右对齐"};
  const int a = label.alignment;
  b.Option(u"对齐", a >= 0 && a <= 2 ? kAlign[size_t(a)] : std::u16string(), kAlign, u"控件的文字显示方式");
  b.Truth(u"背景透明", label.transparent, u"控件的背景是否透明显示");
  AddTipRow(b, label.tip);
  b.group = u"事件";
  b.Event(u"点击", ShownHandler(name, EVT_CLICK), u"标签点击时操作的功能");
}

// The frame's rows of every kind whose own rows come later.
void BuildCommonRows(RowBuilder& b, const ControlNode& node, const std::u16string& name, DisplayOrder order) {
  const std::u16string noun = kKindNouns[node.Kind()];
  b.group = u"基本";
  b.Text(u"名称", name, noun + u"的名称");
  AddPositionRows(b, node, noun, order);
  if (CtrlHasProperty(node.Kind(), PROP_TIP)) AddTipRow(b, TipOf(node));
}

}  // namespace

bool ShowControlRows(PaneModel& pane, const DesignSurface* design, const ControlNode& node,
                     const std::u16string& name, bool force) {
  if (g_multiSelEdit) return false;
  if (pane.shownId == node.id && pane.kind == PropertyKindOfCtrl(node.Kind()) && !force) return false;
  pane.kind = PropertyKindOfCtrl(node.Kind());
  pane.shownName = name;
  pane.shownId = node.id;
  pane.Clear();
  const DisplayOrder order = design ? GetDisplayOrder(*design, node.id) : DisplayOrder{};
  RowBuilder b{pane, {}};
  if (const CQKStatic* label = node.As<CQKStatic>()) BuildLabelRows(b, node, *label, name, order);
  else if (const KindTable* table = FindKindTable(node.Kind())) BuildKindRows(b, *table, node, name, order);
  else BuildCommonRows(b, node, name, order);
  for (PropertyRow& row : pane.rows) row.Accept();
  return true;
}

WindowSize DesignWindowSize(const WindowRecord& window) {
  const Rect outer = LayoutWindowFrame(window).outer;
  return {outer.Width(), outer.Height()};
}

bool ShowWindowRows(PaneModel& pane, const DesignSurface* design, const std::u16string& windowName, bool force) {
  g_multiSelEdit = 0;
  if (pane.kind == PK_WINDOW && pane.shownName == windowName && !force) return false;
  pane.kind = PK_WINDOW;
  pane.shownName = windowName;
  pane.shownId = 0;
  pane.Clear();
  if (!design) return true;
  const WindowRecord& w = design->Model().window;
  RowBuilder b{pane, u"基本"};
  b.Text(u"窗口名称", windowName, u"当前窗口的名称");
  b.Text(u"窗口标题", w.title, u"当前的窗口标题").key = u"窗口标题";
  b.group = u"外观";
  const WindowSize size = DesignWindowSize(w);
  b.Integer(u"窗口宽度", size.width, u"当前窗口的宽度").key = u"窗口宽度";
  b.Integer(u"窗口高度", size.height, u"当前窗口的高度").key = u"窗口高度";
  PropertyRow& icon = b.Add(u"窗口图标", RowType::Dialog, u"");
  icon.value.text = w.iconPath;
  icon.key = u"窗口图标";
  b.Colour(u"窗口背景颜色", w.backColour, u"指定默认的窗口背景颜色").key = u"窗口背景颜色";
  b.Truth(u"最小化", w.minimizeBox, u"当前面板设置最小化按钮").key = u"窗口最小化按钮";
  b.Truth(u"最大化", w.maximizeBox, u"当前面板设置最大化按钮").key = u"窗口最大化按钮";
  b.group = u"事件";
  struct WindowEvent {
    const char16_t* row;
    EVENT_ID event;
    const char16_t* description;
    const char16_t* key;
  };
  static const WindowEvent kEvents[] = {
      {u"窗口初始化", EVT_INIT, u"窗口初始化的时候执行的操作", u"窗口初始化"},
      {u"窗口销毁", EVT_DESTROY, u"窗口销毁的时候执行的操作", u"窗口销毁"},
      {u"窗口关闭", EVT_CLOSE, u"窗口关闭的时候执行的操作", u"窗口关闭"},
      {u"消息路由", EVT_PRETRANSLATEMESSAGE, u"窗口的消息路由", u"窗口消息路由"},
      {u"消息过程", EVT_WINDOWPROC, u"窗口的消息过程", u"窗口消息过程"},
  };
  for (const WindowEvent& e : kEvents) {
    PropertyRow& row = b.Event(e.row, ShownHandler(windowName, e.event), e.description);
    row.key = e.key;
    row.editable = true;  // the handler's name may be typed as well
  }
  for (PropertyRow& row : pane.rows) row.Accept();
  return true;
}
