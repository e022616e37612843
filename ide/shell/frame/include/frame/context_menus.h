// The named context menus of the views and panes: each is registered at
// start-up under its name with its menu resource id and the function that
// builds it, and a view asks for a new one by name when it shows it.
#pragma once

#include <wx/menu.h>
#include <wx/string.h>

#include <memory>

using ContextMenuBuilder = wxMenu* (*)();

// Registers (or replaces) the menu of that name.
void RegisterContextMenu(const wxString& name, int menuId, ContextMenuBuilder build);
// A new menu of that name; null when none is registered.
std::unique_ptr<wxMenu> MakeContextMenu(const wxString& name);
// The menu resource id registered under the name; 0 when none.
int ContextMenuId(const wxString& name);
