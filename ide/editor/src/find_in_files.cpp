#include "editor/find_in_files.h"

#include <atomic>
#include <memory>
#include <utility>

#include "base/threads.h"
#include "frame/frame_ids.h"
#include "frame/mainframe.h"
#include "frame/outputwnd.h"
#include "platform/quit.h"
#include "platform/text.h"
#include "platform/wxtext.h"

namespace {
// The stop flag of the running writer (shared with its thread).
std::shared_ptr<std::atomic<bool>> g_stopWriter;

// Rows handed to the pane at once.
constexpr size_t kRowBatch = 256;

// The writer: one row per hit of its own copy, handed over in batches,
// until it is told to stop or the program quits. The pane lives as long as
// the frame, and the frame ends this thread (StopLongLivedThreads) before
// it goes.
void FindInFilesThread(std::shared_ptr<const std::vector<FIND_RESULT>> hits,
                       std::shared_ptr<std::atomic<bool>> stop, COutputWnd* pane) {
  std::vector<std::wstring> batch;
  for (const FIND_RESULT& hit : *hits) {
    if (stop->load(std::memory_order_relaxed) || g_appQuitting.load(std::memory_order_relaxed)) return;
    batch.push_back(FormatFindRow(hit).ToStdWstring());
    if (batch.size() == kRowBatch) pane->AddFindLines(std::exchange(batch, {}));
  }
  if (!batch.empty()) pane->AddFindLines(std::move(batch));
}
}  // namespace

wxString FormatFindRow(const FIND_RESULT& hit) {
  return wxString::Format("行号:( %d ) -- %s -- %s", hit.line + 1, qk::FromU16(Utf8ToWide(hit.lineText)), hit.path);
}

bool StopFindInFiles(int waitMs) {
  if (!g_findInFilesThread) return true;
  if (g_stopWriter) g_stopWriter->store(true);
  if (!g_findInFilesThread->WaitFor(waitMs)) return false;
  g_findInFilesThread.reset();
  g_stopWriter.reset();
  return true;
}

bool FindInFilesRunning() { return g_findInFilesThread && !g_findInFilesThread->finished(); }

void FindInFiles(CMainFrame& frame) {
  // The rows of the run before are all queued once it has ended; emptying
  // the list below takes them away with the rest.
  StopFindInFiles();
  frame.ShowPane(kPaneOutput, true, true);
  COutputWnd* pane = frame.GetOutputWnd();
  if (!pane) return;
  pane->ClearFind();
  pane->ActivateTab(2);
  auto hits = std::make_shared<const std::vector<FIND_RESULT>>(frame.m_findResults);
  auto stop = std::make_shared<std::atomic<bool>>(false);
  g_stopWriter = stop;
  g_findInFilesThread =
      std::make_unique<LongLivedThread>("findinfiles", [hits, stop, pane] { FindInFilesThread(hits, stop, pane); });
}
