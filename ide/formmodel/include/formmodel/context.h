// The form model's seam to the project and the design-time look: the
// project's keyword language and source folder, the picture probe of the
// resource folder, and the fixed system colours and metrics. The design view
// installs a context filled from the open project; tests install fakes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formmodel/logfont.h"

// A colour as the window texts store it: 0x00BBGGRR; -1 (all bits) is
// "transparent" where a kind allows it.
using COLORREF = uint32_t;
constexpr COLORREF kTransparentColour = 0xFFFFFFFFu;

enum class SysColour { ButtonFace, ButtonShadow, Window, WindowText };
enum class SysMetric { Frame, Caption, ComboHeight, TabHeader, TabInset };

// The colours the designer uses for "the system's" colours. They are written
// into window texts, so they are one fixed table, never the desktop theme.
class ISystemColours {
 public:
  virtual ~ISystemColours() = default;
  virtual COLORREF Colour(SysColour which) const = 0;
};
class IMetrics {
 public:
  virtual ~IMetrics() = default;
  virtual int Metric(SysMetric which) const = 0;
  // The width of one line of text in the font. Without a display every unit
  // is half the font's height wide and a wide (CJK) unit the whole height.
  virtual int TextWidth(std::u16string_view text, const LOGFONTW& font) const;
};
// The fixed table: button face 0xF0F0F0, shadow 0xA0A0A0, window white,
// window text black; frame 4, caption 23, combo 20, tab header 21, inset 4.
const ISystemColours& FixedSystemColours();
const IMetrics& FixedMetrics();

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Decodes a picture file and answers its pixel size; nothing when the file
// does not load.
class IImageProbe {
 public:
  virtual ~IImageProbe() = default;
  virtual std::optional<ImageSize> Probe(const std::filesystem::path& file) = 0;
};

class FormContext {
 public:
  virtual ~FormContext() = default;
  // 0 Chinese keywords, 1 English: chooses names and handler suffixes.
  virtual int Language() const { return 0; }
  // The project's source folder, the parent of 资源.
  virtual std::u16string SourceFolder() const { return {}; }
  // Null when pictures cannot be decoded: every picture then counts as missing.
  virtual IImageProbe* ImageProbe() { return nullptr; }
  virtual const ISystemColours& Colours() const { return FixedSystemColours(); }
  virtual const IMetrics& Metrics() const { return FixedMetrics(); }
};

// The installed context; a default one (Chinese, no folder, no pictures)
// until the design view or a test installs its own. Null restores it.
FormContext& GetFormContext();
void SetFormContext(FormContext* context);

// Shorthands through the installed context.
COLORREF GetSysColour(SysColour which);
int GetSysMetric(SysMetric which);

// The file of a picture name in the project's 资源 folder: the exact name
// first, else the one entry whose name matches ignoring case (projects come
// from a case-insensitive file system). A name holding a separator of either
// kind or "..", or an empty one, never resolves, so a project cannot make the
// designer read outside its resource folder.
std::optional<std::filesystem::path> FindResourceFile(std::u16string_view name);
// The resolved file's size when it exists and the context's probe loads it.
std::optional<ImageSize> ProbeResourceImage(std::u16string_view name);
