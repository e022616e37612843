// The window a design view shows its design in: the designed window at its
// designed size with a self-drawn caption and sizing frame, its controls as
// the painter draws them, the selection marks, the rubber band and the
// rectangles of a drag. Mouse and keys go to the core's surface controller;
// the right and bottom edges and the corner size the designed window.
#pragma once

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <optional>
#include <string>

#include "designcore/controller.h"
#include "designcore/surface.h"

class DesignCanvas : public wxScrolledCanvas {
 public:
  DesignCanvas(wxWindow* parent, DesignSurface& surface);

  SurfaceController& Controller() { return controller_; }
  DesignSurface& Surface() { return *surface_; }

  // Where a point of the canvas's content lies on the designed window.
  enum class Zone { Outside, Client, Caption, LeftOrTop, Right, Bottom, Corner };
  Zone ZoneAt(const wxPoint& content) const;
  // The client area's top-left corner in content coordinates.
  wxPoint ClientOrigin() const;
  // Content size and scroll steps after the window's size changed.
  void FitContent();
  // Paints the design into the DC in content coordinates: all of it, or
  // only what lies in the area.
  void Render(wxDC& dc);
  void Render(wxDC& dc, const wxRect& area);
  // Drops the cached background picture (its name changed).
  void ForgetBackground() { backName_.clear(); background_ = wxBitmap(); }
  // The wheel as the design view takes it: exactly +120 one position up,
  // -120 one down, any other delta nothing. True when it scrolled.
  bool WheelStep(int delta);
  // Shows the page of the tab control item under the point (model
  // coordinates); true when the page changed.
  bool SwitchTabPage(const Point& p);
  // Where the two arrow buttons of a tab control painted at `box` lie: only
  // a single-line one whose tabs do not fit has them.
  static std::optional<wxRect> TabArrows(wxDC& dc, const CQKTab& tab, const wxRect& box);
  static constexpr int kTabArrowSize = 16;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDouble(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  Point ModelPoint(const wxMouseEvent& event) const;
  void Apply(const ControllerReply& reply);
  void SetCursorFor(const ControllerReply& reply, Zone zone);
  void ReportWindowSize() const;
  void DrawMarks(wxDC& dc, const wxPoint& origin) const;
  void DrawTrackerMarks(wxDC& dc, const Tracker& tracker, const wxPoint& origin) const;
  void DrawTabArrows(wxDC& dc, const CQKTab& tab, const wxRect& box) const;
  // The content with the ground beyond it, as far as the window shows.
  wxRect ContentRect() const;
  void DrawBackground(wxDC& dc, const wxPoint& origin);

  DesignSurface* surface_;
  SurfaceController controller_;
  // Sizing the window by an edge: the zone and where it started.
  Zone sizing_ = Zone::Outside;
  wxPoint sizeStart_;
  int startWidth_ = 0, startHeight_ = 0;
  std::u16string backName_;
  wxBitmap background_;
};
