// What the change handlers of every kind share: the shown control with the
// list that holds it, and the frame's branches (name, position, display
// order, tip, event rows).
#pragma once

#include <memory>
#include <string>

#include "designcore/command_stack.h"
#include "designcore/surface.h"
#include "propcore/rows.h"

struct KindTable;

namespace prop_frame {

struct Shown {
  DesignSurface& design;
  ControlNode& node;
  Tracker& tracker;  // the tracker of the list that holds the control
};

bool Record(Shown& s, std::unique_ptr<UNDO::Command> command);
ChangeOutcome SetBack(PropertyRow& row, std::u16string message = {});
ChangeOutcome Recorded(bool ok);
// X坐标, Y坐标, 宽度, 高度 (key lower-cased): the new rectangle, recorded as one resize.
ChangeOutcome ChangeGeometry(Shown& s, const std::u16string& key, PropertyRow& row);
ChangeOutcome ChangeDisplayOrder(Shown& s, PropertyRow& row);
ChangeOutcome ChangeName(Shown& s, PropertyRow& row);
ChangeOutcome ChangeTip(Shown& s, const std::u16string& name, PropertyRow& row, const std::u16string& current);
ChangeOutcome ChangeEvent(Shown& s, const std::u16string& name, PropertyRow& row, EVENT_ID event);

// A changed row of a kind that has its own table; `key` is the row's name
// trimmed and lower-cased.
ChangeOutcome OnKindChanged(PaneModel& pane, Shown& s, const KindTable& table, const std::u16string& key,
                            PropertyRow& row);
// Whether the kind's handler has a branch for that lower-cased name.
bool KindHandles(const KindTable& table, const std::u16string& key);
// A changed row's text as the handler stores it (the URL trimmed), so that
// the other selected controls receive the same.
void NormaliseKindRow(const KindTable& table, const std::u16string& key, PropertyRow& row);
// Whether a change of that row stays with the shown control although others
// are selected (the timer's position).
bool KindRowAlone(const KindTable& table, const std::u16string& key);

}  // namespace prop_frame
