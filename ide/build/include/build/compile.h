// Compiling the open project into its compiled block, and cleaning the
// project's output folders. Display-free: every line, message box and menu
// redraw goes through the host's callbacks, which the main frame fills.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "qlib/qlib.h"

namespace qk::build {

// The open project as the compile and clean steps see it.
struct BuildProject {
  bool isOpen = false;
  int platform = Q_PLATFORM_WINDOWS;  // the compiler library's platform numbers
  std::u16string projectName;
  std::string sourceFolder;    // sources, 资源, main.qwin
  std::string entryFilePath;   // the start source file
  std::string compileFolder;   // 编译: receives intermediate.qis
  std::string buildFolder;     // 生成: receives the generated program
};

// What the steps need of the environment, called on the steps' own threads.
// Each member does nothing unless the environment overrides it.
class IBuildHost {
 public:
  virtual ~IBuildHost() = default;
  // One output-pane line; error lines are marked (file name empty, line -1).
  virtual void AddLine(const std::u16string& /*line*/, bool /*error*/) {}
  // Empties the output list (with its error marks) and the find-results list.
  virtual void ClearOutput() {}
  // A modal message box owned by the frame; an empty caption is the
  // environment's own ("QK"); errorIcon asks for the error icon.
  virtual void MessageBox(const std::u16string& /*text*/, const std::u16string& /*caption*/, bool /*errorIcon*/) {}
  // Redraws the frame's menu bar once the busy flag changed.
  virtual void RedrawMenu() {}
  // The status bar's progress of a generation: -1 shows the bar, 0 removes
  // it, else a position.
  virtual void Progress(int /*position*/) {}
};

// The lines and progress of a generation, told through a host that may be
// missing: a failure is a marked line and the progress bar removed.
class StepReport {
 public:
  explicit StepReport(IBuildHost* host) : host_(host) {}
  void Line(const std::u16string& text, bool error = false) {
    if (host_) host_->AddLine(text, error);
  }
  void Progress(int position) {
    if (host_) host_->Progress(position);
  }
  bool Fail(const std::u16string& text) {
    Line(text, true);
    Progress(0);
    return false;
  }

 private:
  IBuildHost* host_;
};

constexpr char kCompiledBlockName[] = "intermediate.qis";

// The texts of these steps.
constexpr char16_t kBusyText[] = u"正在调试中,先等待调试结束";
constexpr char16_t kCloudCompileText[] = u"编译功能待加";
constexpr char16_t kStackOverflowText[] = u"可能是因为语句嵌套过多造成,比如嵌套了多层if语句,请仔细检查源码";
constexpr char16_t kStackOverflowCaption[] = u"堆栈异常崩溃";

// The busy flag of the frame (a compile, build, install or run is active),
// taken by a command handler before it starts its worker and given back when
// the worker ends, on every path. A guard that did not get the flag leaves it
// alone; the handler then shows kBusyText.
class RunActiveGuard {
 public:
  RunActiveGuard() = default;
  // Sets the flag when it is clear (one atomic step, so two quick presses
  // never both get it).
  explicit RunActiveGuard(std::atomic<bool>& flag);
  RunActiveGuard(RunActiveGuard&& other) noexcept;
  RunActiveGuard& operator=(RunActiveGuard&& other) noexcept;
  RunActiveGuard(const RunActiveGuard&) = delete;
  RunActiveGuard& operator=(const RunActiveGuard&) = delete;
  ~RunActiveGuard();

  bool acquired() const { return flag_ != nullptr; }
  // Clears the flag now (when this guard set it).
  void release();

 private:
  std::atomic<bool>* flag_ = nullptr;
};

// The build byte of a compile started now: the low 8 bits of a millisecond tick.
uint8_t BuildByteNow();

// Empties the compile folder and deletes the generated files of the build
// folder, one line each. False (and nothing printed) when there is no compile
// folder. Symbolic links are removed as links and never followed.
bool CleanProject(const BuildProject& project, IBuildHost& host);

// Cleans, then compiles the project's sources and writes intermediate.qis into
// the compile folder (keyed with the build byte's key for Windows; build byte 0
// and no key for Android). True when the block was written.
bool CompileProject(const BuildProject& project, uint8_t buildByte, IBuildHost& host);

// CompileProject for the workers: a compile that stopped at the compiler's
// nesting guard shows the stack-overflow box and gives false. The compile
// runs on a thread of its own with a large stack, whatever thread calls this.
bool CompileProcess(const BuildProject& project, uint8_t buildByte, IBuildHost& host);

// The body of the compile command's worker: compiles Windows and Android
// projects (a cloud project gets kCloudCompileText), empties the compile
// folder again, gives the busy flag back and redraws the menu. Returns 0.
int CompileThread(const BuildProject& project, IBuildHost& host, RunActiveGuard busy);

}  // namespace qk::build
