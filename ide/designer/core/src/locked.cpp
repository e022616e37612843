#include "designcore/locked.h"

int ApplyLockedList(DesignModel& model, std::u16string_view list) {
  int locked = 0;
  for (size_t bar = list.find(u'|'); bar != std::u16string_view::npos; bar = list.find(u'|')) {
    const std::u16string_view name = list.substr(0, bar);
    list.remove_prefix(bar + 1);
    for (ControlNode& node : model.nodes) {
      if (node.name == name) {
        locked += node.locked ? 0 : 1;
        node.locked = true;
        continue;
      }
      auto* tab = std::get_if<CQKTab>(&node.record);
      if (!tab) continue;
      for (Page& page : tab->pages)
        for (ControlNode& child : page.nodes)
          if (child.name == name) {
            locked += child.locked ? 0 : 1;
            child.locked = true;
          }
    }
  }
  return locked;
}
