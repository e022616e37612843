// A fixture project for the compile, clean and run tests, and a host that
// records what the steps report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "build/compile.h"
#include "temp_dir.h"

namespace qk::buildtest {

// <temp>/demo/demo.qkproj, the sources in <temp>/demo/demo, the compile
// folder 编译 and the build folder 生成.
struct FixtureProject {
  FixtureProject();
  // Two sources: demo.q (the entry) calls a function of 工具.q.
  void WriteGoodSources() const;
  // Replaces the entry file's text (UTF-8 with a byte-order mark).
  void WriteEntry(const std::string& source) const;

  // Compiles the project and generates its program; the program's path.
  std::string BuildProgram(uint8_t buildByte = 0x5C) const;
  // Packs the compile folder's block into the program, marked with `buildByte`
  // (main.qwin and the resource folder as they stand).
  std::string GenerateProgram(uint8_t buildByte) const;

  // What the good sources print.
  static const std::u16string kGoodOutput;

  qk::test::TempDir dir;
  qk::build::BuildProject project;
};

struct RecordingHost {
  struct Line {
    std::u16string text;
    bool error;
  };
  struct Box {
    std::u16string text, caption;
    bool errorIcon;
  };
  std::vector<std::u16string> Texts() const;

  std::vector<Line> lines;
  std::vector<Box> boxes;
  std::vector<int> progress;
  int clears = 0;
  int redraws = 0;

  // What the build steps are handed: it records into the lists above.
  class Host final : public qk::build::IBuildHost {
   public:
    explicit Host(RecordingHost& to) : to_(to) {}
    void AddLine(const std::u16string& t, bool e) override { to_.lines.push_back({t, e}); }
    void ClearOutput() override { ++to_.clears; }
    void MessageBox(const std::u16string& t, const std::u16string& c, bool e) override {
      to_.boxes.push_back({t, c, e});
    }
    void RedrawMenu() override { ++to_.redraws; }
    void Progress(int v) override { to_.progress.push_back(v); }

   private:
    RecordingHost& to_;
  };
  Host host{*this};
};

}  // namespace qk::buildtest
