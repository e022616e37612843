// One page of a tab control as a small design surface: its controls, its
// tracker and its copy list live in the design that holds the tab control,
// and every edit made on it is a step of that design's stack. A page is
// named by its owner reference {tab id, page id} and found again each time,
// so a page an undo or redo rebuilt is still the same page.
//
// The page places controls as the surface does, with these differences:
// the page's font where the surface gives none (the button, the edit box and
// the table keep a font of their own), the edit box redrawn in its parent,
// the combo box's initial selection brought within its items, the group box
// keeping a font that has a face name and otherwise taking the page's font
// and the blue title; the rows are shown only when asked. Tab controls and
// timers are never placed on a page.
#pragma once

#include <string>

#include "designcore/host.h"
#include "formmodel/controls.h"

class DesignSurface;
class Tracker;

// The font of every page, the one its dialog resource names: 9 point 宋体.
LOGFONTW PageFont();

// How a page gives a placed control its font.
enum class PageFontRule {
  Page,     // the page's font; a record without a font of its own stores nothing
  Own,      // a font of its own kept
  GroupBox  // kept when it has a face name, else the page's and the blue title
};
struct PagePlaceRule {
  PageFontRule font = PageFontRule::Page;
  bool redrawInParent = false;  // the edit box
  bool clampInitialSel = false; // the combo box
};
// The rule of a kind a page can hold; tab controls and timers have none.
const PagePlaceRule* PagePlaceRuleOf(int kind);
// Gives the node what the page's placement gives it before it is inserted.
void ApplyPagePlaceRule(ControlNode& node, const LOGFONTW& pageFont);
// RGB(100, 149, 237): the title of a group box that takes the page's font,
// and of one the surface creates.
constexpr COLORREF kPageGroupTitleColour = 0x00ED9564;

// The page after a press on one of the two arrow buttons of a single-line
// tab control whose tabs do not fit: one back (never before the first) or
// one on (never past the last).
int StepTabPage(const CQKTab& tab, bool forward);

class CQKTabPage {
 public:
  CQKTabPage(DesignSurface& surface, const OwnerRef& page) : surface_(&surface), page_(page) {}
  const OwnerRef& Owner() const { return page_; }
  // Null when the page is gone.
  Tracker* GetTracker() const;
  CQKTab* Tab() const;

  // The place routine of every kind a page holds (one routine: the kinds
  // differ only by their rule above): the node (its record made), whether
  // to show its rows, its name (empty: a default one), whether it joins the
  // selection and its rectangle in page coordinates. Answers its id; 0 when
  // the page is gone or the kind is refused.
  ControlId Place(ControlNode node, bool showProperties, std::u16string name, bool add, const Rect& rect);

  // The records of the page's edits, each on the design's stack.
  bool RecordAddCtrl(int kind, int left, int top, int right, int bottom);
  bool RecordCtrlDelete(ControlId id, int kind);
  // Ctrl+Z and Ctrl+Y on a page: the design's own stack.
  void Undo();
  void Redo();

 private:
  DesignSurface* surface_;
  OwnerRef page_;
};
