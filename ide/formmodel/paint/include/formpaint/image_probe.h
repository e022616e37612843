// The picture probe of the form model, decoding with the toolkit's image
// handlers.
#pragma once

#include "formmodel/context.h"

class WxImageProbe : public IImageProbe {
 public:
  std::optional<ImageSize> Probe(const std::filesystem::path& file) override;
};
