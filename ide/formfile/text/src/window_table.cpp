#include "formtext/window_table.h"

#include <algorithm>
#include <memory>

#include "qlib/qlib.h"

namespace {

char16_t FoldAsciiCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameNameIgnoringAsciiCase(const char16_t* stored, std::u16string_view name) {
  size_t i = 0;
  for (; i < name.size(); ++i) {
    if (stored[i] == u'\0' || FoldAsciiCase(stored[i]) != FoldAsciiCase(name[i])) return false;
  }
  return stored[i] == u'\0';
}

bool SameName(const char16_t* stored, std::u16string_view name) {
  size_t i = 0;
  for (; i < name.size(); ++i)
    if (stored[i] == u'\0' || stored[i] != name[i]) return false;
  return stored[i] == u'\0';
}

void CopyName(char16_t* target, std::u16string_view name) {
  std::fill(target, target + kWindowNameUnits, u'\0');
  std::copy_n(name.data(), std::min(name.size(), kWindowNameUnits - 1), target);
}

WINDOW_TABLE* g_registeredTable = nullptr;

}  // namespace

WINDOW_TABLE::WINDOW_TABLE() {
  for (WINDOW_ENTRY& e : entries) InitWindowEntry(e);
}

void InitWindowEntry(WINDOW_ENTRY& entry) {
  std::fill(std::begin(entry.name), std::end(entry.name), u'\0');
  entry.formText.clear();
  entry.lockedList.clear();
}

void FreeWindowEntry(WINDOW_ENTRY& entry) {
  std::u16string().swap(entry.formText);
  std::u16string().swap(entry.lockedList);
}

void DestroyWindowTable(WINDOW_TABLE& table) {
  table.count = 0;
  for (WINDOW_ENTRY& e : table.entries) FreeWindowEntry(e);
}

void EmptyWindowTable(WINDOW_TABLE& table) {
  for (uint32_t i = 0; i < table.count; ++i) InitWindowEntry(table.entries[i]);
  table.count = 0;
}

bool IsWindowNameFree(const WINDOW_TABLE& table, std::u16string_view name) {
  // The validator reads a NUL-terminated name; a name with a NUL inside would
  // be judged by its front only, so it is never free.
  if (name.find(u'\0') != std::u16string_view::npos) return false;
  const std::u16string terminated(name);
  if (!MyValidator::validateNameNoException(terminated.c_str())) return false;
  if (name.empty() || name.size() >= kWindowNameUnits) return false;
  for (uint32_t i = 0; i < table.count; ++i)
    if (SameNameIgnoringAsciiCase(table.entries[i].name, name)) return false;
  return true;
}

bool AddWindowEntry(std::u16string_view text, WINDOW_TABLE& table, std::u16string_view name) {
  if (table.count >= kMaxWindows || name.size() >= kWindowNameUnits) return false;
  if (!IsWindowNameFree(table, name)) return false;
  WINDOW_ENTRY& e = table.entries[table.count];
  CopyName(e.name, name);
  e.formText.assign(text);
  e.lockedList.clear();
  ++table.count;
  return true;
}

WINDOW_ENTRY* GetWindowEntry(uint32_t index, WINDOW_TABLE& table) {
  return index < table.count ? &table.entries[index] : nullptr;
}

const WINDOW_ENTRY* GetWindowEntry(uint32_t index, const WINDOW_TABLE& table) {
  return index < table.count ? &table.entries[index] : nullptr;
}

int FindWindowEntry(const WINDOW_TABLE& table, std::u16string_view name) {
  if (name.empty()) return -1;
  for (uint32_t i = 0; i < table.count; ++i)
    if (SameName(table.entries[i].name, name)) return static_cast<int>(i);
  return -1;
}

bool RemoveWindowEntry(std::u16string_view name, WINDOW_TABLE& table) {
  const int found = FindWindowEntry(table, name);
  if (found < 0) return false;
  for (uint32_t i = static_cast<uint32_t>(found); i + 1 < table.count; ++i) {
    WINDOW_ENTRY& to = table.entries[i];
    WINDOW_ENTRY& from = table.entries[i + 1];
    std::copy(std::begin(from.name), std::end(from.name), to.name);
    to.formText.swap(from.formText);
    to.lockedList.swap(from.lockedList);
  }
  InitWindowEntry(table.entries[table.count - 1]);
  --table.count;
  return true;
}

WINDOW_TABLE& GetWindowTable() {
  if (g_registeredTable) return *g_registeredTable;
  static std::unique_ptr<WINDOW_TABLE> fallback(new WINDOW_TABLE);
  return *fallback;
}

void SetWindowTable(WINDOW_TABLE* table) { g_registeredTable = table; }

std::u16string RenameWindowText(const std::u16string& text, const std::u16string& newName) {
  const std::u16string head = u"窗口 ";
  if (text.compare(0, head.size(), head) != 0) return text;
  size_t end = head.size();
  while (end < text.size() && text[end] != u' ' && text[end] != u'\n' && text[end] != u'\r') ++end;
  return head + newName + text.substr(end);
}

bool RenameWindowEntry(WINDOW_TABLE& table, std::u16string_view oldName, const std::u16string& newName) {
  if (!IsWindowNameFree(table, newName)) return false;
  const int index = FindWindowEntry(table, oldName);
  WINDOW_ENTRY* entry = index < 0 ? nullptr : GetWindowEntry(static_cast<uint32_t>(index), table);
  if (!entry) return false;
  std::fill(std::begin(entry->name), std::end(entry->name), u'\0');
  std::copy(newName.begin(), newName.end(), entry->name);
  entry->formText = RenameWindowText(entry->formText, newName);
  return true;
}
