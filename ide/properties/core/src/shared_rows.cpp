// The rows several selected controls share: the properties every one of
// them carries, each with the value they agree on or an empty one.
#include <algorithm>

#include "formmodel/records.h"
#include "propcore/rows.h"

namespace {

std::u16string TruthText(bool on) { return on ? u"True" : u"False"; }

struct SharedBuilder {
  std::vector<PropertyRow>& rows;
  const MultiSelValues& v;

  PropertyRow& Add(const char16_t* group, PROP_ID id, RowType type, const char16_t* description) {
    PropertyRow row;
    row.group = group;
    row.name = GetPropertyName(id);
    row.type = type;
    row.description = description;
    if (type == RowType::Option || type == RowType::Picture) row.editable = false;
    rows.push_back(std::move(row));
    return rows.back();
  }
  void Text(const char16_t* group, PROP_ID id, const std::u16string& value, const char16_t* description) {
    Add(group, id, RowType::Text, description).value.text = value;
  }
  // The number when all agree, else an empty text row.
  void Number(const char16_t* group, PROP_ID id, const char16_t* description) {
    if (v.same[id]) Add(group, id, RowType::Integer, description).value.number = int32_t(v[id]);
    else Add(group, id, RowType::Text, description);
  }
  PropertyRow& Truth(const char16_t* group, PROP_ID id, const char16_t* description) {
    PropertyRow& row = Add(group, id, RowType::TruthText, description);
    row.options = {u"True", u"False"};
    if (v.same[id]) row.value.text = TruthText(v[id] != 0);
    return row;
  }
  void Colour(PROP_ID id, const char16_t* description, SysColour automatic = SysColour::ButtonFace) {
    PropertyRow& row = Add(u"外观", id, RowType::Colour, description);
    row.value.colour = v.same[id] ? COLORREF(v[id]) : COLORREF(0);
    row.automaticColour = GetSysColour(automatic);
  }
  // An option row: the text of the value, empty when they differ.
  void Option(const char16_t* group, PROP_ID id, std::u16string value, std::vector<std::u16string> options,
              const char16_t* description, bool editable = true) {
    PropertyRow& row = Add(group, id, RowType::Option, description);
    row.value.text = v.same[id] ? std::move(value) : std::u16string();
    row.options = std::move(options);
    row.editable = editable;
  }
  void Spin(PROP_ID id, const char16_t* description, bool spinOnly) {
    PropertyRow& row = Add(u"其他", id, RowType::SpinInteger, description);
    row.value.number = int32_t(v[id]);
    row.spinMin = 0;
    row.spinMax = 9999;
    row.editable = !spinOnly;
  }
};

bool SameTrue(const MultiSelValues& v, PROP_ID id) { return v.same[id] && v[id] != 0; }

// The font row's value, from the first control alone.
void AddFontRow(SharedBuilder& b, const ControlNode& first) {
  PropertyRow& row = b.Add(u"字体", PROP_FONT, RowType::Font, u"指定控件的默认字体");
  row.value.colour = COLORREF(-1);
  row.fontDialogFlags = kFontDialogScreenFonts;
  if (const auto* label = first.As<CQKStatic>()) {
    row.value.font = label->GetLogFont();
    row.value.font.SetFaceName(label->GetFaceName());
    row.value.colour = label->textColour;
    row.fontDialogFlags |= kFontDialogEffects;
  } else if (const auto* group = first.As<CQKGroupBox>()) {
    row.value.font = group->font;
    row.value.font.SetFaceName(group->faceName);
    row.fontDialogFlags |= kFontDialogEffects;
  } else if (const auto* edit = first.As<CQKEdit>()) {
    row.value.font = edit->GetLogFont();
    row.value.colour = edit->textColour;
  } else {
    std::visit(
        [&](const auto& r) {
          if constexpr (std::is_base_of_v<FontMember, std::decay_t<decltype(r)>>) row.value.font = r.GetLogFont();
        },
        first.record);
  }
}

void AddRow(SharedBuilder& b, PROP_ID id, const ControlNode& first) {
  const MultiSelValues& v = b.v;
  switch (id) {
    case PROP_TEXT: return b.Text(u"基本", id, v.text, u"显示的文本内容");
    case PROP_TITLE: return b.Text(u"基本", id, v.title, u"显示的标题内容");
    case PROP_ENABLED: b.Truth(u"基本", id, u"当前是否有效"); return;
    case PROP_GROUP: b.Truth(u"基本", id, u"分组"); return;
    case PROP_IMAGE_NAME: {
      PropertyRow& row = b.Add(u"基本", id, RowType::Picture, u"图片框要显示图片的名称");
      row.value.text = v.imageName;
      row.options = {u""};
      return;
    }
    case PROP_AUTO_SIZE: b.Truth(u"基本", id, u"当前图片框是否适应图片实际大小"); return;
    case PROP_BROWSE_MODE:
      return b.Option(u"基本", id, v[id] == 2 ? u"文件" : v[id] == 3 ? u"文件夹" : u"", {u"文件", u"文件夹"},
                      u"路径框浏览的模式");
    case PROP_FREQUENCY: return b.Number(u"基本", id, u"定时器的频率(毫秒),多久触发一次事件");
    case PROP_MODE:
      return b.Option(u"基本", id, v[id] == 1 ? u"软件模式" : v[id] == 2 ? u"硬件模式" : u"普通模式",
                      {u"普通模式", u"软件模式", u"硬件模式"},
                      u"普通模式是系统热键,软件模式使用了钩子,硬件模式是扫描按键码");
    case PROP_URL: return b.Text(u"基本", id, v.url, u"浏览器控件的默认网址");
    case PROP_FONT: return AddFontRow(b, first);
    case PROP_X: return b.Number(u"位置", id, u"控件的X坐标");
    case PROP_Y: return b.Number(u"位置", id, u"控件的Y坐标");
    case PROP_WIDTH: return b.Number(u"位置", id, u"控件的宽度");
    case PROP_HEIGHT: return b.Number(u"位置", id, u"控件的高度");
    case PROP_TEXT_COLOR: return b.Colour(id, u"指定的文本颜色");
    case PROP_WINDOW_STYLE:
      return b.Option(u"外观", id, v[id] == 1 ? u"窗口风格" : u"边框风格", {u"边框风格", u"窗口风格"},
                      u"分组框显示的风格", false);
    case PROP_TITLE_BACK_COLOR: return b.Colour(id, u"指定默认的分组框标题背景颜色");
    case PROP_BORDER_COLOR: return b.Colour(id, u"指定默认的边框颜色", SysColour::ButtonShadow);
    case PROP_BACK_COLOR: return b.Colour(id, u"背景颜色");
    case PROP_CELL_BACK_COLOR: return b.Colour(id, u"指定默认的背景颜色");
    case PROP_CELL_TEXT_COLOR: return b.Colour(id, u"指定默认的文本颜色");
    case PROP_FIXED_BACK_COLOR: return b.Colour(id, u"指定固定项默认的背景颜色");
    case PROP_FIXED_TEXT_COLOR: return b.Colour(id, u"指定固定项默认的文本颜色");
    case PROP_VGRID: b.Truth(u"外观", id, u"表格显示垂直网格"); return;
    case PROP_HGRID: b.Truth(u"外观", id, u"表格显示水平网格"); return;
    case PROP_DEFAULT_SCROLL: b.Truth(u"其他", id, u"添加新项时默认滚动"); return;
    case PROP_MULTILINE: b.Truth(u"其他", id, u"按钮显示的标题内容多行"); return;
    case PROP_CHECKED: b.Truth(u"其他", id, u"是否可以选中"); return;
    case PROP_LEFT_TEXT: b.Truth(u"其他", id, u"标题显示内容是否居左"); return;
    case PROP_PASSWORD: b.Truth(u"其他", id, u"编辑框密文属性"); return;
    case PROP_READONLY: b.Truth(u"其他", id, u"编辑框只读属性"); return;
    case PROP_NUMBER: b.Truth(u"其他", id, u"编辑框输入数字属性"); return;
    case PROP_VSCROLL: {
      PropertyRow& row = b.Truth(u"其他", id, u"编辑框添加垂直滚动条");
      row.key = u"编辑框垂直滚动条";
      row.enabled = SameTrue(v, PROP_MULTILINE);
      return;
    }
    case PROP_HSCROLL: {
      PropertyRow& row = b.Truth(u"其他", id, u"编辑框添加水平滚动条");
      row.key = u"编辑框水平滚动条";
      row.enabled = SameTrue(v, PROP_MULTILINE);
      return;
    }
    case PROP_ALIGN:
      return b.Option(u"其他", id, v[id] == 0 ? u"左对齐" : v[id] == 1 ? u"中间对齐" : v[id] == 2 ? u"右对齐" : u"",
                      {u"左对齐", u"中间对齐", u"右对齐"}, u"文本对齐的方向");
    case PROP_DROPDOWN: {
      PropertyRow& row = b.Add(u"其他", id, RowType::Option, u"下拉框浏览的模式");
      row.value.text = v[id] == 1 ? u"下拉列表" : u"下拉";
      row.options = {u"下拉", u"下拉列表"};
      row.editable = true;
      return;
    }
    case PROP_INIT_SEL: {
      b.Spin(id, u"下拉框显示索引项", true);
      b.rows.back().key = u"初始选项";
      return;
    }
    case PROP_VERTICAL: b.Truth(u"其他", id, u"控件方向是垂直还是水平"); return;
    case PROP_SORT: b.Truth(u"其他", id, u"表格是否可以排序"); return;
    case PROP_FILL: b.Truth(u"其他", id, u"表格是否填充"); return;
    case PROP_ROWS: return b.Spin(id, u"表格控件的行数", false);
    case PROP_COLS: return b.Spin(id, u"表格控件的列数", false);
    case PROP_FIXED_ROWS: return b.Spin(id, u"表格控件的固定行数", false);
    case PROP_FIXED_COLS: return b.Spin(id, u"表格控件的固定列数", false);
    case PROP_FIXED_ROW_SELECT: {
      PropertyRow& row = b.Truth(u"其他", id, u"点击表格项固定行是否支持选中");
      row.key = u"固定行选中";
      row.enabled = SameTrue(v, PROP_CHECKED) || SameTrue(v, PROP_LIST_MODE);
      return;
    }
    case PROP_FIXED_COL_SELECT: {
      PropertyRow& row = b.Truth(u"其他", id, u"点击表格项固定列是否支持选中");
      row.key = u"固定列选中";
      row.enabled = SameTrue(v, PROP_CHECKED);
      return;
    }
    case PROP_LIST_MODE: {
      PropertyRow& row = b.Truth(u"其他", id, u"表格项支持列表模式选中");
      row.key = u"列表模式选中";
      row.enabled = SameTrue(v, PROP_CHECKED);
      return;
    }
    case PROP_TRANSPARENT: b.Truth(u"其他", id, u"控件的背景是否透明显示").editable = false; return;
    case PROP_TIP: return b.Text(u"其他", id, v.tip, u"当鼠标移动到控件上时显示的提示");
    default: return;  // 默认控件, 选项数据, 编辑选项 and 热键键值 have no shared row
  }
}

}  // namespace

std::vector<PROP_ID> SharedPropertyIds(const std::vector<const ControlNode*>& controls) {
  std::vector<PROP_ID> shared;
  if (controls.empty() || !controls.front()) return shared;
  const int firstKind = controls.front()->Kind();
  std::vector<int> ids;
  GetCtrlPropertyIds(firstKind, ids);
  for (int id : ids) {
    bool all = true;
    for (const ControlNode* other : controls) {
      if (!other || !CtrlHasProperty(other->Kind(), id)) all = false;
      // 选中 means "cells may be selected" for a table and "checked" for a
      // radio button or check box: the two are not the same row.
      else if (id == PROP_CHECKED && (other->Kind() == CTRL_GRIDCTRL) != (firstKind == CTRL_GRIDCTRL)) all = false;
    }
    if (all) shared.push_back(PROP_ID(id));
  }
  return shared;
}

std::vector<PropertyRow> BuildSharedRows(const std::vector<PROP_ID>& ids, const ControlNode& first,
                                         const MultiSelValues& values) {
  std::vector<PropertyRow> built;
  SharedBuilder b{built, values};
  for (PROP_ID id : ids) AddRow(b, id, first);
  // The groups in their fixed order, each row's own order kept within it.
  static const char16_t* const kGroups[] = {u"基本", u"外观", u"字体", u"位置", u"其他"};
  std::vector<PropertyRow> ordered;
  for (const char16_t* g : kGroups)
    for (PropertyRow& row : built)
      if (row.group == g) ordered.push_back(row);
  for (PropertyRow& row : ordered) row.Accept();
  return ordered;
}

bool ShowMultiSelectionRows(PaneModel& pane, const DesignSurface& design) {
  if (pane.selection.size() < 2) return false;
  std::vector<const ControlNode*> controls = design.Model().FindAll(pane.selection);
  controls.erase(std::remove(controls.begin(), controls.end(), nullptr), controls.end());
  if (controls.size() < 2) return false;
  const ControlNode& first = *controls.front();
  // The first control decides: its kind's handler takes a changed row.
  pane.kind = PropertyKindOfCtrl(first.Kind());
  pane.shownName = first.name;
  pane.shownId = first.id;
  const std::vector<PROP_ID> ids = SharedPropertyIds(controls);
  if (ids.empty()) return false;
  QKCTRL_PRO pro;
  MakeCtrlPro(first.Kind(), pro, first);
  MultiSelValues values;
  GetCtrlProValues(pro, &first, values);
  MergeCommonCtrlValues(values, first.id, controls);
  pane.Clear();
  pane.rows = BuildSharedRows(ids, first, values);
  return true;
}
