// The locked list comes from the project file, so its parser takes any text.
// The first six bytes name the controls of a small design (two on the
// surface, a tab control, two on its page and a second page's one, each
// from a pool of names that differ in case, blanks and script); the rest is
// the list as UTF-16. Afterwards exactly the controls named by a term that
// ends with "|" are locked, a page's control not when its tab control bears
// the same name, and the count answered is the number locked.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "designcore/locked.h"

namespace {

const std::u16string kNames[] = {u"a", u"A", u"b", u"ab", u"按钮0", u"t", u"a ", u""};

std::u16string NameAt(const uint8_t* data, size_t size, size_t i) {
  return kNames[(i < size ? data[i] : i) % std::size(kNames)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignModel model;
  model.nodes.push_back(MakeNode(CTRL_STATIC, {0, 0, 10, 10}, NameAt(data, size, 0)));
  model.nodes.push_back(MakeNode(CTRL_BUTTON, {0, 20, 10, 30}, NameAt(data, size, 1)));
  ControlNode tab = MakeNode(CTRL_TAB, {0, 40, 100, 140}, NameAt(data, size, 2));
  auto& record = std::get<CQKTab>(tab.record);
  record.AddPage(u"p0").nodes.push_back(MakeNode(CTRL_CHECK, {0, 0, 10, 10}, NameAt(data, size, 3)));
  record.pages[0].nodes.push_back(MakeNode(CTRL_EDIT, {0, 20, 10, 30}, NameAt(data, size, 4)));
  record.AddPage(u"p1").nodes.push_back(MakeNode(CTRL_RADIO, {0, 0, 10, 10}, NameAt(data, size, 5)));
  model.nodes.push_back(std::move(tab));

  const size_t skip = size < 6 ? size : 6;
  std::u16string list;
  for (size_t i = skip; i + 1 < size; i += 2) list.push_back(char16_t(data[i] | (data[i + 1] << 8)));
  std::set<std::u16string> terms;
  for (size_t start = 0, bar; (bar = list.find(u'|', start)) != std::u16string::npos; start = bar + 1)
    terms.insert(list.substr(start, bar - start));

  const int count = ApplyLockedList(model, list);
  int locked = 0;
  const auto check = [&](const ControlNode& node, bool expected) {
    if (node.locked != expected) __builtin_trap();
    locked += node.locked ? 1 : 0;
  };
  for (const ControlNode& node : model.nodes) {
    check(node, terms.count(node.name) > 0);
    if (const auto* t = std::get_if<CQKTab>(&node.record))
      for (const Page& page : t->pages)
        for (const ControlNode& child : page.nodes) check(child, terms.count(child.name) > 0 && child.name != node.name);
  }
  if (count != locked) __builtin_trap();
  return 0;
}
