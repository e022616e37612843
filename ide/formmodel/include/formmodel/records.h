// Detached control records and what is made of them: the capture of a node
// (for cut and for the pane), the pane's value set of a selection with the
// values all selected controls share, and the two pastes. Records are
// values: a capture or a paste copies the whole record, a tab control's
// pages with their controls, a table's cell model.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <map>
#include <unordered_set>
#include <string>
#include <vector>

#include "formmodel/controls.h"

namespace QK_CTRLPRO {

// One control detached from the surface.
struct QKCTRL_PRO {
  int32_t kind = -1;
  std::optional<ControlRecord> record;  // none for a kind outside 0 to 17
  ControlId source = 0;                 // the node it was taken from; never followed after a cut
  std::u16string name;                  // left to the caller (the designer's cut fills it)
  Rect rect;
  bool locked = false;
};

}  // namespace QK_CTRLPRO
using QK_CTRLPRO::QKCTRL_PRO;

// Captures the node as a record of the kind. The source is never changed:
// normalised values (a combo box's selection brought within its items, an
// edit box's alignment within 0 to 2) go into the record only. A kind outside
// 0 to 17 gives no record; a kind that is not the node's gives its defaults.
void MakeCtrlPro(int kind, QKCTRL_PRO& out, const ControlNode& control);
QKCTRL_PRO MakeCtrlPro(const ControlNode& control);

// The pane's value set of a selection. Values are kept by property id; each
// has a same-for-all flag, which only the compared ids ever clear.
struct MultiSelValues {
  std::u16string tip, text, title, imageName, url;
  LOGFONTW font;
  std::array<int64_t, kPropCount> value{};
  std::array<bool, kPropCount> same;
  uint16_t hotKeyVirtualKey = 0, hotKeyModifiers = 0;

  MultiSelValues() { same.fill(true); }
  int64_t& operator[](PROP_ID id) { return value[id]; }
  int64_t operator[](PROP_ID id) const { return value[id]; }
};

// Position and size from the control's rectangle (when given), then what the
// record supplies for its kind.
void GetCtrlProValues(const QKCTRL_PRO& pro, const ControlNode* control, MultiSelValues& values);
// Narrows the primary control's values to what every other selected control
// shares: differing texts become empty, differing values lose their flag.
// The font, the initial selection, the hot key and the counts are not compared.
void MergeCommonCtrlValues(MultiSelValues& values, ControlId primary, const std::vector<const ControlNode*>& selection);

// Names the controls a paste creates on tab pages.
class IControlNamer {
 public:
  virtual ~IControlNamer() = default;
  virtual std::u16string DefaultControlName(CTRL_KIND kind) = 0;
};
// "%s%d" with the kind's prefix in the context's language and the lowest
// number 0 to 1023 not used by a node of the model (pages included) or by a
// name it handed out before; "" when all are used.
class ModelNamer : public IControlNamer {
 public:
  explicit ModelNamer(const DesignModel& model);
  std::u16string DefaultControlName(CTRL_KIND kind) override;

 private:
  std::unordered_set<std::u16string> used_;
  // Per prefix, the number below which every name is taken: names are only
  // ever added, so the search goes on from there.
  std::map<std::u16string, int> next_;
};

// Paste after a copy: the new node takes every value of the source record;
// the page controls of a tab control are made anew (fresh ids, fresh names,
// no locks). The new node keeps its id, name and rectangle.
void PasteCopy(const ControlNode& source, ControlNode& target, IControlNamer& namer);
// The same into a new node (fresh id, no name, an empty rectangle), the
// record copied once.
ControlNode PastedCopy(const ControlNode& source, IControlNamer& namer);
// Paste after a cut, from the record. With new objects a tab control's page
// controls are made anew as by the copy; else they come back as they were,
// with their ids, names and locks.
void PasteCut(const QKCTRL_PRO& pro, ControlNode& target, bool newObjects, IControlNamer& namer);
