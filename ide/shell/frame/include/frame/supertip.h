// The super-tooltip: one small self-drawn popup that shows a registered text
// as a bold heading over a body, on a three-colour gradient, when the mouse
// rests on the window it is registered for. The code editor's hover
// descriptions and the backup manager's notes use it; each owner (a code
// view, a backup page) keeps one. Only the UI thread touches it.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/popupwin.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

#include "frame/tiptimer.h"
#include "frame/tiptools.h"

class wxEvent;

// One registered tip.
struct SuperTipInfo {
  wxString heading;  // drawn bold
  wxString body;
  // Text wider than this (pixels) wraps; 0 for no limit.
  int maxWidth = 0;
  // The background from top through middle to bottom, and the text colour.
  wxColour top{255, 255, 255};
  wxColour middle{242, 246, 251};
  wxColour bottom{202, 218, 239};
  wxColour text{76, 76, 76};
};

// The hover tip of the code editor and the backup manager's note: `heading`
// over a body of one blank, in the colours above.
SuperTipInfo HoverSuperTip(const wxString& heading);

class CXSuperTooltip final : public ITipTimerClient {
 public:
  // The delay before a resting mouse shows a tip, milliseconds.
  static constexpr int kShowDelay = 500;
  static constexpr int kShowTimer = 1;

  // `owner`: the window the tips appear for (their popup, made on the first
  // show, is a child of its top-level window and goes with this object).
  explicit CXSuperTooltip(wxWindow* owner);
  ~CXSuperTooltip() override;
  CXSuperTooltip(const CXSuperTooltip&) = delete;
  CXSuperTooltip& operator=(const CXSuperTooltip&) = delete;

  void AddTool(wxWindow* window, const SuperTipInfo& info);
  void RemoveTool(wxWindow* window);
  // Every entry removed and the tip hidden.
  void RemoveAllTools();
  bool HasTool(wxWindow* window) const { return m_tools.Find(window) != nullptr; }
  const SuperTipInfo* FindTool(wxWindow* window) const { return m_tools.Find(window); }

  // Sees each event of the owner's windows before they do. A mouse move
  // hides a shown tip and starts the delay again; a key or button press or
  // the mouse leaving hides it. It only watches: the answer, whether it
  // consumed the event, is always false.
  bool RelayEvent(const wxEvent& event);

  // The delay ran out: the tip of the window under the pointer, if any.
  void OnTipTimer(int id) override;
  // Shows `info` for a pointer at `cursor` (screen) at once.
  void ShowTip(const SuperTipInfo& info, const wxPoint& cursor);
  void HideTip();
  bool IsTipShown() const;
  // The popup; null before the first show.
  wxPopupWindow* GetTipWindow() const { return m_popup.get(); }
  int GetTimerId() const { return m_timer ? m_timer->RunningId() : 0; }

  // The fonts: the editor's face and size from the settings, the heading bold.
  static wxFont BodyFont();
  static wxFont HeadingFont();

 private:
  class Popup;
  wxWeakRef<wxWindow> m_owner;
  wxWeakRef<wxPopupWindow> m_popup;
  TipToolMap<SuperTipInfo> m_tools;
  std::unique_ptr<ITipTimer> m_timer;
};

// The layout of a super-tooltip, without a display: where the heading and
// the body go inside the box, and the box's size, for their measured
// extents (the body may be empty).
struct SuperTipLayout {
  wxPoint heading;
  wxPoint body;
  wxSize box;
};
SuperTipLayout LayoutSuperTip(const wxSize& headingExtent, const wxSize& bodyExtent);
// Where the tip goes for a pointer at `cursor`: below and right of it, moved
// inside the screen.
wxPoint PlaceSuperTip(const wxPoint& cursor, const wxSize& box, const wxSize& screen);
