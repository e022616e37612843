// Speed of compiling and running scripts, and of generating programs.
//   BM_Compile100kLines: the compile step (clean, compile, keyed block write)
//     on a project of ten files with 100,000 lines in all; goal under 2 s.
//   BM_CountingLoop10M: the run time counting to 10 million in a while loop
//     and in a for loop; goal under 2 s.
//   BM_Generate50MB: program generation with 50 MB of resource files; goal under 5 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "build/compile.h"
#include "build/debug_mapping.h"
#include "build/debug_session.h"
#include "build/generate_exe.h"
#include "platform/ipc.h"
#include "platform/text.h"
#include "qlib/qlib.h"
#include "qlib/runtime.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for one benchmark, removed afterwards.
class Scratch {
 public:
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "qk-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~Scratch() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The project <root>/<name>: sources in <root>/<name>/<name>, entry <name>.q,
// with its compile and build folders made.
qk::build::BuildProject ProjectAt(const fs::path& root, const std::string& name) {
  qk::build::BuildProject p;
  p.isOpen = true;
  p.platform = 0;
  p.projectName = std::u16string(name.begin(), name.end());
  p.sourceFolder = (root / name / name).string();
  p.entryFilePath = (root / name / name / (name + ".q")).string();
  p.compileFolder = (root / name / "编译").string();
  p.buildFolder = (root / name / "生成").string();
  fs::create_directories(p.compileFolder);
  fs::create_directories(p.buildFolder);
  return p;
}

// A project <root>/big with ten sources of 10,000 lines each: functions with
// loops, conditions, selects, arrays and calls into the other files.
qk::build::BuildProject MakeBigProject(const fs::path& root) {
  const int files = 10, linesPerFile = 10000;
  for (int f = 0; f < files; ++f) {
    std::string s = "\xEF\xBB\xBF// file " + std::to_string(f) + "\n";
    int lines = 1, fn = 0;
    while (lines + 20 <= linesPerFile) {
      const std::string name = "f" + std::to_string(f) + "_" + std::to_string(fn++);
      s += "function " + name + "(a, b = 2)\n"
           "  var total = 0, text = \"值\"\n"
           "  array list[4]\n"
           "  for (var i = 0; i < a; i++)\n"
           "    if (i % 3 == 0)\n"
           "      total += i * b\n"
           "    elseif (i % 3 == 1)\n"
           "      total -= 1\n"
           "    else\n"
           "      text = text + str(i)\n"
           "    end\n"
           "  end\n"
           "  select (total % 4)\n"
           "    case 0, 1: list[0] = total\n"
           "    case 2: list[1] = len(text)\n"
           "    default\n"
           "      list[2] = max(total, 10)\n"
           "  end\n"
           "  return total + list[0]\n"
           "end\n";
      lines += 20;
    }
    for (; lines < linesPerFile; ++lines) s += "var g" + std::to_string(f) + "_" + std::to_string(lines) + " = 1\n";
    WriteFile(root / "big/big" / (f == 0 ? std::string("big.q") : "part" + std::to_string(f) + ".q"), s);
  }
  return ProjectAt(root, "big");
}

void BM_Compile100kLines(benchmark::State& state) {
  GlobalRunTime::initialize();
  Scratch scratch;
  const qk::build::BuildProject project = MakeBigProject(scratch.path());
  struct : qk::build::IBuildHost {
    void AddLine(const std::u16string&, bool error) override { ok = ok && !error; }
    bool ok = true;
  } host;
  for (auto _ : state) {
    if (!qk::build::CompileProject(project, 0x5A, host) || !host.ok) state.SkipWithError("the project did not compile");
  }
  state.counters["lines"] = 100000;
}
BENCHMARK(BM_Compile100kLines)->Unit(benchmark::kMillisecond)->MinTime(3.0);

class SilentHooks : public qlib::DebugHooks {
 public:
  void print(const std::u16string& text, int, int) override { out += text; }
  std::u16string out;
};

void CountingLoop(benchmark::State& state, const std::u16string& source) {
  const qlib::CompileResult c = qlib::CompileSources({{u"/bench/loop.q", source}});
  if (!c.program) {
    state.SkipWithError("the loop did not compile");
    return;
  }
  for (auto _ : state) {
    SilentHooks hooks;
    const qlib::RunResult r = qlib::Run(*c.program, hooks);
    if (!r.ok || hooks.out != u"10000000") state.SkipWithError("the loop did not count to 10 million");
  }
}

void BM_CountingLoop10M_While(benchmark::State& state) {
  CountingLoop(state, u"var n = 0\nwhile (n < 10000000)\n  n++\nend\nprint(n)\n");
}
BENCHMARK(BM_CountingLoop10M_While)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_CountingLoop10M_For(benchmark::State& state) {
  CountingLoop(state, u"var n = 0\nfor (var i = 0; i < 10000000; i++)\n  n += 1\nend\nprint(n)\n");
}
BENCHMARK(BM_CountingLoop10M_For)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The generation of the project <root>/demo with the staged stub and libraries.
qk::build::ExeGeneration GenerationJob(const fs::path& root, const qk::build::BuildProject& project, uint8_t buildByte) {
  qk::build::ExeGeneration job;
  job.stubPath = std::string(QK_STAGE_DIR) + "/exebak.bak";
  job.uiFilePath = (root / "demo/demo/main.qwin").string();
  job.resourceFolder = (root / "demo/demo/资源").string();
  job.compileFolder = project.compileFolder;
  job.buildFolder = project.buildFolder;
  job.projectName = project.projectName;
  job.libraries = qk::build::InstallFolderLibraries(QK_STAGE_DIR);
  job.buildByte = buildByte;
  return job;
}

void BM_Generate50MB(benchmark::State& state) {
  GlobalRunTime::initialize();
  Scratch scratch;
  const fs::path root = scratch.path();
  WriteFile(root / "demo/demo/demo.q", "\xEF\xBB\xBFprint(\"hi\")\n");
  WriteFile(root / "demo/demo/main.qwin", "window");
  // Five 10 MB resource files: pictures and sounds are packed data that does
  // not compress, so random bytes stand in for them.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 5; ++i) {
    std::string bytes(10u << 20, '\0');
    for (size_t k = 0; k + 8 <= bytes.size(); k += 8) {
      const uint64_t v = rng();
      std::memcpy(&bytes[k], &v, 8);
    }
    WriteFile(root / "demo/demo/资源" / ("media" + std::to_string(i) + ".bin"), bytes);
  }
  const qk::build::BuildProject project = ProjectAt(root, "demo");

  const qk::build::ExeGeneration job = GenerationJob(root, project, 0x21);
  qk::build::IBuildHost host;
  for (auto _ : state) {
    // Each generation follows its compile, as a build does.
    state.PauseTiming();
    const bool compiled = qk::build::CompileProject(project, job.buildByte, host);
    state.ResumeTiming();
    if (!compiled || !qk::build::GenerateExe(job)) state.SkipWithError("generation failed");
  }
}
BENCHMARK(BM_Generate50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StepRoundTrip(benchmark::State& state) {
  GlobalRunTime::initialize();
  Scratch scratch;
  const fs::path root = scratch.path();
  WriteFile(root / "demo/demo/demo.q", "\xEF\xBB\xBFvar n = 0\nwhile (n < 1000000000)\n  n++\nend\n");
  WriteFile(root / "demo/demo/main.qwin", "window");
  const qk::build::BuildProject project = ProjectAt(root, "demo");
  qk::build::IBuildHost host;
  if (!qk::build::CompileProject(project, 0x33, host) || !qk::build::GenerateExe(GenerationJob(root, project, 0x33))) {
    state.SkipWithError("the program could not be made");
    return;
  }

  // The environment's objects, as the frame makes them.
  const int pid = static_cast<int>(getpid());
  qk::ipc::SharedMemory memory;
  qk::ipc::NamedEvent commandEvent, stopEvent;
  if (!memory.Create(qk::build::DebugMappingName(pid), sizeof(qk::build::DEBUG_MAPPING)) ||
      !commandEvent.Create(qk::build::CommandEventName(pid)) || !stopEvent.Create(qk::build::StopEventName(pid))) {
    state.SkipWithError("no debugger objects");
    return;
  }
  auto* block = reinterpret_cast<qk::build::DEBUG_MAPPING*>(memory.data());
  qk::build::InitDebugMapping(*block, static_cast<uint32_t>(pid));
  block->breakpoints[0].setFielName(qk::build::LowerCasePath(Utf8ToWide(project.entryFilePath)).c_str());
  block->breakpoints[0].setLineNum(3);
  block->breakpointCount = 1;

  std::mutex mutex;
  std::condition_variable shown;
  int pauses = 0;
  struct Listener : qk::build::IDebugListener {
    std::mutex& mutex;
    std::condition_variable& shown;
    int& pauses;
    Listener(std::mutex& m, std::condition_variable& s, int& p) : mutex(m), shown(s), pauses(p) {}
    void OnPaused(int, const std::u16string&, const std::u16string&, bool hasVariables) override {
      if (!hasVariables) return;
      std::lock_guard<std::mutex> lock(mutex);
      ++pauses;
      shown.notify_all();
    }
  } listener(mutex, shown, pauses);
  qk::build::DebugSession session({block, &commandEvent, &stopEvent}, listener);
  auto waitStop = [&](int count) {
    std::unique_lock<std::mutex> lock(mutex);
    if (!shown.wait_for(lock, std::chrono::seconds(10), [&] { return pauses >= count; })) return false;
    lock.unlock();
    // The stop is accepted right after the variables were handed over.
    while (!session.debugPaused()) std::this_thread::yield();
    return true;
  };
  if (!session.Start(qk::build::ProgramPath(project.buildFolder, project.projectName), project.buildFolder) || !waitStop(1)) {
    state.SkipWithError("the program did not stop at its breakpoint");
    return;
  }
  std::vector<double> samples;
  for (auto _ : state) {
    int next;
    {
      std::lock_guard<std::mutex> lock(mutex);
      next = pauses + 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (!session.Step() || !waitStop(next)) {
      state.SkipWithError("a step did not come back");
      break;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(spent.count());
    samples.push_back(spent.count() * 1e3);
  }
  session.Stop();
  if (!samples.empty()) {
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["p90_ms"] = samples[samples.size() * 9 / 10];
  }
}
BENCHMARK(BM_StepRoundTrip)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
