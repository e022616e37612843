// The web-element page's engine without a window: the model of a page's
// documents that LXPryx's in-page script writes as JSON, the element the
// script reads under a point, the feature string built from the ticked
// fields, and the count of the elements a feature string matches.
//
// Feature string: key:value pairs joined by "&" (tag, id, name, type, value,
// index, class, txt, frame), written as they are, without escaping, since a
// script's run time reads the same strings.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lx {

// Limits of the model reader: the JSON text, the elements of all documents,
// the characters of one text, the nesting of frame documents.
constexpr size_t kWebModelMaxBytes = 16u << 20;
constexpr size_t kWebModelMaxElements = 100000;
constexpr size_t kWebTextMax = 4096;
constexpr int kWebModelMaxDepth = 32;

// The compared fields of one element.
struct WebElement {
  wxString tag, id, name, type, value, className, text;
};

struct WebDocument;

// An embedded object of a document (iframe, frame, object, embed). A frame
// is a browser; its document is null when it cannot be read (another
// origin). An object is a browser only when it shows a document.
struct WebEmbed {
  bool browser = false;
  std::unique_ptr<WebDocument> document;
};

// A document: its elements in document order and its embedded objects.
struct WebDocument {
  std::vector<WebElement> elements;
  std::vector<WebEmbed> embeds;
};

// The JSON snapshot as the in-page script writes it:
//   {"el": [[tag, id, name, type, value, class, text], ...],
//    "emb": [{"b": 1, "doc": {...}}, {"b": 1, "doc": null}, {"b": 0}, ...]}
// Nothing for a text that is no such object or longer than the limit;
// elements past the limit are dropped, texts cut, documents nested deeper
// than the limit read as not readable.
std::optional<WebDocument> ReadWebModel(const std::string& json);

// The keys in the order the page writes them.
enum WebKey : int { kKeyTag, kKeyId, kKeyName, kKeyType, kKeyValue, kKeyIndex, kKeyClass, kKeyTxt, kKeyFrame, kKeyCount };
const char* WebKeyText(int key);  // "tag:", "id:", ...

// A feature string read as the count reads it: each key where its text
// first occurs anywhere, its value up to the next "&", trimmed.
struct FeatureQuery {
  std::array<std::optional<wxString>, kKeyCount> values;
  int keyCount = 0;     // keys present other than frame
  long indexNumber = 0;
  long frameNumber = 0;
  bool any = false;     // any of the nine keys present
};
FeatureQuery ParseFeatureString(const wxString& feature);

// The frame's document numbered `n` (embedded objects numbered from 0 in
// depth-first pre-order); the top document when no browser has that
// number. Null when the numbered frame cannot be read.
const WebDocument* FrameDocumentByNumber(const WebDocument& top, long n);

// The number of elements of the page that match the feature string.
int CountMatches(const WebDocument& top, const wxString& feature);

// The feature string from the nine fields, keeping the ticked ones in key order.
wxString BuildFeatureString(const std::array<wxString, kKeyCount>& fields, const std::array<bool, kKeyCount>& ticked);
// True when a ticked value holds "&" or a key's text, so that the count
// reads the string otherwise than it was meant.
bool FeatureValuesAmbiguous(const std::array<wxString, kKeyCount>& fields, const std::array<bool, kKeyCount>& ticked);

// What the in-page script answers for "element at (x, y)".
enum class WebPointState { NoScript, NotHtml, NoElement, ElementFailed, Element };
struct WebPointRead {
  WebPointState state = WebPointState::NoScript;
  wxString title;
  WebElement element;
  int x = 0, y = 0;  // the offset-chain position
  int index = -1;
  int frame = -1;    // -1: the top page
};
// The script's JSON answer read; a text that is no answer gives NoScript.
WebPointRead ReadWebPoint(const std::string& json);

// The script LXPryx runs in each loaded page: it defines window.__lxpryx
// with at(x, y) and snapshot(), each returning its JSON text.
const char* WebPageScript();
// The expressions run for a read at (x, y) and for the snapshot a count of
// `feature` needs (only the fields its keys compare are written); each
// gives the JSON text, or "" when the page script is not there yet.
std::string WebPointCall(int x, int y);
std::string WebSnapshotCall(const wxString& feature);

}  // namespace lx
