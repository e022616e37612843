// The finder's template loader must survive any bytes; a loaded template is
// scanned on a small screen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "capture/finder.h"
#include "platform/msgbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (SetMessageBoxHandler([](const wxString&, const wxString&, long) { return 1; }), true);
  (void)quiet;
  lx::FinderState s;
  if (!lx::LoadPictureTemplateBytes(std::string_view(reinterpret_cast<const char*>(data), size), s)) return 0;
  if (s.templatePixels.size() != static_cast<size_t>(s.templateWidth) * s.templateHeight) __builtin_trap();
  if (s.templatePixels.size() > 4096) return 0;
  s.screenWidth = 64;
  s.screenHeight = 48;
  s.screenPixels.assign(64 * 48, 0x102030);
  s.lastColumn = 63;
  s.lastRow = 47;
  s.tolerance = 18;
  int x = 0, y = 0;
  const bool fast = lx::ScanForTemplate(s, x, y);
  int px = 0, py = 0;
  if (fast != lx::ScanForTemplatePlain(s, px, py) || (fast && (x != px || y != py))) __builtin_trap();
  return 0;
}
