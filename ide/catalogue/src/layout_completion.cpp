// The layout half of completion: element and attribute names of the control
// catalogue for the XML view, attribute value lists, element skeletons and
// the recognition of the element a tag opens.
#include <algorithm>

#include "catalogue/completion.h"
#include "catalogue/control_catalogue.h"

namespace {

constexpr std::string_view kLinearLayout = "线性布局";
constexpr std::string_view kRelativeLayout = "相对布局";
// Indentations from this column on are not written (the line buffers of the
// editor hold 1024 bytes).
constexpr int kIndentLimit = 1024;

bool BeginsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string_view TrimLeadingSpace(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\v' || s[i] == '\f'))
    ++i;
  return s.substr(i);
}

}  // namespace

int AddLayoutCompletions(std::string& list, std::string_view rawWord, std::string_view context) {
  const std::string_view word = TrimLeadingSpace(rawWord);
  if ((word.empty() && context.empty()) || word == context) return 0;
  if (word == "<") {
    const bool inLayout = context.empty() || context == "线性布局>" || context == "相对布局>";
    if (inLayout) {
      for (const LAYOUT_CONTROL& c : g_controlCatalogue.controls) AppendCompletionItem(list, c.name, '1');
      return 0;
    }
  }
  if (context.empty()) {
    for (const LAYOUT_CONTROL& c : g_controlCatalogue.controls)
      if (BeginsWith(c.name, word)) AppendCompletionItem(list, c.name, '1');
    return static_cast<int>(word.size());
  }
  // Inside an element's content nothing is offered but the tags after "<".
  if (context.back() == '>') return 0;
  for (const LAYOUT_CONTROL& c : g_controlCatalogue.controls) {
    if (!BeginsWith(c.name, context)) continue;
    for (const std::string& a : c.attributes)
      if (BeginsWith(a, word)) AppendCompletionItem(list, a, '2');
  }
  return static_cast<int>(word.size());
}

int ListAttributeValues(std::string& list, std::string_view attribute) {
  if (attribute.empty()) return 0;
  const LAYOUT_ATTR_VALUES* values = g_controlCatalogue.FindAttrValues(attribute);
  if (!values || values->values.empty()) return 0;
  for (const std::string& v : values->values) AppendCompletionItem(list, v, '2');
  return static_cast<int>(attribute.size());
}

bool InsertControlSkeleton(std::string& text, int indentation, int tabWidth, int* caretOffset) {
  const bool indent = indentation >= 0 && indentation < kIndentLimit;
  const std::string outer = indent ? std::string(static_cast<size_t>(indentation), ' ') : std::string();
  const int innerColumns = indent ? std::min(indentation + std::max(tabWidth, 0), kIndentLimit - 1) : 0;
  const std::string inner(static_cast<size_t>(innerColumns), ' ');
  if (const LAYOUT_CONTROL* control = g_controlCatalogue.FindControl(text)) {
    std::string out = control->name;
    out += '\n';
    out += inner;
    for (const std::string& assignment : control->defaults) {
      out += assignment;
      out += '\n';
      out += inner;
    }
    out += ">\n";
    out += outer;
    out += "</";
    out += control->name;
    out += '>';
    if (caretOffset) *caretOffset = static_cast<int>(control->name.size());
    text = std::move(out);
    return true;
  }
  for (const LAYOUT_CONTROL& c : g_controlCatalogue.controls) {
    if (std::find(c.attributes.begin(), c.attributes.end(), text) == c.attributes.end()) continue;
    if (caretOffset) *caretOffset = static_cast<int>(text.size()) + 2;
    text += "=\"\"";
    return true;
  }
  return false;
}

int CompleteLayoutTag(std::string_view text, bool withClose, std::string& name) {
  for (std::string_view tag : {kLinearLayout, kRelativeLayout}) {
    if (!BeginsWith(text, tag)) continue;
    name = tag;
    if (withClose) name += '>';
    return 1;
  }
  for (const LAYOUT_CONTROL& c : g_controlCatalogue.controls) {
    // An empty name would claim every tag, the XML declaration and comments
    // included.
    if (c.name.empty() || !BeginsWith(text, c.name)) continue;
    name = c.name;
    if (withClose) name += '>';
    return 2;
  }
  return 0;
}
