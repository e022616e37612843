// What the row builders of every kind share: the builder that appends rows
// to the pane, and the frame's rows (position, display order, tip) and
// values (the handler name shown in an event row, the tip).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "propcore/rows.h"

struct KindTable;

namespace prop_frame {

struct RowBuilder {
  PaneModel& pane;
  std::u16string group;

  PropertyRow& Add(std::u16string name, RowType type, std::u16string description) {
    PropertyRow row;
    row.group = group;
    row.name = std::move(name);
    row.type = type;
    row.description = std::move(description);
    if (type == RowType::ReadOnlyText || type == RowType::Option || type == RowType::Event ||
        type == RowType::Picture)
      row.editable = false;
    pane.rows.push_back(std::move(row));
    return pane.rows.back();
  }
  PropertyRow& Text(std::u16string name, std::u16string value, std::u16string description) {
    PropertyRow& row = Add(std::move(name), RowType::Text, std::move(description));
    row.value.text = std::move(value);
    return row;
  }
  PropertyRow& Integer(std::u16string name, int32_t value, std::u16string description) {
    PropertyRow& row = Add(std::move(name), RowType::Integer, std::move(description));
    row.value.number = value;
    return row;
  }
  PropertyRow& Truth(std::u16string name, bool value, std::u16string description) {
    PropertyRow& row = Add(std::move(name), RowType::Truth, std::move(description));
    row.value.truth = value;
    return row;
  }
  PropertyRow& Option(std::u16string name, std::u16string value, std::vector<std::u16string> options,
                      std::u16string description) {
    PropertyRow& row = Add(std::move(name), RowType::Option, std::move(description));
    row.value.text = std::move(value);
    for (auto& o : options)
      if (std::find(row.options.begin(), row.options.end(), o) == row.options.end()) row.options.push_back(o);
    return row;
  }
  PropertyRow& Colour(std::u16string name, COLORREF value, std::u16string description,
                      COLORREF automatic = GetSysColour(SysColour::ButtonFace)) {
    PropertyRow& row = Add(std::move(name), RowType::Colour, std::move(description));
    row.value.colour = value;
    row.automaticColour = automatic;
    return row;
  }
  PropertyRow& Font(std::u16string name, const LOGFONTW& font, COLORREF colour, uint32_t flags,
                    std::u16string description) {
    PropertyRow& row = Add(std::move(name), RowType::Font, std::move(description));
    row.value.font = font;
    row.value.colour = colour;
    row.fontDialogFlags = flags;
    return row;
  }
  PropertyRow& Event(std::u16string name, std::u16string handler, std::u16string description) {
    PropertyRow& row = Add(std::move(name), RowType::Event, std::move(description));
    row.value.text = std::move(handler);
    row.options = {u""};
    return row;
  }
};

// The handler name when the project defines it, else empty.
std::u16string ShownHandler(const std::u16string& name, EVENT_ID event);
// The tip of the kinds that carry one.
std::u16string TipOf(const ControlNode& node);
void AddTipRow(RowBuilder& b, const std::u16string& tip);
// 显示顺序: spin only, 1 to the number of controls of the list that holds it.
PropertyRow& AddDisplayOrderRow(RowBuilder& b, DisplayOrder order);

// The rows of a kind that has its own table, in the table's order.
void BuildKindRows(RowBuilder& b, const KindTable& table, const ControlNode& node, const std::u16string& name,
                   DisplayOrder order);

}  // namespace prop_frame
