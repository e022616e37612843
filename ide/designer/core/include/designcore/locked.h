// The locked list of a window as the project file keeps it: names each
// followed by "|". Applying it sets the locked flag of the named controls.
#pragma once

#include <string_view>

#include "formmodel/controls.h"

// Locks every control named in the list: a name is the text before each
// "|", compared exactly; a last name without its "|" is ignored. A tab
// control whose own name does not match has its pages' controls compared
// instead. Answers how many controls were locked.
int ApplyLockedList(DesignModel& model, std::u16string_view list);
