#include "frame/context_menus.h"

#include <map>

namespace {

struct Entry {
  int id;
  ContextMenuBuilder build;
};

std::map<wxString, Entry>& Menus() {
  static std::map<wxString, Entry> menus;
  return menus;
}

}  // namespace

void RegisterContextMenu(const wxString& name, int menuId, ContextMenuBuilder build) {
  Menus()[name] = Entry{menuId, build};
}

std::unique_ptr<wxMenu> MakeContextMenu(const wxString& name) {
  const auto it = Menus().find(name);
  if (it == Menus().end() || !it->second.build) return nullptr;
  return std::unique_ptr<wxMenu>(it->second.build());
}

int ContextMenuId(const wxString& name) {
  const auto it = Menus().find(name);
  return it == Menus().end() ? 0 : it->second.id;
}
