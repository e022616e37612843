// The design surface's mouse and keys in model coordinates: presses select,
// start a rubber band, a group drag or a handle resize; releases place the
// armed tool or end the drag; Ctrl+Z and Ctrl+Y step the history; arrows
// nudge; typed characters are swallowed. Each event answers what the view
// has to repaint and which cursor to show.
#pragma once

#include <vector>

#include "designcore/surface.h"

struct Modifiers {
  bool ctrl = false;
  bool shift = false;
};

// Virtual-key codes the controller knows.
enum DesignKey : int { kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28, kKeyY = 'Y', kKeyZ = 'Z' };

struct ControllerReply {
  // The event was consumed; false lets the window underneath have it too (a
  // press on a tab control's body switches its pages).
  bool handled = false;
  bool repaint = false;
  // The cursor: the tracker hit code under the pointer (-1 none, 0 to 7 a
  // handle, 8 a body), or with a tool armed over empty surface its cursor id.
  int hitCursor = -1;
  int toolCursor = 0;
};

// The cursor resource of an armed tool; 0 for none.
int ToolCursorId(int tool);

// Where a point lies: on the surface, or on the page a tab control shows
// (its display area, when the tab control is the front control there).
struct Region {
  OwnerRef owner;
  Point offset;  // the owner's client origin in surface coordinates
  Rect client;   // the owner's client area in its own coordinates
};

class SurfaceController {
 public:
  enum class Drag { None, Band, Group, Handle };
  Region RegionAt(Point p) const;

  explicit SurfaceController(DesignSurface& surface) : surface_(&surface) {}

  // The toolbox's current tool; placement sets it back to 19.
  void SetTool(int tool) { tool_ = tool; }
  int Tool() const { return tool_; }

  ControllerReply Press(Point p, Modifiers mods);
  ControllerReply Move(Point p, Modifiers mods);
  ControllerReply Release(Point p, Modifiers mods);
  ControllerReply Key(int key, Modifiers mods);
  ControllerReply Char(char32_t c);
  ControllerReply Wheel(int delta, Modifiers mods);
  ControllerReply RightPress(Point p, Modifiers mods);

  // The drag in progress and what the view draws for it: the band, or the
  // rectangles the dragged controls would take, in the coordinates of the
  // owner being dragged on (the surface or a page at DragRegion's offset).
  Drag DragKind() const { return drag_; }
  const Region& DragRegion() const { return region_; }
  Rect BandRect() const { return band_; }
  const std::vector<Rect>& GhostRects() const { return ghosts_; }
  // Ends a drag without its effect (the window lost the mouse).
  void CancelDrag() { EndDrag(); }

 private:
  // A press with the pointer on the owner's tracker at its own point.
  void MouseDown(Tracker& tracker, Point p, Modifiers mods, int hit);
  ControllerReply PagePress(const Region& region, Point p, Modifiers mods);
  ControllerReply PlaceTool(int tool, Point p);
  Tracker* DragTracker() const;
  void StartGroupDrag(Tracker& tracker, Point p);
  // The delta of a group drag, limited so that the group stays inside the client area.
  Point LimitedDelta(Point p) const;
  void EndDrag();
  DesignSurface* surface_;
  int tool_ = kNoTool;
  Drag drag_ = Drag::None;
  Region region_;  // where the drag goes on
  Point start_;
  Rect band_;
  Rect bounds_;            // the group at the press
  std::vector<ControlId> dragged_;
  std::vector<Rect> from_;  // their rectangles at the press
  std::vector<Rect> ghosts_;
  ControlId handleId_ = 0;
  int handle_ = -1;
};
