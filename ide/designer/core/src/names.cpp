#include "designcore/names.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "designcore/surface.h"
#include "formtext/line_reader.h"
#include "formtext/window_table.h"

namespace {

class LiveSurfaces : public IOpenDesigns {
 public:
  std::vector<const DesignModel*> Designs() const override {
    std::vector<const DesignModel*> out;
    for (const DesignSurface* s : LiveDesignSurfaces()) out.push_back(&s->Model());
    return out;
  }
};
LiveSurfaces g_liveSurfaces;
IOpenDesigns* g_designs = nullptr;

constexpr std::array<std::u16string_view, kCtrlKindCount> kEnglish = {
    u"static", u"button",   u"edit",  u"radio",  u"check", u"combobox", u"group",  u"list",     u"progress",
    u"date",   u"picture",  u"slider", u"path",  u"tab",   u"timer",    u"hotkey", u"explorer", u"gridctrl"};
constexpr std::array<std::u16string_view, kCtrlKindCount> kChinese = {
    u"标签",   u"按钮",   u"编辑框", u"单选框", u"复选框", u"下拉框", u"分组框", u"列表框", u"进度条",
    u"日期框", u"图片框", u"滑块",   u"浏览框", u"选项卡", u"定时器", u"热键",   u"浏览器", u"表格"};

bool UsedInDesign(const DesignModel& model, std::u16string_view name) {
  for (const ControlNode& node : model.nodes) {
    if (node.name == name) return true;
    if (const CQKTab* tab = node.As<CQKTab>())
      for (const Page& page : tab->pages)
        for (const ControlNode& c : page.nodes)
          if (c.name == name) return true;
  }
  return false;
}

std::u16string NumberedName(std::u16string_view prefix, int n) {
  size_t count = 1;
  for (int rest = n / 10; rest > 0; rest /= 10) ++count;
  // Written straight into the name's own characters.
  std::u16string name(prefix.size() + count, u'0');
  std::copy(prefix.begin(), prefix.end(), name.begin());
  for (size_t i = name.size(); count-- > 0; n /= 10) name[--i] = char16_t(u'0' + n % 10);
  return name;
}

// Each control name of a stored window text, until `f` answers true;
// answers whether it did.
template <typename F>
bool AnyStoredName(const std::u16string& text, F f) {
  LINE_READER reader = InitLineReader(text);
  std::u16string line;
  while (ReadNextLine(reader, line)) {
    const std::u16string keyword = TakeWord(line);
    if (keyword == u"窗口" || keyword == u"选项卡页面") continue;
    if (f(TakeWord(line))) return true;
  }
  return false;
}

bool UsedInStoredText(const std::u16string& text, std::u16string_view name) {
  return AnyStoredName(text, [name](const std::u16string& n) { return n == name; });
}

bool Used(std::u16string_view name, const std::u16string_view* skipWindow) {
  for (const DesignModel* model : GetOpenDesigns().Designs())
    if (model && UsedInDesign(*model, name)) return true;
  const WINDOW_TABLE& table = GetWindowTable();
  for (uint32_t i = 0; i < table.count && i < kMaxWindows; ++i) {
    const WINDOW_ENTRY& entry = table.entries[i];
    if (skipWindow && std::u16string_view(entry.name) == *skipWindow) continue;
    if (UsedInStoredText(entry.formText, name)) return true;
  }
  return false;
}

}  // namespace

IOpenDesigns* SetOpenDesigns(IOpenDesigns* designs) {
  IOpenDesigns* old = g_designs;
  g_designs = designs;
  return old;
}
IOpenDesigns& GetOpenDesigns() { return g_designs ? *g_designs : g_liveSurfaces; }

std::u16string_view DefaultNamePrefix(int kind, int language) {
  if (kind < 0 || kind >= kCtrlKindCount) return {};
  return language == 1 ? kEnglish[size_t(kind)] : kChinese[size_t(kind)];
}

std::u16string DefaultControlName(int kind) {
  const std::u16string_view prefix = DefaultNamePrefix(kind, GetFormContext().Language());
  if (prefix.empty()) return {};
  for (int n = 0; n < kMaxDefaultNameNumber; ++n) {
    const std::u16string name = NumberedName(prefix, n);
    if (!IsControlNameUsed(name)) return name;
  }
  return {};
}

DesignNamer::DesignNamer() : language_(GetFormContext().Language()) {
  for (int k = 0; k < kCtrlKindCount; ++k) prefixes_[size_t(k)] = DefaultNamePrefix(k, language_);
}

bool DesignNamer::Parse(std::u16string_view name, int& kind, int& number) const {
  // No prefix ends in a digit: the prefix is what precedes the trailing digits.
  size_t digits = 0;
  while (digits < name.size() && digits <= 4 && name[name.size() - 1 - digits] >= u'0' &&
         name[name.size() - 1 - digits] <= u'9')
    ++digits;
  if (digits == 0 || digits > 4 || digits == name.size()) return false;
  const size_t head = name.size() - digits;
  if (digits > 1 && name[head] == u'0') return false;
  int n = 0;
  for (size_t i = head; i < name.size(); ++i) n = n * 10 + (name[i] - u'0');
  if (n >= kMaxDefaultNameNumber) return false;
  const std::u16string_view prefix = name.substr(0, head);
  for (int k = 0; k < kCtrlKindCount; ++k)
    if (prefixes_[size_t(k)].size() == head && prefixes_[size_t(k)][0] == prefix[0] && prefixes_[size_t(k)] == prefix) {
      kind = k;
      number = n;
      return true;
    }
  return false;
}

void DesignNamer::CollectUsed() {
  collected_ = true;
  const auto mark = [&](std::u16string_view name) {
    int kind = 0, n = 0;
    if (Parse(name, kind, n)) NumbersOf(kind).used[size_t(n)] = true;
    return false;
  };
  const auto add = [&](const ControlList& nodes, auto& self) -> void {
    for (const ControlNode& node : nodes) {
      mark(node.name);
      if (const CQKTab* tab = node.As<CQKTab>())
        for (const Page& page : tab->pages) self(page.nodes, self);
    }
  };
  for (const DesignModel* model : GetOpenDesigns().Designs())
    if (model) add(model->nodes, add);
  const WINDOW_TABLE& table = GetWindowTable();
  for (uint32_t i = 0; i < table.count && i < kMaxWindows; ++i) AnyStoredName(table.entries[i].formText, mark);
}

bool DesignNamer::Claim(const std::u16string& name) {
  int kind = 0, n = 0;
  if (!Parse(name, kind, n)) return given_.insert(name).second;
  auto given = NumbersOf(kind).given[size_t(n)];
  if (given) return false;
  given = true;
  return true;
}

std::u16string DesignNamer::DefaultControlName(CTRL_KIND kind) {
  if (kind < 0 || kind >= kCtrlKindCount) return {};
  const std::u16string_view prefix = prefixes_[size_t(kind)];
  if (!collected_) CollectUsed();
  Numbers& numbers = NumbersOf(kind);
  for (int& n = numbers.next; n < kMaxDefaultNameNumber; ++n) {
    if (numbers.used[size_t(n)] || numbers.given[size_t(n)]) continue;
    numbers.given[size_t(n)] = true;
    return NumberedName(prefix, n);
  }
  return {};
}

bool IsControlNameUsed(std::u16string_view name) { return Used(name, nullptr); }

bool IsControlNameTaken(std::u16string_view name, std::u16string_view ownWindow) { return Used(name, &ownWindow); }

std::vector<std::pair<size_t, size_t>> PageNamesTaken(const std::vector<Page>& pages, const std::vector<size_t>* only,
                                                      std::u16string_view ownWindow) {
  std::vector<std::pair<size_t, size_t>> taken;
  const auto check = [&](size_t i) {
    for (size_t k = 0; k < pages[i].nodes.size(); ++k)
      if (IsControlNameTaken(pages[i].nodes[k].name, ownWindow)) taken.emplace_back(i, k);
  };
  if (only)
    for (size_t i : *only) check(i);
  else
    for (size_t i = 0; i < pages.size(); ++i) check(i);
  return taken;
}

void RenamePageControls(std::vector<Page>& pages, const std::vector<std::pair<size_t, size_t>>& which) {
  for (auto [i, k] : which) pages[i].nodes[k].name.clear();
  for (auto [i, k] : which) {
    ControlNode& c = pages[i].nodes[k];
    c.name = DefaultControlName(c.Kind());
    if (CQKButton* b = c.As<CQKButton>()) b->name = c.name;
  }
}

std::u16string NameUsedMessage(std::u16string_view name) {
  return u"' " + std::u16string(name) + u" ' 此名称已被使用，请重新命名！";
}
