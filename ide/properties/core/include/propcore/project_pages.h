// The pages of the project tree's objects in the properties pane: the
// project (its facts, the version fields of the generated program, the
// Android package name, the two browser switches), a source file (renamed
// from its 文件名 row) and a window node (renamed from its 窗口名称 row).
// Every change acts at once and records no step; the page is then rebuilt
// from the stored values.
#pragma once

#include <string>
#include <string_view>

#include "build/version_info.h"
#include "propcore/rows.h"

// What the pages ask outside the pane. The application registers its
// implementation (base/services.h); without one the fields of a private
// store are shown and every rename fails.
class IProjectPagesHost {
 public:
  virtual ~IProjectPagesHost() = default;
  // The open project's version fields (read by the program generation).
  virtual qk::build::VersionFields& VersionInfo() = 0;
  // Renames the source file at that path to the new name in the project
  // tree and on disk; false when it did not happen (the refusal was told).
  virtual bool RenameSourceFile(const std::u16string& path, const std::u16string& newName) = 0;
  // Renames the window's node and its source file; false when refused.
  virtual bool RenameWindowNode(const std::u16string& oldName, const std::u16string& newName) = 0;
  // The open design of a renamed window and the open source of a renamed
  // file take their new names (empty window names: no window was renamed).
  virtual void DocumentsRenamed(const std::u16string& oldWindow, const std::u16string& newWindow,
                                const std::u16string& oldPath, const std::u16string& newPath) = 0;
  // Whether the main window's design is open (its next write carries the switches).
  virtual bool MainDesignOpen() = 0;
  virtual void SaveAll() = 0;
};

// The registered host, else one that does nothing.
IProjectPagesHost& ProjectPagesHost();

// "a.b.c.d": four parts of decimal digits, each at most 65535, between three
// single dots and nothing else.
bool IsFourPartVersion(std::u16string_view text);

// The pages, each built anew whatever is shown. The project page shows the
// current project; `projectFile` is its shown name.
void ShowProjectRows(PaneModel& pane, const std::u16string& projectName, const std::u16string& projectFile);
void ShowFileRows(PaneModel& pane, const std::u16string& fileName, const std::u16string& path);
void ShowWindowNodeRows(PaneModel& pane, const std::u16string& windowName);

// Whether the kind is one of the three pages.
bool IsProjectTreePage(int kind);
// A changed row of one of the pages (`row` lies in pane.rows; the page may
// be rebuilt, so it is not to be used afterwards).
ChangeOutcome OnProjectTreePageChanged(PaneModel& pane, PropertyRow& row);
