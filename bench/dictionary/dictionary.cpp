// The dictionary core against baselines in the same run:
//   binarising 2304 x 1728 with ten colour pairs / with one pair (goal <= 10),
//   with one pair / a plain pixel copy (goal <= 3);
//   cutting a 1920 x 200 strip of 300 glyphs / cropping it once (goal <= 4);
//   loading a dictionary of 100,000 entries / reading its bytes (goal <= 5),
//   each into a new buffer, freed after the time is taken;
//   naming one glyph in that dictionary and writing the file / writing the
//   file alone (goal <= 1.5).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "dictcore/dictionary.h"
#include "dictcore/matrix.h"
#include "dictcore/pagelogic.h"
#include "median_time.h"
#include "platform/fileio.h"

namespace {

using qk::image::RgbPicture;

volatile size_t g_sink = 0;

// A plain copy of the picture's pixels into a new picture.
RgbPicture CopyPixels(const RgbPicture& p) {
  RgbPicture out;
  out.width = p.width;
  out.height = p.height;
  out.rgb.resize(p.rgb.size());
  for (size_t i = 0; i < p.rgb.size(); ++i) out.rgb[i] = p.rgb[i];
  return out;
}

// A strip of `count` glyphs of 5 x 9 random pixels whose left column and top
// row are white, so every glyph comes out whole: without the top row a
// glyph with a blank column inside would be cut at that column.
RgbPicture Strip(int width, int height, int count) {
  RgbPicture p = RgbPicture::Filled(width, height, 0);
  std::mt19937 rng(1);
  const int perRow = 60, pitch = width / perRow, rows = count / perRow, rowPitch = height / rows;
  for (int g = 0; g < count; ++g) {
    const int x0 = (g % perRow) * pitch + 2, y0 = (g / perRow) * rowPitch + 2;
    for (int y = 0; y < 9; ++y) {
      p.SetPixel(x0, y0 + y, 0xFFFFFF);
      for (int x = 1; x < 5; ++x)
        if (y == 0 || rng() % 2) p.SetPixel(x0 + x, y0 + y, 0xFFFFFF);
    }
  }
  return p;
}

struct Load {
  double readMs = 0, loadMs = 0;
  size_t entries = 0;
};

// The median of 15 runs of `make`, each result freed after its time is taken.
template <typename Make>
double MedianMakeMs(Make&& make) {
  std::vector<double> t;
  for (int i = 0; i < 15; ++i) {
    const auto a = std::chrono::steady_clock::now();
    auto made = make();
    t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    g_sink += made.size();
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// Reading the file's bytes into a new buffer against loading it into a new
// dictionary.
Load TimeLoad(const std::string& path) {
  Load l;
  l.readMs = MedianMakeMs([&] {
    std::string bytes;
    qk::ReadWholeFile(path, bytes);
    return bytes;
  });
  l.loadMs = MedianMakeMs([&] {
    qk::dict::Dictionary dictionary;
    int platform = 0;
    qk::dict::ReadDictionaryFile(path, dictionary, platform);
    l.entries = dictionary.size();
    return dictionary;
  });
  return l;
}

}  // namespace

int main() {
  // The dictionary files go to a folder of the run's own.
  std::string tmpl = (std::filesystem::temp_directory_path() / "qk-bench-dictionary-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 1;
  const std::filesystem::path folder = tmpl;

  // Binarising.
  RgbPicture photo = RgbPicture::Filled(2304, 1728, 0);
  std::mt19937 rng(2);
  for (uint8_t& b : photo.rgb) b = static_cast<uint8_t>(rng());
  const auto one = qk::dict::ParseColourDescription(u"FF0000-202020");
  const auto ten = qk::dict::ParseColourDescription(
      u"FF0000-202020|00FF00-101010|0000FF-101010|FFFFFF-080808|000000-080808|808080-101010|"
      u"FFFF00-101010|00FFFF-101010|FF00FF-101010|C0C0C0-040404");
  const double copyMs = qk::bench::MedianMs([&] { g_sink += CopyPixels(photo).rgb[7]; });
  const double oneMs = qk::bench::MedianMs([&] { g_sink += qk::dict::Binarize(photo, one, 4000, 4000).rgb[7]; });
  const double tenMs = qk::bench::MedianMs([&] { g_sink += qk::dict::Binarize(photo, ten, 4000, 4000).rgb[7]; });

  // Cutting glyphs.
  const RgbPicture strip = Strip(1920, 200, 300);
  size_t glyphs = 0;
  const double cropMs = qk::bench::MedianMs([&] { g_sink += qk::dict::CropToWhiteBox(strip)->width; });
  const double segmentMs = qk::bench::MedianMs([&] { glyphs = qk::dict::SegmentGlyphs(strip).size(); });

  // Loading a large dictionary.
  qk::dict::Dictionary entries;
  for (int i = 0; i < 100000; ++i) {
    std::string matrix;
    for (int d = 0; d < 28; ++d) matrix += "0123456789ABCDEF"[rng() % 16];
    const std::string points = "0.0." + std::to_string(20 + i % 40);
    qk::dict::DictEntry e;
    e.matrix.assign(matrix.begin(), matrix.end());
    e.name = std::u16string(1, static_cast<char16_t>(0x4E00 + i % 20000));
    e.points.assign(points.begin(), points.end());
    e.height = u"11";
    entries.push_back(e);
  }
  const std::string path = (folder / "qksoft.txt").string();
  const std::string pcPath = (folder / "qksoft-pc.txt").string();
  if (!qk::WriteFileAtomic(path, qk::dict::EncodeDictionary(entries, qk::dict::kPlatformAndroid)) ||
      !qk::WriteFileAtomic(pcPath, qk::dict::EncodeDictionary(entries, qk::dict::kPlatformPc)))
    return 2;
  const Load android = TimeLoad(path), pc = TimeLoad(pcPath);
  const size_t loaded = android.entries;

  // Naming a glyph of an extraction into the large dictionary, file written,
  // as the page's Enter does: the first run adds it at the end, the others
  // rename it there, after a walk over every entry.
  qk::dict::DictionaryPage page;
  page.dictionary = entries;
  page.path = (folder / "named.txt").string();
  qk::dict::DictEntry glyph;
  glyph.matrix = u"FFE";
  glyph.points = u"0.0.11";
  glyph.height = u"11";
  page.extracted.push_back(glyph);
  int turn = 0;
  const auto [nameMs, saveMs] = qk::bench::MedianPairMs(
      [&] {
        const std::u16string name = (++turn % 2) ? u"N" : u"M";
        g_sink += qk::dict::NameListItem(page, qk::dict::ShownList::Extracted, 0, name)->size();
        g_sink += qk::dict::SaveDictionary(page, qk::dict::PlatformRadio::Android);
      },
      [&] { g_sink += qk::dict::SaveDictionary(page, qk::dict::PlatformRadio::Android); });

  std::printf("binarise 2304x1728: plain copy %.2f ms, one pair %.2f ms (%.2fx copy, goal <= 3), "
              "ten pairs %.2f ms (%.2fx one pair, goal <= 10)\n",
              copyMs, oneMs, oneMs / copyMs, tenMs, tenMs / oneMs);
  std::printf("cut 1920x200 strip: crop once %.3f ms, %zu glyphs %.3f ms (%.2fx, goal <= 4)\n", cropMs, glyphs,
              segmentMs, segmentMs / cropMs);
  std::printf("load %zu entries (Android, %zu bytes): read %.2f ms, load %.2f ms (%.2fx, goal <= 5)\n", loaded,
              static_cast<size_t>(std::filesystem::file_size(path)), android.readMs, android.loadMs,
              android.loadMs / android.readMs);
  std::printf("load %zu entries (PC, %zu bytes): read %.2f ms, load %.2f ms (%.2fx)\n", pc.entries,
              static_cast<size_t>(std::filesystem::file_size(pcPath)), pc.readMs, pc.loadMs, pc.loadMs / pc.readMs);
  std::printf("name one glyph in %zu entries, file written: save alone %.2f ms, name and save %.2f ms "
              "(%.2fx, goal <= 1.5)\n",
              page.dictionary.size(), saveMs, nameMs, nameMs / saveMs);
  std::filesystem::remove_all(folder);
  return 0;
}
