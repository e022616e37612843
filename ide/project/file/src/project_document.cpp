#include "projectfile/project_file.h"

#include <pugixml.hpp>

#include "platform/text.h"
#include "platform/wxtext.h"

const char kProjectFileDeclaration[] = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>";

struct ProjectDocument::Impl {
  pugi::xml_document doc;
  bool bom = false;
};

ProjectDocument::ProjectDocument() : m_impl(new Impl) {}
ProjectDocument::~ProjectDocument() = default;
ProjectDocument::ProjectDocument(ProjectDocument&&) noexcept = default;
ProjectDocument& ProjectDocument::operator=(ProjectDocument&&) noexcept = default;

namespace {

pugi::xml_node NextElement(pugi::xml_node n) {
  for (n = n.next_sibling(); n && n.type() != pugi::node_element; n = n.next_sibling()) {
  }
  return n;
}

pugi::xml_node FirstElementChild(pugi::xml_node n) {
  pugi::xml_node c = n.first_child();
  while (c && c.type() != pugi::node_element) c = c.next_sibling();
  return c;
}

void AppendOpenTag(std::string& out, pugi::xml_node n) {
  out += '<';
  out += n.name();
  for (pugi::xml_attribute a : n.attributes()) {
    out += ' ';
    out += a.name();
    out += "=\"";
    std::string v = EscapeXmlText(a.value());
    for (char c : v) out += c == '"' ? std::string("&quot;") : std::string(1, c);
    out += '"';
  }
}

// Writes the element tree below `root` without recursion, so any depth is safe.
void AppendElementTree(std::string& out, pugi::xml_node root) {
  pugi::xml_node n = root;
  while (n) {
    AppendOpenTag(out, n);
    const std::string text = EscapeXmlText(n.text().get());
    pugi::xml_node child = FirstElementChild(n);
    if (child) {
      out += '>';
      out += text;
      out += "\r\n";
      n = child;
      continue;
    }
    if (text.empty()) {
      out += "/>";
    } else {
      out += '>';
      out += text;
      out += "</";
      out += n.name();
      out += '>';
    }
    // Climb until a next sibling exists, closing the elements left behind.
    while (n != root && !NextElement(n)) {
      n = n.parent();
      out += "\r\n</";
      out += n.name();
      out += '>';
    }
    if (n == root) break;
    n = NextElement(n);
    out += "\r\n";
  }
}

// True when every text and attribute value holds well-formed UTF-8: a
// character reference can name a code point that has none (a surrogate, or
// one past U+10FFFF), which makes the document not well-formed.
bool ValuesAreUtf8(const pugi::xml_document& doc) {
  pugi::xml_node n = doc.first_child();
  while (n) {
    if (!IsValidUtf8(n.value())) return false;
    for (pugi::xml_attribute a : n.attributes())
      if (!IsValidUtf8(a.value())) return false;
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) n = n.parent();
    if (n) n = n.next_sibling();
  }
  return true;
}

}  // namespace

std::string EscapeXmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      default:
        // Other control characters cannot stand in an XML 1.0 document.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') break;
        out += c;
    }
  }
  return out;
}

ProjectDocument ProjectDocument::NewFile() {
  ProjectDocument d;
  pugi::xml_node info = d.m_impl->doc.append_child("Project").append_child("ProjInfo");
  for (const char* key : {"EnterFile", "Language", "Version", "ExeIco", "Platform"}) info.append_child(key);
  return d;
}

bool ProjectDocument::Parse(std::string_view bytes) {
  m_impl->doc.reset();
  m_impl->bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
  if (m_impl->bom) bytes.remove_prefix(3);
  // Not UTF-8, or a NUL anywhere: not a well-formed document.
  if (bytes.find('\0') != std::string_view::npos || !IsValidUtf8(bytes)) return false;
  pugi::xml_parse_result r =
      m_impl->doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_fragment,
                              pugi::encoding_utf8);
  // Read as a fragment, so that the top level shows what stands there: a
  // document has exactly one element and no text outside it.
  int elements = 0;
  bool text = false;
  for (pugi::xml_node n : m_impl->doc.children()) {
    if (n.type() == pugi::node_element) ++elements;
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text = true;
  }
  if (!r || elements != 1 || text || !ValuesAreUtf8(m_impl->doc)) {
    m_impl->doc.reset();
    return false;
  }
  return true;
}

wxString ProjectDocument::Read(const wxString& section, const wxString& key) const {
  pugi::xml_node s = m_impl->doc.document_element().child(qk::ToUtf8(section).c_str());
  if (!s) return wxString();
  pugi::xml_node k = s.child(qk::ToUtf8(key).c_str());
  return k ? qk::FromUtf8(k.text().get()) : wxString();
}

void ProjectDocument::Write(const wxString& section, const wxString& key, const wxString& value) {
  pugi::xml_node root = m_impl->doc.document_element();
  if (!root) root = m_impl->doc.append_child("Project");
  const std::string sectionName = qk::ToUtf8(section), keyName = qk::ToUtf8(key);
  pugi::xml_node s = root.child(sectionName.c_str());
  if (!s) s = root.append_child(sectionName.c_str());
  pugi::xml_node k = s.child(keyName.c_str());
  if (!k) k = s.append_child(keyName.c_str());
  for (pugi::xml_node c = k.first_child(); c;) {
    pugi::xml_node next = c.next_sibling();
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) k.remove_child(c);
    c = next;
  }
  if (!value.empty()) k.append_child(pugi::node_pcdata).set_value(qk::ToUtf8(value).c_str());
}

std::string ProjectDocument::Serialize() const {
  std::string out = m_impl->bom ? "\xEF\xBB\xBF" : "";
  out += kProjectFileDeclaration;
  out += "\r\n";
  if (pugi::xml_node root = m_impl->doc.document_element()) AppendElementTree(out, root);
  return out;
}
