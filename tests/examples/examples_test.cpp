// The language examples of tests/examples: each NAME.q is opened in a code
// view the way the environment opens a source (re-format on open, lexer and
// folding of the view), listed by the symbol index's scanner, and compiled,
// written as a block, read back and run. What comes out is compared with the
// expected files beside the example; an expected file that is missing leaves
// its aspect unchecked. See README.md for the file forms and for
// QK_EXAMPLES_UPDATE, which writes the expected files instead.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/codedoc.h"
#include "editor/editing.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "code_view_fixture.h"
#include "gui_test.h"
#include "platform/text.h"
#include "qlib/qlib.h"
#include "qlib/runtime.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kExampleNames[] = {
#include "example_names.inc"
};

const fs::path kExamplesDir = QK_EXAMPLES_DIR;

// The re-format the environment runs on open and on F2 with the settings at
// their defaults, and the one with "smart layout" and "remove blank lines" on.
ReformatOptions DefaultFormat() { return ReformatOptions{}; }
ReformatOptions SmartLayout() {
  ReformatOptions o;
  o.removeBlankLines = true;
  o.smartLayout = true;
  return o;
}

// ---- expected files

enum class UpdateMode { Compare, Existing, All };

// QK_EXAMPLES_UPDATE=1 rewrites the expected files that exist, "all" writes
// every kind for every example.
UpdateMode GetUpdateMode() {
  const char* v = std::getenv("QK_EXAMPLES_UPDATE");
  if (!v || !*v || std::strcmp(v, "0") == 0) return UpdateMode::Compare;
  if (std::strcmp(v, "all") == 0) return UpdateMode::All;
  return UpdateMode::Existing;
}

std::string ReadFile(const fs::path& p) { return qk::test::ReadBytes(p); }

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << "cannot write " << p.string();
}

// Compares `actual` with the expected file NAME+suffix, or writes it there
// in update mode.
void CheckAspect(const std::string& name, const std::string& suffix, const std::string& actual) {
  const fs::path p = kExamplesDir / (name + suffix);
  const bool exists = fs::exists(p);
  const UpdateMode mode = GetUpdateMode();
  if (mode == UpdateMode::All || (mode == UpdateMode::Existing && exists)) {
    if (!exists || ReadFile(p) != actual) {
      WriteFile(p, actual);
      std::printf("wrote %s\n", p.string().c_str());
    }
    return;
  }
  if (!exists) return;
  EXPECT_EQ(ReadFile(p), actual) << "differs from " << p.string()
                                 << " (QK_EXAMPLES_UPDATE=1 rewrites it; check the new text by eye)";
}

// ---- text helpers

// The lines of a text split where the editing component splits them, line
// ends removed; a text ending in a line end has an empty last line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// The symbol listing with one entry a line: a line break after every "|"
// that ends an entry (one that follows ":" and the line number) and
// "####" on its own line. The listing itself holds no line breaks.
std::string ListingLines(const std::string& listing) {
  const size_t mark = listing.find("####");
  auto entries = [](std::string_view part) {
    std::string out;
    for (size_t i = 0; i < part.size(); ++i) {
      out += part[i];
      if (part[i] != '|') continue;
      size_t k = i;
      while (k > 0 && part[k - 1] >= '0' && part[k - 1] <= '9') --k;
      if (k < i && k > 0 && part[k - 1] == ':') out += '\n';
    }
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out;
  };
  if (mark == std::string::npos) return entries(listing);
  return entries(std::string_view(listing).substr(0, mark)) + "####\n" +
         entries(std::string_view(listing).substr(mark + 4));
}

// One line per line of the view: the fold level's number and flags as
// Scintilla reports them, then the line's text.
std::string FoldLines(wxStyledTextCtrl& stc, const std::vector<std::string>& lines) {
  std::string out;
  const int count = stc.GetLineCount();
  for (int i = 0; i < count; ++i) {
    const int level = stc.GetFoldLevel(i);
    std::string head = std::to_string(level & wxSTC_FOLDLEVELNUMBERMASK);
    if (level & wxSTC_FOLDLEVELHEADERFLAG) head += " header";
    if (level & wxSTC_FOLDLEVELWHITEFLAG) head += " white";
    if (head.size() < 18) head.append(18 - head.size(), ' ');
    out += head + "|";
    const std::string& text = i < static_cast<int>(lines.size()) ? lines[i] : std::string();
    if (!text.empty()) out += " " + text;
    out += '\n';
  }
  return out;
}

// ---- compile and run

class CollectingHooks : public qlib::DebugHooks {
 public:
  void print(const std::u16string& text, int, int) override {
    for (const std::string& line : SplitLines(WideToUtf8(text))) printed.push_back(line);
  }
  std::vector<std::string> printed;
};

struct Outcome {
  bool compiled = false;
  bool ranToEnd = false;
  std::vector<std::string> printed;
  // The result file's text: the compile error row, or the printed lines and
  // then the run-time error row or a non-zero exit code.
  std::string text;
};

// Compiles `source` as the only file of a project folder named after the
// example (so it is the entry file), writes the compiled block, reads it back
// and runs it. Paths in error rows are given from the folder on.
Outcome CompileAndRun(const fs::path& root, const std::string& name, const std::string& source) {
  Outcome o;
  const fs::path folder = root / name;
  fs::create_directories(folder);
  WriteFile(folder / (name + ".q"), source);
  const std::string prefix = folder.string() + "/";
  auto local = [&](const std::u16string& row) {
    std::string s = WideToUtf8(row);
    ReplaceAll(s, prefix, "");
    return s;
  };

  GlobalRunTime::initialize();
  const uint8_t buildByte = 0x5A;
  char16_t error[GlobalRunTime::kErrorTextUnits] = {};
  const std::u16string folderText = Utf8ToWide(folder.string());
  if (!GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, folderText.c_str(), buildByte, error)) {
    o.text = "compile error: " + local(error) + "\n";
    return o;
  }
  o.compiled = true;
  uint8_t key[16];
  GlobalRunTime::blockKey(buildByte, key);
  const std::u16string block = Utf8ToWide((root / (name + ".qis")).string());
  if (!GlobalRunTime::writeBlock(block.c_str(), Q_PLATFORM_WINDOWS, buildByte, key, false)) {
    ADD_FAILURE() << "the compiled block of " << name << " was not written";
    return o;
  }
  std::shared_ptr<qlib::Program> program;
  std::u16string why;
  if (!qlib::ReadBlockFile(block, buildByte, program, why)) {
    ADD_FAILURE() << "the compiled block of " << name << " does not read back: " << WideToUtf8(why);
    return o;
  }
  CollectingHooks hooks;
  const qlib::RunResult r = qlib::Run(*program, hooks);
  o.printed = hooks.printed;
  for (const std::string& line : hooks.printed) o.text += line + "\n";
  if (!r.ok) o.text += "run-time error: " + local(r.error) + "\n";
  if (r.exitCode != 0) o.text += "exit code: " + std::to_string(r.exitCode) + "\n";
  o.ranToEnd = r.ok;
  return o;
}

// ---- the view

// Output rows the editor writes (a re-format stopped by an over-long line).
class ExampleHost : public EditorHost {
 public:
  ExampleHost() { previous_ = SetEditorHost(this); }
  ~ExampleHost() override { SetEditorHost(previous_); }
  void AppendOutputLine(const wxString& text) override { rows.push_back(std::string(text.utf8_str())); }
  std::vector<std::string> rows;

 private:
  EditorHost* previous_ = nullptr;
};

class ExampleTest : public qk::test::CodeViewFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  ExampleHost host;
  qk::test::TempDir dir;
};

TEST_P(ExampleTest, GivesItsExpectedTexts) {
  const std::string name = GetParam();
  const fs::path sourcePath = kExamplesDir / (name + ".q");
  ASSERT_TRUE(fs::exists(sourcePath)) << sourcePath.string();
  const std::string source = ReadFile(sourcePath);

  // Opened in a code view: the re-format on open, then the lexer's folds.
  const fs::path opened = dir.Write("open/" + name + ".q", source);
  CQKDoc* doc = Open(opened);
  ASSERT_TRUE(doc) << "the view did not open " << name;
  EXPECT_TRUE(boxes.boxes().empty()) << "message box: " << boxes.boxes().front().text;
  EXPECT_TRUE(host.rows.empty()) << host.rows.front();
  CScintillaWnd& stc = *doc->GetCodeView()->editor();
  const wxCharBuffer raw = stc.GetTextRaw();
  const std::string formatted(raw.data(), static_cast<size_t>(stc.GetLength()));
  stc.Colourise(0, -1);
  CheckAspect(name, ".format.q", formatted);
  CheckAspect(name, ".folds", FoldLines(stc, SplitLines(formatted)));

  // The same re-format without a display gives the view's text, and a second
  // re-format (F2 on the opened text) changes nothing.
  const ReformatResult again = ReformatText(source, DefaultFormat());
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.text, formatted) << "the text model's re-format differs from the view's";
  EXPECT_FALSE(ReformatText(formatted, DefaultFormat()).changed) << "the re-format is not stable";

  // The symbol index's listing of the file; indentation does not change it.
  const std::u16string sourceWide = Utf8ToWide(opened.string());
  const std::string listing = WideToUtf8(QGetFunAndGlobalvarInfo(sourceWide.c_str()).getBuff());
  CheckAspect(name, ".symbols", ListingLines(listing));
  EXPECT_EQ(WideToUtf8(QGetFunAndGlobalvarInfo::ListSymbols(Utf8ToWide(formatted))), listing)
      << "the re-format changed the symbol listing";

  // Compile and run; the re-formatted text keeps every line in its place and
  // must give the very same result.
  const Outcome result = CompileAndRun(dir / "src", name, source);
  CheckAspect(name, ".result", result.text);
  EXPECT_EQ(CompileAndRun(dir / "fmt", name, formatted).text, result.text)
      << "the re-formatted text compiles or runs differently";

  // Smart layout with blank lines removed: stable, and the program prints
  // the same (lines move, so error rows are not compared).
  const ReformatResult laid = ReformatText(source, SmartLayout());
  ASSERT_TRUE(laid.ok);
  CheckAspect(name, ".layout.q", laid.text);
  const ReformatResult laidAgain = ReformatText(laid.text, SmartLayout());
  EXPECT_FALSE(laidAgain.changed) << "smart layout is not stable; second pass:\n" << laidAgain.text;
  if (result.compiled) {
    const Outcome laidResult = CompileAndRun(dir / "lay", name, laid.text);
    EXPECT_TRUE(laidResult.compiled) << "smart layout broke the compile: " << laidResult.text;
    EXPECT_EQ(laidResult.printed, result.printed) << "smart layout changed what the program prints";
    EXPECT_EQ(laidResult.ranToEnd, result.ranToEnd);
  }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string s = info.param;
  for (char& c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest,
                         ::testing::ValuesIn(std::vector<std::string>(std::begin(kExampleNames),
                                                                      std::end(kExampleNames))),
                         TestName);

// Every .q file of the folder is an example the program knows of (a file
// added after the last configure shows up here until the build re-runs it).
TEST(ExampleFolder, EveryExampleIsListed) {
  std::vector<std::string> missing;
  for (const auto& entry : fs::directory_iterator(kExamplesDir)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".q") continue;
    if (file.size() > 9 && (file.compare(file.size() - 9, 9, ".format.q") == 0 ||
                            file.compare(file.size() - 9, 9, ".layout.q") == 0))
      continue;
    const std::string name = file.substr(0, file.size() - 2);
    if (std::find(std::begin(kExampleNames), std::end(kExampleNames), name) == std::end(kExampleNames))
      missing.push_back(name);
  }
  EXPECT_TRUE(missing.empty()) << "not listed (re-run the configure step): " << missing.front();
}

// Every expected file belongs to an example, so a renamed example does not
// leave expectations behind that nothing checks.
TEST(ExampleFolder, NoExpectedFileWithoutItsExample) {
  const char* const suffixes[] = {".format.q", ".layout.q", ".folds", ".symbols", ".result"};
  for (const auto& entry : fs::directory_iterator(kExamplesDir)) {
    const std::string file = entry.path().filename().string();
    for (const char* suffix : suffixes) {
      const size_t n = std::strlen(suffix);
      if (file.size() <= n || file.compare(file.size() - n, n, suffix) != 0) continue;
      const std::string name = file.substr(0, file.size() - n);
      EXPECT_TRUE(fs::exists(kExamplesDir / (name + ".q"))) << file << " has no " << name << ".q";
    }
  }
}

}  // namespace
