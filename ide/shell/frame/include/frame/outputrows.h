// The places that output-pane rows name, read back from the rows' fixed forms:
//   ">错误:<path> 行号:<n> 错误信息:<message>"          (compile and re-format errors)
//   "行号:( <n> ) -- <line text> -- <path>"             (find results)
//   "程序暂停在 <n> 行 \t文件:<path>"                    (the debugger's pause row)
//   "输出>>... 行号:<n> ... 文件:<path>"                 (print rows of a running script)
#pragma once

#include <wx/string.h>

#include <functional>

#include "base/globals.h"

enum class OutputRowKind { None, Error, Find, Pause, Print };

struct OutputRowPlace {
  OutputRowKind kind = OutputRowKind::None;
  wxString path;
  int line = 0;       // 1-based; as read (0 when no number, -1 when the row says -1)
  wxString lineText;  // find rows only
};

using PathExists = std::function<bool(const wxString& path)>;

// Reads the place a row names. For find rows the line text and the path are
// split at the " -- " after which an existing file's path follows (the first
// such split from the left); when no split names an existing file the first
// split is kept.
OutputRowPlace ParseOutputRow(const wxString& row, const PathExists& exists);

// The line number of a row as the pane reads it: leading blanks skipped, an
// optional sign, digits to the first other character, 0 when there are none.
int ReadRowNumber(const wxString& text);

// Which editor shows a place: the code editor, the XML editor or none.
enum class RowEditor { None, Code, Xml };
// `platform` is the open project's (".qwin" paths open only for Android).
RowEditor EditorForRow(OutputRowKind kind, const wxString& path, ProjectPlatform platform);
