#include "propcore/pane_model.h"

#include <algorithm>

int g_multiSelEdit = 0;

namespace {
constexpr int kKindToProperty[kCtrlKindCount] = {PK_LABEL,   PK_BUTTON,   PK_EDIT,    PK_RADIO,  PK_CHECK,   PK_COMBOBOX,
                                                 PK_GROUPBOX, PK_LISTBOX, PK_PROGRESS, PK_DATE,  PK_PICTURE, PK_SLIDER,
                                                 PK_PATH,    PK_TAB,      PK_TIMER,   PK_HOTKEY, PK_BROWSER, PK_GRID};
}  // namespace

int PropertyKindOfCtrl(int kind) { return IsCtrlKind(kind) ? kKindToProperty[kind] : PK_NONE; }

int CtrlKindOfProperty(int propertyKind) {
  for (int k = 0; k < kCtrlKindCount; ++k)
    if (kKindToProperty[k] == propertyKind) return k;
  return -1;
}

bool RowValue::Equals(RowType type, const RowValue& o) const {
  switch (type) {
    case RowType::Integer:
    case RowType::SpinInteger: return number == o.number;
    case RowType::Truth: return truth == o.truth;
    case RowType::Colour: return colour == o.colour;
    case RowType::Font: return font == o.font && colour == o.colour;
    default: return text == o.text;
  }
}

PropertyRow* PaneModel::Find(std::u16string_view name) {
  for (PropertyRow& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

PropertyRow* PaneModel::FindByKey(std::u16string_view key) {
  if (key.empty()) return nullptr;
  for (PropertyRow& row : rows)
    if (row.key == key) return &row;
  return nullptr;
}

std::vector<std::u16string> PaneModel::Groups() const {
  std::vector<std::u16string> groups;
  for (const PropertyRow& row : rows)
    if (std::find(groups.begin(), groups.end(), row.group) == groups.end()) groups.push_back(row.group);
  return groups;
}

void PaneModel::Clear() {
  rows.clear();
  ++generation;
}
