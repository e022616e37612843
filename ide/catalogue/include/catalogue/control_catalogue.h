// The layout control catalogue: the controls of Android layout files (their
// Chinese element names, attributes and default values) and the allowed
// values of some attributes, read once at start-up from control.xml. The XML
// view completes element and attribute names from it, inserts element
// skeletons and recognises the elements a tag opens.
//
// Strings are UTF-8 (std::string), as in api_catalogue.h; names compare
// exactly, with case. UI thread only, no lock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LAYOUT_CONTROL {
  std::string name;
  // Attribute names in file order.
  std::vector<std::string> attributes;
  // name="default" for every attribute whose default is not empty, in file order.
  std::vector<std::string> defaults;
};

struct LAYOUT_ATTR_VALUES {
  std::string name;
  std::vector<std::string> values;
};

class ControlCatalogue {
 public:
  // Both in file order; names may repeat and the first one wins.
  std::vector<LAYOUT_CONTROL> controls;
  std::vector<LAYOUT_ATTR_VALUES> attrValues;

  // The first control of exactly that name, or null.
  const LAYOUT_CONTROL* FindControl(std::string_view name) const;
  // The first value list of exactly that attribute name, or null.
  const LAYOUT_ATTR_VALUES* FindAttrValues(std::string_view name) const;
};

// The process-wide catalogue, constructed empty by static initialisation.
extern ControlCatalogue g_controlCatalogue;

// Returns g_controlCatalogue to its freshly constructed (empty) state.
void InitControlCatalogue();
// Frees everything g_controlCatalogue holds (process exit).
void DestroyControlCatalogue();

// Reads control.xml at the full path into g_controlCatalogue, emptying it
// first. Non-zero on success; 0 (catalogue empty) when the file is missing or
// not a well-formed XML document.
int LoadControlCatalogue(const std::string& path);

// Parses the bytes of a control catalogue into `into` (replacing what it
// held) only when the whole file is sound; false and `into` untouched
// otherwise. The reader refuses what ParseApiCatalogue refuses.
bool ParseControlCatalogue(std::string_view bytes, ControlCatalogue& into);
