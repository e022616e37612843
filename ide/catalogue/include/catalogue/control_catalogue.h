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

// The XML view's questions to the catalogue (UTF-8 in and out; items in the
// completion item form of completion.h, image 2 for attributes and values).

// Appends "value?2" for each allowed value of the first value list named
// exactly `attribute`; answers the name's length in bytes, or 0 with nothing
// appended (an empty name, no list, or a list without values).
int ListAttributeValues(std::string& list, std::string_view attribute);

// For a chosen completion item: a control name (the first control of that
// name) becomes its whole element, each default assignment on its own line
// indented `indentation` + `tabWidth` blanks, then that indentation and ">",
// then the end tag at `indentation`; the caret offset is the name's length.
// An attribute name of any control becomes name="" with the caret between
// the quotes. False, the text untouched, for anything else. From 1024
// columns on no indentation is written; the inner one is capped below 1024.
bool InsertControlSkeleton(std::string& text, int indentation, int tabWidth, int* caretOffset);

// The element a text after "<" (or "</") opens: 1 and the layout tag for a
// text beginning with "线性布局" or "相对布局", 2 and the control's name for a
// text beginning with the name of a control (the first in catalogue order;
// a control without a name names nothing), 0 with `name` untouched
// otherwise. `withClose` appends ">" to the name.
int CompleteLayoutTag(std::string_view text, bool withClose, std::string& name);
