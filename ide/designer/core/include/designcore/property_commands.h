// The commands that change one property of one designed control, or the page
// list of one tab control, recorded by the properties pane, the multi-selection
// appliers and the editor dialogs. Each refers to its control by id and keeps
// the old and the new value; Execute applies the new one (also the redo), Undo
// the old one, both through the record's setters, then the pane and the
// surface are refreshed: Select picks the control alone on the active design,
// Show rebuilds its rows with force. A (kind, property) pair no command knows
// changes nothing, but the refresh still runs. A command whose control is
// gone fails and leaves the history.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "designcore/command_stack.h"
#include "designcore/host.h"
#include "formmodel/controls.h"

class DesignSurface;

// What every property command keeps of its control.
class CtrlPropertyCommandBase : public UNDO::Command {
 protected:
  CtrlPropertyCommandBase(DesignSurface& surface, ControlId id, int kind, std::u16string controlName);
  // The control, wherever it lies on the design; null when gone.
  ControlNode* Node() const;
  // The refresh steps, with the control's present name.
  void Select(const ControlNode& node) const;
  void Show(const ControlNode& node) const;

  DesignSurface* surface_;
  ControlId id_;
  CTRL_KIND kind_;
  std::u16string controlName_;
};

class CtrlProptyColorCommand : public CtrlPropertyCommandBase {
 public:
  CtrlProptyColorCommand(DesignSurface& surface, int kind, ControlId id, std::u16string controlName,
                         COLORREF oldColour, COLORREF newColour, std::u16string property);
  bool Execute() override { return Apply(newColour_); }
  bool Undo() override { return Apply(oldColour_); }

 private:
  bool Apply(COLORREF colour);
  COLORREF oldColour_, newColour_;
  std::u16string property_;
};

class CtrlProptyFontCommand : public CtrlPropertyCommandBase {
 public:
  CtrlProptyFontCommand(DesignSurface& surface, int kind, ControlId id, std::u16string controlName,
                        const LOGFONTW& oldFont, const LOGFONTW& newFont);
  bool Execute() override { return Apply(newFont_); }
  bool Undo() override { return Apply(oldFont_); }

 private:
  bool Apply(const LOGFONTW& font);
  LOGFONTW oldFont_, newFont_;
};

// Modifier flags of a hot key, as the window text saves them.
enum HotKeyModifier : uint16_t { HOTKEYF_SHIFT = 1, HOTKEYF_CONTROL = 2, HOTKEYF_ALT = 4, HOTKEYF_EXT = 8 };

// The key of a hot-key box; the old key is the control's when the command is built.
class CtrlProptyInfoCommand : public CtrlPropertyCommandBase {
 public:
  CtrlProptyInfoCommand(DesignSurface& surface, ControlId id, uint16_t virtualKey, uint16_t modifiers);
  bool Execute() override { return Apply(newKey_, newModifiers_); }
  bool Undo() override { return Apply(oldKey_, oldModifiers_); }
  CTRL_KIND Kind() const { return kind_; }
  uint16_t OldKey() const { return oldKey_; }
  uint16_t OldModifiers() const { return oldModifiers_; }

 private:
  bool Apply(uint16_t key, uint16_t modifiers);
  uint16_t oldKey_ = 0, oldModifiers_ = 0, newKey_, newModifiers_;
};

// The largest row or column count a table takes.
constexpr int kMaxTableCount = 9999;

class CCtrlProptyIntCommand : public CtrlPropertyCommandBase {
 public:
  CCtrlProptyIntCommand(DesignSurface& surface, int kind, ControlId id, std::u16string controlName, int oldValue,
                        int newValue, std::u16string property);
  bool Execute() override { return Apply(newValue_, true); }
  bool Undo() override { return Apply(oldValue_, false); }

 private:
  bool Apply(int value, bool forward);
  int oldValue_, newValue_;
  std::u16string property_;
  std::optional<TableModel> before_;  // the table before a count cut cells off
};

// The value of a switch of the control as CtrlProptyLogicCommand names it
// (an empty name: the checked state of a radio button or check box; 浏览模式:
// true while it browses for a file); false for a pair no command knows.
bool ReadLogicProperty(const ControlNode& node, int kind, const std::u16string& property);

// A switch; the old value is read from the control when the command is built.
class CtrlProptyLogicCommand : public CtrlPropertyCommandBase {
 public:
  CtrlProptyLogicCommand(DesignSurface& surface, int kind, ControlId id, std::u16string controlName, bool newValue,
                         std::u16string property);
  bool Execute() override { return Apply(newValue_, true); }
  bool Undo() override { return Apply(oldValue_, false); }
  bool OldValue() const { return oldValue_; }

 private:
  bool Apply(bool value, bool forward);
  bool oldValue_ = false, newValue_;
  std::u16string property_;
  std::vector<ControlId> defaultHolders_;  // the buttons that were the default button before
};

// A rename through the tracker, which checks the name and reports a used one.
class CtrlProptyNameCommand : public CtrlPropertyCommandBase {
 public:
  CtrlProptyNameCommand(DesignSurface& surface, int kind, ControlId id, std::u16string oldName,
                        std::u16string newName);
  bool Execute() override;
  bool Undo() override;

 private:
  bool Rename(const std::u16string& from, const std::u16string& to);
  std::u16string oldName_, newName_;
};

// The browser's URL.
class CCtrlProptyStringCommand : public CtrlPropertyCommandBase {
 public:
  CCtrlProptyStringCommand(DesignSurface& surface, int kind, ControlId id, std::u16string controlName,
                           std::u16string oldText, std::u16string newText, std::u16string property);
  bool Execute() override { return Apply(newText_); }
  bool Undo() override { return Apply(oldText_); }

 private:
  bool Apply(const std::u16string& text);
  std::u16string oldText_, newText_, property_;
};

class CtrlProptyTipInfoCommand : public CtrlPropertyCommandBase {
 public:
  CtrlProptyTipInfoCommand(DesignSurface& surface, int kind, ControlId id, std::u16string controlName,
                           std::u16string oldText, std::u16string newText);
  bool Execute() override { return Apply(newText_); }
  bool Undo() override { return Apply(oldText_); }

 private:
  bool Apply(const std::u16string& text);
  std::u16string oldText_, newText_;
};

// The window text, a group box's title, a picture's name, a hot key's text.
class CtrlProptyTitleCommand : public CtrlPropertyCommandBase {
 public:
  CtrlProptyTitleCommand(DesignSurface& surface, int kind, ControlId id, std::u16string controlName,
                         std::u16string oldText, std::u16string newText);
  bool Execute() override { return Apply(newText_, true); }
  bool Undo() override { return Apply(oldText_, false); }

 private:
  bool Apply(const std::u16string& text, bool forward);
  std::u16string oldText_, newText_;
  Rect rectBefore_;  // a picture sized to its image gets its rectangle back
};

// One page of a tab control as the tab-page editor lists it: page 0 for a
// page that does not exist yet (the command gives it its id).
struct TabPageRecord {
  PageId page = 0;
  COLORREF backColour = 0;
  std::u16string backImage;
  std::u16string title;
};

// The records of the tab control's pages as they are now.
std::vector<TabPageRecord> TabPageRecords(const CQKTab& tab);

// The page list of a tab control. A page leaving the tab stays in the command
// that took it off, with its controls, until that command brings it back or
// is destroyed; a redo brings back the same pages.
class TabPropertyCommand : public UNDO::Command {
 public:
  TabPropertyCommand(DesignSurface& surface, ControlId tab, std::vector<TabPageRecord> oldList,
                     std::vector<TabPageRecord> newList);
  bool Execute() override { return Apply(newList_); }
  bool Undo() override { return Apply(oldList_); }
  const std::vector<TabPageRecord>& NewList() const { return newList_; }
  size_t HeldPages() const { return held_.size(); }

 private:
  bool Apply(const std::vector<TabPageRecord>& list);
  DesignSurface* surface_;
  ControlId tab_;
  std::vector<TabPageRecord> oldList_, newList_;
  std::map<PageId, Page> held_;
};

// The table steps the commands share, on the table's model with the text
// widths of the form context's metrics.
// Each column as wide as its widest cell text with the cell margins.
void AutoSizeTableColumns(CGridCtrl& grid);
// Columns widened to the table's client width, then rows to its height, then
// the columns again; fixed ones too when `on`, which is stored as 填充.
void FillTable(CGridCtrl& grid, const Rect& rect, bool on);
