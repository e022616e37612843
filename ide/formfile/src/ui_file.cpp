#include "formfile/ui_file.h"

#include "formfile/window_write.h"

#include <wx/msgdlg.h>

#include <filesystem>
#include <system_error>

#include "formfile/line_reader.h"
#include "platform/fileio.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "base/globals.h"

namespace fs = std::filesystem;

namespace {

const std::u16string kWindowLineStart = u"窗口 ";
const std::u16string kWindowEnd = u"窗口结束";
const std::u16string kLockedOpen = u"窗口: ";
const std::u16string kLockedClose = u" 窗口结束";

enum class ReadResult { Ok, Unreadable, Empty };

ReadResult ReadUiText(const wxString& path, std::u16string& text) {
  text.clear();
  const fs::path p(qk::ToUtf8(path));
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return ReadResult::Unreadable;
  const uintmax_t size = fs::file_size(p, ec);
  if (ec || size > kMaxUiFileBytes) return ReadResult::Unreadable;
  std::string bytes;
  if (!qk::ReadWholeFile(p.string(), bytes)) return ReadResult::Unreadable;
  if (bytes.empty()) return ReadResult::Empty;
  // Every file the writer makes begins with the UTF-16LE mark; anything else
  // is not a window file and is not taken apart as one.
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE)
    return ReadResult::Unreadable;
  text = DecodeUtf16Le(std::string_view(bytes).substr(2));
  const size_t nul = text.find(u'\0');  // the text ends at its first NUL
  if (nul != std::u16string::npos) text.resize(nul);
  return ReadResult::Ok;
}

}  // namespace

std::string EncodeUtf16Le(std::u16string_view text) {
  std::string out(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    out[2 * i] = static_cast<char>(text[i] & 0xFF);
    out[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  return out;
}

std::u16string DecodeUtf16Le(std::string_view bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return text;
}

std::string BuildUiFileBytes(const WINDOW_TABLE& table) {
  // Straight into the bytes: a file of many windows is megabytes, and each
  // copy on the way costs as much as writing it.
  size_t units = 0;
  for (uint32_t i = 0; i < table.count; ++i) units += table.entries[i].formText.size() + 1;
  std::string out(2 + 2 * units, '\0');
  out[0] = '\xFF';
  out[1] = '\xFE';
  size_t at = 2;
  auto put = [&out, &at](char16_t c) {
    out[at++] = static_cast<char>(c & 0xFF);
    out[at++] = static_cast<char>(c >> 8);
  };
  for (uint32_t i = 0; i < table.count; ++i) {
    for (char16_t c : table.entries[i].formText) put(c);
    put(u'\n');
  }
  return out;
}

std::u16string BuildLockedCtrlValue(const WINDOW_TABLE& table) {
  std::u16string value;
  for (uint32_t i = 0; i < table.count; ++i) {
    const WINDOW_ENTRY& e = table.entries[i];
    if (e.lockedList.empty()) continue;
    value += kLockedOpen;
    value += e.name;
    value += u' ';
    value += e.lockedList;
    value += kLockedClose;
  }
  return value;
}

void SplitUiText(std::u16string_view text, WINDOW_TABLE& table, std::u16string_view projectName) {
  LINE_READER reader = InitLineReader(text);
  std::u16string line, pendingText, pendingName;
  while (ReadNextLine(reader, line)) {
    if (line.compare(0, kWindowLineStart.size(), kWindowLineStart) == 0) {
      std::u16string rest = line;
      TakeWord(rest);
      pendingName = TakeWordBeforeSpace(rest);
      if (pendingName == u"窗口0") pendingName.assign(projectName);
      pendingText += line;
      pendingText += u'\n';
    } else if (line.compare(0, kWindowEnd.size(), kWindowEnd) == 0) {
      pendingText += line;
      AddWindowEntry(pendingText, table, pendingName);
      pendingText.clear();
    } else {
      pendingText += line;
      pendingText += u'\n';
    }
  }
  FreeLineReader(reader);
}

void AttachLockedLists(WINDOW_TABLE& table, std::u16string_view value) {
  for (;;) {
    const size_t open = value.find(kLockedOpen);
    const size_t close = value.find(kLockedClose);
    if (open == std::u16string_view::npos || close == std::u16string_view::npos || close < open + kLockedOpen.size())
      return;
    const std::u16string_view block = value.substr(open + kLockedOpen.size(), close - open - kLockedOpen.size());
    if (!block.empty()) {
      const size_t space = block.find(u' ');
      const std::u16string_view name = space == std::u16string_view::npos ? block : block.substr(0, space);
      const std::u16string_view list =
          space == std::u16string_view::npos ? std::u16string_view() : block.substr(space + 1);
      const int index = FindWindowEntry(table, name);
      if (index >= 0) table.entries[static_cast<uint32_t>(index)].lockedList.assign(list);
    }
    value = value.substr(close + kLockedClose.size());
  }
}

bool SaveUiFile(const WINDOW_TABLE& table, const wxString& path) {
  if (table.count == 0) return true;
  if (!qk::WriteFileAtomic(qk::ToUtf8(path), BuildUiFileBytes(table))) return false;
  SetProjectValue("DesignInfo", "LockedCtrl", qk::FromU16(BuildLockedCtrlValue(table)));
  return true;
}

void LoadUiFile(WINDOW_TABLE& table, const wxString& path) {
  std::u16string text;
  switch (ReadUiText(path, text)) {
    case ReadResult::Unreadable:
      QkMessageBox(wxString::Format(wxString::FromUTF8("加载界面配置文件失败: %s"), path), wxOK);
      break;
    case ReadResult::Empty:
      QkMessageBox(wxString::Format(wxString::FromUTF8("加载界面配置文件失败,空的界面配置文件: %s"), path), wxOK);
      break;
    case ReadResult::Ok:
      SplitUiText(text, table, qk::ToU16(CurrentProject.name));
      break;
  }
  AttachLockedLists(table, qk::ToU16(ReadProjectValue("DesignInfo", "LockedCtrl")));
  ApplyMainWindowSwitches(table, qk::ToU16(CurrentProject.name));
}
