// The script LXPryx runs in the pages of its browser window. It reads the
// live DOM: the element under a point through same-origin frames, and a
// snapshot of the documents with the fields the count compares.
#include <string>

#include "capture/webmatch.h"

namespace lx {
namespace {

const char* const kScript = R"JS((function () {
  if (window.__lxpryx) return true;
  var MAX_TEXT = 4096;
  function str(v) { return v == null ? '' : String(v); }
  function cut(s) { s = str(s); return s.length > MAX_TEXT ? s.substring(0, MAX_TEXT) : s; }
  function docOf(e) { try { return e.contentDocument || null; } catch (x) { return null; } }
  function isFrame(e) { var t = e.tagName; return t === 'IFRAME' || t === 'FRAME'; }
  function embeds(doc) { return doc.querySelectorAll('iframe,frame,object,embed'); }
  function isHtml(doc) {
    var t = doc.contentType;
    return !!doc.body && (t === 'text/html' || t === 'application/xhtml+xml');
  }
  function value(e) {
    var t = e.tagName;
    if (t === 'INPUT' || t === 'TEXTAREA' || t === 'SELECT' || t === 'BUTTON') return str(e.value);
    return str(e.getAttribute('value'));
  }
  function cls(e) { return typeof e.className === 'string' ? e.className : str(e.getAttribute('class')); }
  function text(e) { return typeof e.innerText === 'string' ? e.innerText : ''; }
  function fields(e, m) {
    return [m[0] ? str(e.tagName) : '', m[1] ? str(e.id) : '', m[2] ? str(e.getAttribute('name')) : '',
            m[3] ? str(e.getAttribute('type')) : '', m[4] ? value(e) : '', m[5] ? cls(e) : '',
            m[6] ? cut(text(e)) : ''];
  }
  // The offset of a frame's document: offset plus client (border) minus
  // scroll along the offset-parent chain.
  function frameOffset(e) {
    var x = 0, y = 0;
    for (var p = e; p; p = p.offsetParent) {
      x += p.offsetLeft + p.clientLeft - p.scrollLeft;
      y += p.offsetTop + p.clientTop - p.scrollTop;
    }
    return [x, y];
  }
  // The number of the frame whose document is `target`: embedded objects
  // of all kinds numbered from 0, depth first, in pre-order.
  function frameNumber(top, target) {
    if (target === top) return -1;
    var n = -1, found = -1;
    (function walk(doc) {
      var list = embeds(doc);
      for (var i = 0; i < list.length; i++) {
        n++;
        var d = docOf(list[i]);
        if (!d) continue;
        if (d === target) { found = n; return true; }
        if (walk(d)) return true;
      }
      return false;
    })(top);
    return found;
  }
  var ALL = [1, 1, 1, 1, 1, 1, 1];
  function at(x, y) {
    var doc = document;
    if (!isHtml(doc)) return JSON.stringify({s: 'nothtml'});
    var title = str(doc.title);
    var el = doc.elementFromPoint(x, y);
    while (el) {
      var inner = isFrame(el) || el.tagName === 'OBJECT' ? docOf(el) : null;
      if (!inner || !inner.body) break;
      var o = frameOffset(el);
      x -= o[0]; y -= o[1];
      doc = inner;
      el = doc.elementFromPoint(x, y);
    }
    if (!el) return JSON.stringify({s: 'none', title: title});
    try {
      var px = 0, py = 0;
      for (var p = el; p; p = p.offsetParent) { px += p.offsetLeft; py += p.offsetTop; }
      var index = Array.prototype.indexOf.call(doc.getElementsByTagName(el.tagName), el);
      return JSON.stringify({s: 'ok', title: title, el: fields(el, ALL), x: px | 0, y: py | 0, index: index,
                             frame: frameNumber(document, doc)});
    } catch (x) {
      return JSON.stringify({s: 'failed', title: title});
    }
  }
  function snap(doc, m) {
    var all = doc.getElementsByTagName('*'), el = new Array(all.length);
    for (var i = 0; i < all.length; i++) el[i] = fields(all[i], m);
    var list = embeds(doc), emb = [];
    for (var j = 0; j < list.length; j++) {
      var e = list[j], d = docOf(e);
      if (d) emb.push({b: 1, doc: snap(d, m)});
      else emb.push({b: isFrame(e) ? 1 : 0, doc: null});
    }
    return {el: el, emb: emb};
  }
  window.__lxpryx = {
    at: at,
    snapshot: function (mask) {
      var m = [];
      for (var i = 0; i < 7; i++) m.push(mask.charAt(i) === '1');
      return JSON.stringify(snap(document, m));
    }
  };
  return true;
})())JS";

}  // namespace

const char* WebPageScript() { return kScript; }

std::string WebPointCall(int x, int y) {
  return "window.__lxpryx ? window.__lxpryx.at(" + std::to_string(x) + "," + std::to_string(y) + ") : ''";
}

std::string WebSnapshotCall(const wxString& feature) {
  const FeatureQuery q = ParseFeatureString(feature);
  // Element field order: tag, id, name, type, value, class, text.
  const int keys[7] = {kKeyTag, kKeyId, kKeyName, kKeyType, kKeyValue, kKeyClass, kKeyTxt};
  std::string mask;
  for (int k : keys) mask += q.values[static_cast<size_t>(k)] ? '1' : '0';
  return "window.__lxpryx ? window.__lxpryx.snapshot('" + mask + "') : ''";
}

}  // namespace lx
