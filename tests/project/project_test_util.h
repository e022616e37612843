// A clean project environment for one test: temporary home and
// configuration, install folder data from the source tree, backup folders in
// a temporary folder, recorded message boxes and a frame service that records
// what project management asks of the frame.
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/events.h"
#include "base/frame_service.h"
#include "base/notifier.h"
#include "platform/msgbox.h"
#include "temp_dir.h"

namespace qk::test {

// Records every request and then does what the defaults do (the document
// manager's documents, the top window's status text and title).
class RecordingFrame final : public IFrameService {
 public:
  void CloseDocuments(bool all) override;
  bool OpenCodeFile(const wxString& path) override;
  void OpenDesignView(const wxString& name) override;
  bool WriteDesignWindowTexts() override;
  void SetStatusText(const wxString& text) override;
  void ShowProgressBar(bool show) override;
  void SetProgressPos(int percent) override;
  void UpdateMainTitle(const wxString& deviceText) override;
  bool IsRunActive() override { return runActive; }

  std::vector<int> progress;
  std::vector<wxString> opened, designs, status, titles;
  bool failDesignTexts = false;
  bool runActive = false;
};

wxString W(const std::filesystem::path& p);
wxString U8(const char* s);

class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers the next message boxes in order; afterwards the default answer.
  void Answer(std::vector<int> answers) { answers_ = std::move(answers); }
  std::vector<wxString> Boxes() const { return boxes_; }
  void ClearBoxes() { boxes_.clear(); }

  // A new project made by the empty-template creation in `location`.
  wxString MakeProject(const wxString& name, int platform = 0, int language = 0);
  wxString Location() const { return W(work_.path()); }

  TempDir home_;
  TempDir work_;
  RecordingFrame frameService_;
  // What the loads told: the platforms of the projects opened, the sources.
  std::vector<ProjectPlatform> opened_platforms_;
  std::vector<wxString> loaded_sources_;
  qk::Subscriptions told_;
  std::vector<wxString> boxes_;
  std::vector<int> answers_;
  MessageBoxHandler previous_;
};

}  // namespace qk::test
