#include "frame/outputrows.h"

#include "platform/wxtext.h"
#include "build/vardump.h"

namespace {

wxString Trimmed(wxString s) {
  s.Trim(true).Trim(false);
  return s;
}

bool EndsWithNoCase(const wxString& path, const wxString& suffix) {
  return path.length() >= suffix.length() && path.Right(suffix.length()).CmpNoCase(suffix) == 0;
}

// Splits the rest of a find row into line text and path.
void SplitFindRest(const wxString& rest, const PathExists& exists, wxString& text, wxString& path) {
  bool first = true;
  for (size_t at = rest.find("--"); at != wxString::npos; at = rest.find("--", at + 1)) {
    wxString t = Trimmed(rest.Left(at)), p = Trimmed(rest.Mid(at + 2));
    if (first) {
      text = t;
      path = p;
      first = false;
    }
    if (exists && !p.empty() && exists(p)) {
      text = t;
      path = p;
      return;
    }
  }
}

}  // namespace

int ReadRowNumber(const wxString& text) { return ReadDecimalInt(qk::ToU16(text)); }

OutputRowPlace ParseOutputRow(const wxString& row, const PathExists& exists) {
  OutputRowPlace place;
  if (row.StartsWith(">错误:")) {
    size_t a = row.find("行号:"), b = row.find(" 错误信息:");
    if (a == wxString::npos || b == wxString::npos || a < 5 || b < a + 3) return place;
    place.kind = OutputRowKind::Error;
    place.line = ReadRowNumber(row.Mid(a + 3, b - (a + 3)));
    place.path = row.Mid(4, a - 5);
  } else if (row.StartsWith("行号:")) {
    size_t p = row.find('('), q = row.find(')');
    if (p == wxString::npos || q == wxString::npos || q < p) return place;
    place.kind = OutputRowKind::Find;
    place.line = ReadRowNumber(Trimmed(row.Mid(p + 1, q - p - 1)));
    SplitFindRest(row.Mid(q + 4), exists, place.lineText, place.path);
  } else if (row.StartsWith("程序暂停在")) {
    size_t a = row.find("行"), b = row.find("文件:");
    if (a == wxString::npos || b == wxString::npos || a < 5) return place;
    place.kind = OutputRowKind::Pause;
    place.line = ReadRowNumber(row.Mid(5, a - 5));
    place.path = row.Mid(b + 3);
  } else if (row.StartsWith("输出>>")) {
    size_t a = row.find("行号:"), b = row.find("文件:");
    if (a == wxString::npos || b == wxString::npos || b < a + 3) return place;
    place.kind = OutputRowKind::Print;
    place.line = ReadRowNumber(row.Mid(a + 3, b - (a + 3)));
    place.path = row.Mid(b + 3);
  }
  return place;
}

RowEditor EditorForRow(OutputRowKind kind, const wxString& path, ProjectPlatform platform) {
  if (kind == OutputRowKind::None) return RowEditor::None;
  if (EndsWithNoCase(path, ".q")) return RowEditor::Code;
  if (EndsWithNoCase(path, ".xml")) return kind == OutputRowKind::Find ? RowEditor::Code : RowEditor::Xml;
  if (EndsWithNoCase(path, ".qwin") && platform == ProjectPlatform::Android) return RowEditor::Xml;
  return RowEditor::None;
}
