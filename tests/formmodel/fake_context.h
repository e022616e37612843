// A form context over a temporary project folder, with a picture probe that
// "loads" every file whose first line is "WxH".
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "formmodel/context.h"
#include "platform/text.h"

class FakeProbe : public IImageProbe {
 public:
  std::optional<ImageSize> Probe(const std::filesystem::path& file) override {
    std::ifstream in(file);
    int w = 0, h = 0;
    char x = 0;
    if (!(in >> w >> x >> h) || x != 'x') return std::nullopt;
    return ImageSize{w, h};
  }
};

class FakeContext : public FormContext {
 public:
  FakeContext() { SetFormContext(this); }
  ~FakeContext() override { SetFormContext(nullptr); }
  int Language() const override { return language; }
  std::u16string SourceFolder() const override { return folder; }
  IImageProbe* ImageProbe() override { return &probe; }

  int language = 0;
  std::u16string folder;
  FakeProbe probe;
};
