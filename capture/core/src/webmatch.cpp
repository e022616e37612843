#include "capture/webmatch.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdlib>

namespace lx {
namespace {

const char* const kKeyTexts[kKeyCount] = {"tag:", "id:", "name:", "type:", "value:", "index:", "class:", "txt:", "frame:"};

wxString Cut(const rapidjson::Value& v) {
  if (!v.IsString() || v.GetStringLength() == 0) return wxString();
  wxString s = wxString::FromUTF8(v.GetString(), v.GetStringLength());
  if (s.length() > kWebTextMax) s.Truncate(kWebTextMax);
  return s;
}

class ModelReader {
 public:
  // Reads `doc` into `out`; false when it is no document object.
  bool Read(const rapidjson::Value& doc, WebDocument& out, int depth) {
    if (!doc.IsObject()) return false;
    const auto el = doc.FindMember("el");
    if (el != doc.MemberEnd() && el->value.IsArray()) {
      for (const rapidjson::Value& e : el->value.GetArray()) {
        if (m_elements >= kWebModelMaxElements) break;
        if (!e.IsArray()) continue;
        ++m_elements;
        WebElement w;
        wxString* fields[] = {&w.tag, &w.id, &w.name, &w.type, &w.value, &w.className, &w.text};
        const rapidjson::SizeType n = std::min<rapidjson::SizeType>(e.Size(), 7);
        for (rapidjson::SizeType i = 0; i < n; ++i) *fields[i] = Cut(e[i]);
        out.elements.push_back(std::move(w));
      }
    }
    const auto emb = doc.FindMember("emb");
    if (emb != doc.MemberEnd() && emb->value.IsArray()) {
      for (const rapidjson::Value& e : emb->value.GetArray()) {
        if (!e.IsObject()) continue;
        WebEmbed embed;
        const auto b = e.FindMember("b");
        embed.browser = b != e.MemberEnd() && ((b->value.IsInt() && b->value.GetInt() != 0) || b->value.IsTrue());
        const auto d = e.FindMember("doc");
        if (embed.browser && d != e.MemberEnd() && d->value.IsObject() && depth < kWebModelMaxDepth) {
          auto inner = std::make_unique<WebDocument>();
          if (Read(d->value, *inner, depth + 1)) embed.document = std::move(inner);
        }
        out.embeds.push_back(std::move(embed));
      }
    }
    return true;
  }

 private:
  size_t m_elements = 0;
};

int IntMember(const rapidjson::Value& v, const char* name, int fallback) {
  const auto m = v.FindMember(name);
  if (m == v.MemberEnd() || !m->value.IsInt()) return fallback;
  return m->value.GetInt();
}

bool ParseJson(const std::string& json, rapidjson::Document& doc) {
  if (json.size() > kWebModelMaxBytes) return false;
  // Iterative: the nesting of the text cannot exhaust the stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  return !doc.HasParseError() && doc.IsObject();
}

// The decimal value of a text as the C library reads it (0 for none).
long DecimalOf(const wxString& text) {
  const std::string s(text.utf8_str());
  return std::strtol(s.c_str(), nullptr, 10);
}

// An element's text against a feature value: both trimmed, case-blind; an
// empty element text never matches.
bool Same(const wxString& elementText, const wxString& value) {
  const wxString t = elementText.Strip(wxString::both);
  if (t.empty()) return false;
  return t.CmpNoCase(value) == 0;
}

// Frame browser by number: each embedded object takes the next number;
// browsers are searched inside right after they are numbered.
const WebDocument* SearchFrames(const WebDocument& doc, long n, long& counter, bool& found) {
  for (const WebEmbed& e : doc.embeds) {
    ++counter;
    if (!e.browser) continue;
    if (counter == n) {
      found = true;
      return e.document.get();
    }
    if (e.document) {
      const WebDocument* inner = SearchFrames(*e.document, n, counter, found);
      if (found) return inner;
    }
  }
  return nullptr;
}

}  // namespace

const char* WebKeyText(int key) { return key >= 0 && key < kKeyCount ? kKeyTexts[key] : ""; }

std::optional<WebDocument> ReadWebModel(const std::string& json) {
  rapidjson::Document doc;
  if (!ParseJson(json, doc)) return std::nullopt;
  WebDocument out;
  ModelReader reader;
  if (!reader.Read(doc, out, 0)) return std::nullopt;
  return out;
}

FeatureQuery ParseFeatureString(const wxString& feature) {
  FeatureQuery q;
  for (int k = 0; k < kKeyCount; ++k) {
    const wxString key = kKeyTexts[k];
    const size_t at = feature.find(key);
    if (at == wxString::npos) continue;
    const size_t start = at + key.length();
    const size_t amp = feature.find('&', start);
    wxString value = feature.substr(start, amp == wxString::npos ? wxString::npos : amp - start);
    q.values[static_cast<size_t>(k)] = value.Strip(wxString::both);
    q.any = true;
    if (k != kKeyFrame) ++q.keyCount;
  }
  if (q.values[kKeyIndex]) q.indexNumber = DecimalOf(*q.values[kKeyIndex]);
  if (q.values[kKeyFrame]) q.frameNumber = DecimalOf(*q.values[kKeyFrame]);
  return q;
}

const WebDocument* FrameDocumentByNumber(const WebDocument& top, long n) {
  long counter = -1;
  bool found = false;
  const WebDocument* doc = SearchFrames(top, n, counter, found);
  return found ? doc : &top;
}

int CountMatches(const WebDocument& top, const wxString& feature) {
  const FeatureQuery q = ParseFeatureString(feature);
  if (!q.any) return 0;
  const WebDocument* doc = q.values[kKeyFrame] ? FrameDocumentByNumber(top, q.frameNumber) : &top;
  if (!doc) return 0;
  const auto& v = q.values;
  // The tests in the order the count makes them, each with the field it reads.
  struct Test {
    int key;
    wxString WebElement::*field;
  };
  static const Test kTests[] = {{kKeyId, &WebElement::id},       {kKeyName, &WebElement::name},
                                {kKeyClass, &WebElement::className}, {kKeyType, &WebElement::type},
                                {kKeyValue, &WebElement::value}, {kKeyTxt, &WebElement::text}};
  const bool hasIndex = v[kKeyIndex].has_value();
  long ordinal = -1;
  int count = 0;
  for (const WebElement& e : doc->elements) {
    int m = 0;
    bool failed = false;
    if (v[kKeyTag]) {
      if (!Same(e.tag, *v[kKeyTag])) continue;
      ++ordinal;
      m = 1;
    }
    for (const Test& t : kTests) {
      if (!v[static_cast<size_t>(t.key)]) continue;
      if (!Same(e.*t.field, *v[static_cast<size_t>(t.key)])) {
        failed = true;
        break;
      }
      ++m;
    }
    if (failed) continue;
    if (m + (hasIndex ? 1 : 0) != q.keyCount) continue;
    if (hasIndex && ordinal != q.indexNumber) continue;
    ++count;
  }
  return count;
}

wxString BuildFeatureString(const std::array<wxString, kKeyCount>& fields, const std::array<bool, kKeyCount>& ticked) {
  wxString out;
  for (int k = 0; k < kKeyCount; ++k) {
    if (!ticked[static_cast<size_t>(k)]) continue;
    if (!out.empty()) out += '&';
    out += kKeyTexts[k];
    out += fields[static_cast<size_t>(k)];
  }
  return out;
}

bool FeatureValuesAmbiguous(const std::array<wxString, kKeyCount>& fields, const std::array<bool, kKeyCount>& ticked) {
  for (int k = 0; k < kKeyCount; ++k) {
    if (!ticked[static_cast<size_t>(k)]) continue;
    const wxString& f = fields[static_cast<size_t>(k)];
    if (f.find('&') != wxString::npos) return true;
    for (const char* key : kKeyTexts)
      if (f.find(key) != wxString::npos) return true;
  }
  return false;
}

WebPointRead ReadWebPoint(const std::string& json) {
  WebPointRead r;
  rapidjson::Document doc;
  if (!ParseJson(json, doc)) return r;
  const auto s = doc.FindMember("s");
  if (s == doc.MemberEnd() || !s->value.IsString()) return r;
  const std::string state = s->value.GetString();
  const auto title = doc.FindMember("title");
  if (title != doc.MemberEnd()) r.title = Cut(title->value);
  if (state == "nothtml") r.state = WebPointState::NotHtml;
  else if (state == "none") r.state = WebPointState::NoElement;
  else if (state == "failed") r.state = WebPointState::ElementFailed;
  else if (state == "ok") r.state = WebPointState::Element;
  if (r.state != WebPointState::Element) return r;
  const auto el = doc.FindMember("el");
  if (el == doc.MemberEnd() || !el->value.IsArray()) {
    r.state = WebPointState::ElementFailed;
    return r;
  }
  wxString* fields[] = {&r.element.tag,  &r.element.id,        &r.element.name, &r.element.type,
                        &r.element.value, &r.element.className, &r.element.text};
  const auto& a = el->value;
  for (rapidjson::SizeType i = 0; i < std::min<rapidjson::SizeType>(a.Size(), 7); ++i) *fields[i] = Cut(a[i]);
  r.x = IntMember(doc, "x", 0);
  r.y = IntMember(doc, "y", 0);
  r.index = IntMember(doc, "index", -1);
  r.frame = IntMember(doc, "frame", -1);
  return r;
}

}  // namespace lx
