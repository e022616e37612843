// The installed form context, the fixed colour and metric tables and the
// lookup of pictures in the project's resource folder.
#include "formmodel/context.h"

#include <algorithm>
#include <system_error>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

class FixedColours : public ISystemColours {
 public:
  COLORREF Colour(SysColour which) const override {
    switch (which) {
      case SysColour::ButtonFace: return 0x00F0F0F0;
      case SysColour::ButtonShadow: return 0x00A0A0A0;
      case SysColour::Window: return 0x00FFFFFF;
      case SysColour::WindowText: return 0x00000000;
    }
    return 0;
  }
};

class FixedMetricTable : public IMetrics {
 public:
  int Metric(SysMetric which) const override {
    switch (which) {
      case SysMetric::Frame: return 4;
      case SysMetric::Caption: return 23;
      case SysMetric::ComboHeight: return 20;
      case SysMetric::TabHeader: return 21;
      case SysMetric::TabInset: return 4;
    }
    return 0;
  }
};

FormContext* g_context = nullptr;

std::u32string Folded(std::u16string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    out += FoldCaseSimple(c);
  }
  return out;
}

fs::path PathOf(std::u16string_view text) {
  return fs::u8path(WideToUtf8(text));
}

std::u16string NameOf(const fs::path& path) {
  return Utf8ToWide(path.filename().u8string());
}

}  // namespace

int IMetrics::TextWidth(std::u16string_view text, const LOGFONTW& font) const {
  // A font description read from a file may carry any height.
  const long long height = std::min<long long>(font.lfHeight < 0 ? -(long long)font.lfHeight : font.lfHeight, 1000);
  long long width = 0;
  for (char16_t c : text) {
    if (c >= 0xDC00 && c < 0xE000) continue;  // the second half of a pair
    width += c >= 0x2E80 ? height : (height + 1) / 2;
  }
  return int(std::min<long long>(width, 1 << 30));
}

const ISystemColours& FixedSystemColours() {
  static const FixedColours colours;
  return colours;
}

const IMetrics& FixedMetrics() {
  static const FixedMetricTable metrics;
  return metrics;
}

FormContext& GetFormContext() {
  static FormContext fallback;
  return g_context ? *g_context : fallback;
}

void SetFormContext(FormContext* context) { g_context = context; }

COLORREF GetSysColour(SysColour which) { return GetFormContext().Colours().Colour(which); }
int GetSysMetric(SysMetric which) { return GetFormContext().Metrics().Metric(which); }

std::optional<fs::path> FindResourceFile(std::u16string_view name) {
  if (name.empty() || name.find(u'/') != name.npos || name.find(u'\\') != name.npos ||
      name.find(u"..") != name.npos || name.find(u'\0') != name.npos)
    return std::nullopt;
  const std::u16string source = GetFormContext().SourceFolder();
  if (source.empty()) return std::nullopt;
  const fs::path folder = PathOf(source) / PathOf(u"资源");
  std::error_code ec;
  const fs::path exact = folder / PathOf(name);
  if (fs::is_regular_file(exact, ec)) return exact;
  // A case-insensitive match; of several (a case-sensitive file system may
  // hold them) the first in name order, so the answer does not depend on the
  // order the directory lists them in.
  const std::u32string wanted = Folded(name);
  std::optional<fs::path> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (Folded(NameOf(it->path())) != wanted) continue;
    if (!best || it->path().filename() < best->filename()) best = it->path();
  }
  return best;
}

std::optional<ImageSize> ProbeResourceImage(std::u16string_view name) {
  IImageProbe* probe = GetFormContext().ImageProbe();
  if (!probe) return std::nullopt;
  std::optional<fs::path> file = FindResourceFile(name);
  if (!file) return std::nullopt;
  return probe->Probe(*file);
}
