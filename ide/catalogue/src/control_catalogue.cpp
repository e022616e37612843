#include "catalogue/control_catalogue.h"

#include "catalogue_xml.h"

#include <utility>

ControlCatalogue g_controlCatalogue;

namespace {

// An attribute value read from the file, written back as XML attribute text:
// the skeleton that the XML view inserts must stay well-formed even when a
// default holds a quote, an ampersand or a "<".
std::string EscapeAttributeValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

const LAYOUT_CONTROL* ControlCatalogue::FindControl(std::string_view name) const {
  for (const LAYOUT_CONTROL& c : controls)
    if (c.name == name) return &c;
  return nullptr;
}

const LAYOUT_ATTR_VALUES* ControlCatalogue::FindAttrValues(std::string_view name) const {
  for (const LAYOUT_ATTR_VALUES& v : attrValues)
    if (v.name == name) return &v;
  return nullptr;
}

bool ParseControlCatalogue(std::string_view bytes, ControlCatalogue& into) {
  pugi::xml_document doc;
  if (!catalogue_xml::ParseDocument(bytes, doc)) return false;
  const pugi::xml_node root = doc.document_element();
  ControlCatalogue parsed;
  pugi::xml_node lastControl;
  for (pugi::xml_node c : root.children("control")) {
    LAYOUT_CONTROL control;
    control.name = c.attribute("name").value();
    for (pugi::xml_node a : c.children("attr")) {
      const std::string name = a.attribute("name").value();
      const std::string_view def = a.attribute("default").value();
      control.attributes.push_back(name);
      if (!def.empty()) control.defaults.push_back(name + "=\"" + EscapeAttributeValue(def) + "\"");
    }
    parsed.controls.push_back(std::move(control));
    lastControl = c;
  }
  // Value lists are looked for after the last control: an attrvalues element
  // placed between controls is not read.
  pugi::xml_node group = lastControl ? lastControl.next_sibling("attrvalues") : root.child("attrvalues");
  for (; group; group = group.next_sibling("attrvalues")) {
    for (pugi::xml_node a : group.children("attr")) {
      LAYOUT_ATTR_VALUES values;
      values.name = a.attribute("name").value();
      for (pugi::xml_node v : a.children("value")) values.values.push_back(catalogue_xml::TextContent(v));
      parsed.attrValues.push_back(std::move(values));
    }
  }
  into = std::move(parsed);
  return true;
}

void InitControlCatalogue() { g_controlCatalogue = ControlCatalogue(); }

void DestroyControlCatalogue() { g_controlCatalogue = ControlCatalogue(); }

int LoadControlCatalogue(const std::string& path) {
  g_controlCatalogue = ControlCatalogue();
  std::string bytes;
  if (!catalogue_xml::ReadCatalogueFile(path, bytes)) return 0;
  return ParseControlCatalogue(bytes, g_controlCatalogue) ? 1 : 0;
}
