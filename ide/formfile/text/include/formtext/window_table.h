// The window table: the designed windows of the open Windows project, each
// with its name, its window text and the names of its locked controls. One
// table lives in the program; the main frame owns it and registers it here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr uint32_t kMaxWindows = 1024;
// Units of a window name, the terminating NUL included (names have at most 63).
constexpr size_t kWindowNameUnits = 64;

struct WINDOW_ENTRY {
  char16_t name[kWindowNameUnits];  // NUL-terminated; all zeros when vacant
  std::u16string formText;          // the window text, lines joined by "\n"
  std::u16string lockedList;        // locked control names, each followed by "|"
};

struct WINDOW_TABLE {
  WINDOW_TABLE();
  WINDOW_TABLE(const WINDOW_TABLE&) = delete;
  WINDOW_TABLE& operator=(const WINDOW_TABLE&) = delete;

  // Fixed storage: entries 0 .. count - 1 are in use, in the order added.
  std::array<WINDOW_ENTRY, kMaxWindows> entries;
  uint32_t count = 0;
};

// Makes the entry vacant: name all zeros, both texts empty.
void InitWindowEntry(WINDOW_ENTRY& entry);
// Releases the entry's texts.
void FreeWindowEntry(WINDOW_ENTRY& entry);
// Count 0, every entry released.
void DestroyWindowTable(WINDOW_TABLE& table);
// Count 0 for a new project: the used entries become vacant and keep their
// storage for the windows added next.
void EmptyWindowTable(WINDOW_TABLE& table);

// True when the compiler library accepts the name, it is shorter than 64
// units and no used entry has it, ignoring the case of A to Z only.
bool IsWindowNameFree(const WINDOW_TABLE& table, std::u16string_view name);
// Appends a window; false (table unchanged) when the table is full, the name
// has 64 units or more, or the name is not free. The text is stored as given.
bool AddWindowEntry(std::u16string_view text, WINDOW_TABLE& table, std::u16string_view name);
// The entry at the index when it is in use, else null.
WINDOW_ENTRY* GetWindowEntry(uint32_t index, WINDOW_TABLE& table);
const WINDOW_ENTRY* GetWindowEntry(uint32_t index, const WINDOW_TABLE& table);
// Index of the first used entry whose name equals the name exactly, or -1.
int FindWindowEntry(const WINDOW_TABLE& table, std::u16string_view name);
// Removes the window of that name, moving later entries down one place; false
// when no entry has the name.
bool RemoveWindowEntry(std::u16string_view name, WINDOW_TABLE& table);

// "窗口 <old> ..." becomes "窗口 <new> ...". Unchanged when the first line
// names no window.
std::u16string RenameWindowText(const std::u16string& text, const std::u16string& newName);
// Renames a window's entry and the name on its window line; false (nothing
// changed) when no entry has the old name or the new name is not free.
bool RenameWindowEntry(WINDOW_TABLE& table, std::u16string_view oldName, const std::u16string& newName);

// The program's window table: the one the main frame registered, else one
// that project management keeps until a frame registers its own.
WINDOW_TABLE& GetWindowTable();
// Registers the main frame's table (null when the frame goes).
void SetWindowTable(WINDOW_TABLE* table);
