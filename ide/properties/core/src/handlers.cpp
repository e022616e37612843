// The change handlers: a changed row of the shown control becomes one
// command on the design's undo stack (the display order and the event rows
// record none).
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "base/globals.h"
#include "designcore/handlers.h"
#include "designcore/multisel.h"
#include "designcore/property_commands.h"
#include "formmodel/logfont.h"
#include "frame_changes.h"
#include "propcore/kind_tables.h"
#include "propcore/project_pages.h"
#include "formtext/window_table.h"
#include "propcore/rows.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "propcore/value_parse.h"

namespace prop_frame {

bool Record(Shown& s, std::unique_ptr<UNDO::Command> command) {
  return s.design.Stack().RecordCommand(std::move(command));
}

ChangeOutcome SetBack(PropertyRow& row, std::u16string message) {
  row.SetBack();
  ChangeOutcome out;
  out.setBack = true;
  out.message = std::move(message);
  return out;
}

ChangeOutcome Recorded(bool ok) {
  ChangeOutcome out;
  out.recorded = ok;
  return out;
}

// X坐标, Y坐标, 宽度, 高度: the new rectangle, recorded as one resize.
ChangeOutcome ChangeGeometry(Shown& s, const std::u16string& key, PropertyRow& row) {
  const int v = row.value.number;
  Rect r = s.node.rect;
  if (key == u"x坐标") {
    r.right = r.right + v - r.left;
    r.left = v;
  } else if (key == u"y坐标") {
    r.bottom = r.bottom + v - r.top;
    r.top = v;
  } else if (key == u"宽度") {
    r.right = r.left + v;
  } else {
    r.bottom = r.top + v;
  }
  const bool ok = s.tracker.RecordResize(s.node.id, r);
  GetDesignHost().RepaintOwner(s.tracker.Owner());
  return Recorded(ok);
}

ChangeOutcome ChangeDisplayOrder(Shown& s, PropertyRow& row) {
  const ControlId id = s.node.id;
  if (!s.tracker.MoveInOrder(row.value.number, id)) return SetBack(row);
  row.Accept();
  GetDesignHost().RepaintOwner(s.tracker.Owner());
  return {};
}

ChangeOutcome ChangeName(Shown& s, PropertyRow& row) {
  const std::u16string oldName = row.initial.text;
  const std::u16string newName = Trim(row.value.text);
  if (newName == oldName) return SetBack(row);
  const bool ok = Record(s, std::make_unique<CtrlProptyNameCommand>(s.design, s.node.Kind(), s.node.id, oldName, newName));
  if (!ok) {
    row.SetBack();
    ChangeOutcome out;
    out.setBack = true;
    return out;
  }
  return Recorded(true);
}

ChangeOutcome ChangeTip(Shown& s, const std::u16string& name, PropertyRow& row, const std::u16string& current) {
  if (std::u16string why = RefuseRowText(TextField::Tip, row.value.text); !why.empty()) return SetBack(row, why);
  const std::u16string old = g_multiSelEdit ? current : row.initial.text;
  return Recorded(Record(s, std::make_unique<CtrlProptyTipInfoCommand>(s.design, s.node.Kind(), s.node.id, name, old,
                                                                       row.value.text)));
}

ChangeOutcome ChangeEvent(Shown& s, const std::u16string& name, PropertyRow& row, EVENT_ID event) {
  if (Trim(row.value.text).empty()) {
    row.SetBack();
    return {};
  }
  const std::u16string handler = MakeHandlerName(name, event);
  std::visit([&](auto& r) { r.SetHandler(event, handler); }, s.node.record);
  row.value.text = handler;
  row.Accept();
  GetDesignHost().GoToEventHandler(handler, 3);
  return {};
}

}  // namespace prop_frame

namespace {

using namespace prop_frame;

// The label's branches, in its handler's order.
ChangeOutcome OnLabelChanged(Shown& s, const std::u16string& key, PropertyRow& row) {
  CQKStatic& label = *s.node.As<CQKStatic>();
  const std::u16string name = s.node.name;
  const int kind = CTRL_STATIC;
  if (key == u"名称") return ChangeName(s, row);
  if (key == u"文本") {
    const std::u16string old = g_multiSelEdit ? GetCtrlText(s.node) : row.initial.text;
    return Recorded(Record(s, std::make_unique<CtrlProptyTitleCommand>(s.design, kind, s.node.id, name, old,
                                                                       row.value.text)));
  }
  if (key == u"标签背景颜色" || key == u"背景颜色" || key == u"标签文本颜色" || key == u"文本颜色") {
    const bool back = key == u"标签背景颜色" || key == u"背景颜色";
    COLORREF colour = row.value.colour;
    // "默认": the button face for the background, black (the label's own
    // default) for the text, which would vanish on the button face.
    if (colour == kAutomaticColour) colour = back ? GetSysColour(SysColour::ButtonFace) : COLORREF(0);
    const COLORREF old = back ? label.backColour : label.textColour;
    // Accepted first: the command's refresh rebuilds the rows.
    row.Accept();
    return Recorded(Record(s, std::make_unique<CtrlProptyColorCommand>(s.design, kind, s.node.id, name, old, colour,
                                                                       back ? u"标签背景颜色" : u"标签文本颜色")));
  }
  if (key == u"字体") {
    if (std::u16string why = RefuseRowText(TextField::FaceName, row.value.font.FaceName()); !why.empty())
      return SetBack(row, why);
    const LOGFONTW oldFont = label.GetLogFont();
    const COLORREF oldColour = label.textColour;
    const LOGFONTW newFont = row.value.font;
    const COLORREF newColour = row.value.colour;
    // The row is rebuilt by the first command's refresh: only copies are used from here.
    const ControlId id = s.node.id;
    DesignSurface& design = s.design;
    bool ok = Record(s, std::make_unique<CtrlProptyFontCommand>(design, kind, id, name, oldFont, newFont));
    ok |= design.Stack().RecordCommand(
        std::make_unique<CtrlProptyColorCommand>(design, kind, id, name, oldColour, newColour, u"字体颜色"));
    return Recorded(ok);
  }
  if (key == u"x坐标" || key == u"y坐标" || key == u"宽度" || key == u"高度") return ChangeGeometry(s, key, row);
  if (key == u"显示顺序") return ChangeDisplayOrder(s, row);
  if (key == u"对齐") {
    static const std::vector<std::u16string> kAlign = {u"左对齐", u"中间对齐", u"右对齐"};
    const int oldIndex = g_multiSelEdit ? label.alignment : OptionIndex(kAlign, row.initial.text).value_or(0);
    const int newIndex = OptionIndex(kAlign, row.value.text).value_or(0);
    row.Accept();  // before the command's refresh rebuilds the rows
    return Recorded(Record(s, std::make_unique<CCtrlProptyIntCommand>(s.design, kind, s.node.id, name, oldIndex,
                                                                      newIndex, u"对齐")));
  }
  if (key == u"背景透明")
    return Recorded(Record(s, std::make_unique<CtrlProptyLogicCommand>(s.design, kind, s.node.id, name,
                                                                       row.value.truth, u"背景透明")));
  if (key == u"提示") return ChangeTip(s, name, row, label.tip);
  if (key == u"点击") return ChangeEvent(s, name, row, EVT_CLICK);
  return {};
}

// The rows every kind shares, for the kinds whose own rows come later.
ChangeOutcome OnCommonChanged(Shown& s, const std::u16string& key, PropertyRow& row) {
  if (key == u"名称") return ChangeName(s, row);
  if (key == u"x坐标" || key == u"y坐标" || key == u"宽度" || key == u"高度") return ChangeGeometry(s, key, row);
  if (key == u"显示顺序") return ChangeDisplayOrder(s, row);
  if (key == u"提示") {
    std::u16string tip;
    std::visit(
        [&](const auto& r) {
          if constexpr (std::is_base_of_v<TipMember, std::decay_t<decltype(r)>>) tip = r.GetTip();
        },
        s.node.record);
    return ChangeTip(s, s.node.name, row, tip);
  }
  return {};
}

// The shared row's property id and value as the appliers take them; none for
// a row that is not a shared property.
std::optional<std::pair<PROP_ID, PropValue>> SharedChange(const PropertyRow& row) {
  int id = -1;
  for (int i = 0; i < kPropCount; ++i)
    if (GetPropertyName(i) == Trim(row.name)) id = i;
  if (id < 0) return std::nullopt;
  switch (row.type) {
    case RowType::Integer:
    case RowType::SpinInteger: return std::make_pair(PROP_ID(id), PropValue::Int(row.value.number));
    case RowType::Truth: return std::make_pair(PROP_ID(id), PropValue::Flag(row.value.truth));
    case RowType::Colour: {
      COLORREF c = row.value.colour;
      if (c == kAutomaticColour) c = row.automaticColour;
      return std::make_pair(PROP_ID(id), PropValue::Color(c));
    }
    case RowType::Font: return std::make_pair(PROP_ID(id), PropValue::Font(LogFontToText(row.value.font)));
    default: return std::make_pair(PROP_ID(id), PropValue::Text(row.value.text));
  }
}

// The designed window's rows: the changes act on the design at once and
// record no step.
ChangeOutcome OnWindowChanged(PaneModel& pane, DesignSurface* design, PropertyRow& row) {
  if (!design || design->Model().window.name != pane.shownName) return SetBack(row);
  WindowRecord& w = design->Model().window;
  const std::u16string key = TrimLower(row.name);
  DesignHost& host = GetDesignHost();
  // The project's own window bears the project's name.
  const bool mainWindow = w.name == qk::ToU16(CurrentProject.name);
  if (key == u"窗口标题") {
    w.title = row.value.text;
    row.Accept();
    host.DesignWindowChanged();
    return {};
  }
  if (key == u"窗口名称") {
    const std::u16string oldName = row.initial.text, newName = Trim(row.value.text);
    if (mainWindow || newName == oldName) return SetBack(row);
    if (!IsWindowNameFree(GetWindowTable(), newName)) {
      std::u16string text = u"%s 不是一个合适的名称，请检查!";
      text.replace(0, 2, newName);
      return SetBack(row, text);
    }
    // Nothing was renamed: the row shows the old name again.
    if (!host.RenameWindowNode(oldName, newName)) return SetBack(row, u"重命名节点失败");
    RenameWindowEntry(GetWindowTable(), oldName, newName);
    w.name = newName;
    pane.shownName = newName;
    row.value.text = newName;
    row.Accept();
    host.WindowRenamed(oldName, newName);
    return {};
  }
  if (key == u"窗口宽度" || key == u"窗口高度") {
    const WindowSize frame = DesignWindowSize(WindowRecord{});
    const int v = row.value.number;
    if (key == u"窗口宽度") w.clientWidth = std::max(0, v - frame.width);
    else w.clientHeight = std::max(0, v - frame.height);
    const WindowSize size = DesignWindowSize(w);
    for (auto [rowKey, value] : {std::pair{u"窗口宽度", size.width}, std::pair{u"窗口高度", size.height}})
      if (PropertyRow* r = pane.FindByKey(rowKey)) {
        r->value.number = value;
        r->Accept();
      }
    host.DesignWindowChanged();
    return {};
  }
  if (key == u"窗口图标") {
    design->SetWindowStringProp(row.value.text);
    row.value.text = w.iconPath;
    row.Accept();
    // The program's icon: the build and the next opening read it there.
    if (mainWindow) SetProjectValue("ProjInfo", "ExeIco", qk::FromU16(w.iconPath));
    return {};
  }
  if (key == u"窗口背景颜色") {
    // "默认" stores the face colour itself.
    w.backColour = row.value.colour == kAutomaticColour ? row.automaticColour : row.value.colour;
    row.value.colour = w.backColour;
    row.Accept();
    host.DesignWindowChanged();
    return {};
  }
  if (key == u"最小化" || key == u"最大化") {
    (key == u"最小化" ? w.minimizeBox : w.maximizeBox) = row.value.truth;
    row.Accept();
    host.DesignWindowChanged();
    return {};
  }
  struct WindowEvent {
    const char16_t* row;
    EVENT_ID event;
    int handlerType;
  };
  static const WindowEvent kEvents[] = {
      {u"窗口初始化", EVT_INIT, kHandlerPlain},   {u"窗口销毁", EVT_DESTROY, kHandlerPlain},
      {u"窗口关闭", EVT_CLOSE, kHandlerClose},    {u"消息路由", EVT_PRETRANSLATEMESSAGE, kHandlerRouting},
      {u"消息过程", EVT_WINDOWPROC, kHandlerProcedure},
  };
  for (size_t i = 0; i < std::size(kEvents); ++i) {
    if (key != kEvents[i].row) continue;
    if (Trim(row.value.text).empty()) return {};
    // Whatever the row holds, the handler bears the event's own name.
    const std::u16string handler = MakeHandlerName(w.name, kEvents[i].event);
    design->Extras().handlers[i] = handler;
    row.value.text = handler;
    row.Accept();
    host.GoToEventHandler(handler, kEvents[i].handlerType);
    return {};
  }
  return {};
}

}  // namespace

ChangeOutcome OnPropertyChanged(PaneModel& pane, DesignSurface* design, PropertyRow& row) {
  // The project tree's objects have nothing to do with the design.
  if (IsProjectTreePage(pane.kind)) return OnProjectTreePageChanged(pane, row);
  pane.selection.clear();
  if (design) pane.selection = CollectSelection(*design);
  // Cleared on every way out, so no early return can leave the builders frozen.
  MultiSelEditScope scope(pane.selection.size() > 1);
  if (pane.kind == PK_WINDOW) return OnWindowChanged(pane, design, row);
  const int kind = CtrlKindOfProperty(pane.kind);
  if (kind < 0) return {};  // the project, file and node rows come with their own work
  if (!design) return SetBack(row);
  ControlNode* node = design->GetTracker().FindControlByName(pane.shownName);
  OwnerRef owner;
  if (!node || !design->GetTracker().FindOwner(node->id, owner)) return SetBack(row);
  Tracker* tracker = design->TrackerOf(owner);
  if (!tracker) return SetBack(row);
  Shown shown{*design, *node, *tracker};
  const std::u16string key = TrimLower(row.name);
  const KindTable* table = FindKindTable(node->Kind());
  if (table) NormaliseKindRow(*table, key, row);
  // `row` may be gone after this: a recorded command rebuilds the rows.
  const std::optional<std::pair<PROP_ID, PropValue>> shared =
      pane.selection.size() > 1 && !(table && KindRowAlone(*table, key)) ? SharedChange(row) : std::nullopt;
  const ControlId shownId = node->id;
  const RowType type = row.type;
  ChangeOutcome out = node->Kind() == CTRL_STATIC ? OnLabelChanged(shown, key, row)
                      : table                     ? OnKindChanged(pane, shown, *table, key, row)
                                                  : OnCommonChanged(shown, key, row);
  if (shared && !out.setBack) {
    // A row the shown kind has no branch of its own for yet goes to the shown
    // control through the appliers as well.
    if (!out.recorded && !(table && KindHandles(*table, key))) out.recorded = ApplyPropertyToOthers(*design, shownId, shared->first, shared->second).recorded > 0;
    const ApplyOutcome others = ApplyPropertyToSelection(*design, pane.selection, shownId, shared->first, shared->second);
    out.recorded |= others.recorded > 0;
    GetDesignHost().RepaintOwner(OwnerRef{});
    // After a colour or a font the shared rows stay as they are.
    if (type != RowType::Colour && type != RowType::Font) {
      g_multiSelEdit = 0;
      ShowMultiSelectionRows(pane, *design);
    }
  }
  pane.selection.clear();
  return out;
}
