#include "designer/canvas.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/image.h>

#include "base/globals.h"
#include "designcore/handlers.h"
#include "designcore/tab_page.h"
#include "designer/tools.h"
#include "formmodel/context.h"
#include "formpaint/painter.h"
#include "platform/wxtext.h"

namespace {

const wxColour kCaptionColour(0x3C, 0x6E, 0xB4);
const wxColour kGround(0x80, 0x80, 0x80);
const wxColour kLockedHandle(192, 192, 192);
constexpr int kScrollStep = 10;  // pixels of one scroll position
constexpr int kEdgeGrip = 4;     // how far outside the frame an edge still grips

wxRect ToWx(const Rect& r, const wxPoint& origin) {
  return wxRect(r.left + origin.x, r.top + origin.y, r.Width(), r.Height());
}

}  // namespace

std::optional<wxRect> DesignCanvas::TabArrows(wxDC& dc, const CQKTab& tab, const wxRect& box) {
  if (tab.multiLine || tab.GetPageCount() == 0) return std::nullopt;
  const std::vector<wxRect> items = ControlPainter::TabHeaderRects(dc, tab, box);
  if (items.back().GetRight() <= box.GetRight()) return std::nullopt;
  const int width = 2 * kTabArrowSize, height = kTabArrowSize;
  return wxRect(box.GetRight() + 1 - width - 2, box.y + 2, width, height);
}

DesignCanvas::DesignCanvas(wxWindow* parent, DesignSurface& surface)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      surface_(&surface),
      controller_(surface) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  FitContent();
  Bind(wxEVT_PAINT, &DesignCanvas::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &DesignCanvas::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &DesignCanvas::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &DesignCanvas::OnLeftDouble, this);
  Bind(wxEVT_MOTION, &DesignCanvas::OnMotion, this);
  Bind(wxEVT_MOUSEWHEEL, &DesignCanvas::OnWheel, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &DesignCanvas::OnCaptureLost, this);
  // Typing never reaches the designed controls.
  Bind(wxEVT_CHAR, [this](wxKeyEvent&) { controller_.Char(0); });
}

wxPoint DesignCanvas::ClientOrigin() const {
  const WindowFrameGeometry g = LayoutWindowFrame(surface_->Model().window);
  return wxPoint(g.clientLeft, g.clientTop);
}

void DesignCanvas::FitContent() {
  const WindowFrameGeometry g = LayoutWindowFrame(surface_->Model().window);
  // The scroll range fits the designed window with its frame and a margin.
  SetScrollRate(kScrollStep, kScrollStep);
  SetVirtualSize(g.outer.Width() + 2 * kScrollStep, g.outer.Height() + 2 * kScrollStep);
}

DesignCanvas::Zone DesignCanvas::ZoneAt(const wxPoint& p) const {
  const WindowRecord& w = surface_->Model().window;
  const WindowFrameGeometry g = LayoutWindowFrame(w);
  const int right = g.outer.Width(), bottom = g.outer.Height();
  if (p.x < 0 || p.y < 0 || p.x >= right + kEdgeGrip || p.y >= bottom + kEdgeGrip) return Zone::Outside;
  if (p.x >= g.clientLeft && p.y >= g.clientTop && p.x < g.clientLeft + w.clientWidth &&
      p.y < g.clientTop + w.clientHeight)
    return Zone::Client;
  const bool atRight = p.x >= g.clientLeft + w.clientWidth;
  const bool atBottom = p.y >= g.clientTop + w.clientHeight;
  if (atRight && atBottom) return Zone::Corner;
  // The caption and the left and top edges neither move nor size the window.
  if (p.y < g.clientTop || p.x < g.clientLeft) return p.y >= g.caption.top && p.y < g.caption.bottom ? Zone::Caption : Zone::LeftOrTop;
  if (atRight) return Zone::Right;
  return Zone::Bottom;
}

Point DesignCanvas::ModelPoint(const wxMouseEvent& event) const {
  const wxPoint content = CalcUnscrolledPosition(event.GetPosition());
  const wxPoint origin = ClientOrigin();
  return Point{content.x - origin.x, content.y - origin.y};
}

void DesignCanvas::Apply(const ControllerReply& reply) {
  SetCurrentTool(controller_.Tool());
  if (reply.repaint) Refresh(false);
}

void DesignCanvas::SetCursorFor(const ControllerReply& reply, Zone zone) {
  static const wxCursor arrow(wxCURSOR_ARROW), we(wxCURSOR_SIZEWE), ns(wxCURSOR_SIZENS),
      nwse(wxCURSOR_SIZENWSE), nesw(wxCURSOR_SIZENESW), move(wxCURSOR_SIZING);
  const wxCursor* cursor = &arrow;
  switch (reply.hitCursor) {
    case TrackerGeometry::kTopLeft:
    case TrackerGeometry::kBottomRight: cursor = &nwse; break;
    case TrackerGeometry::kTopRight:
    case TrackerGeometry::kBottomLeft: cursor = &nesw; break;
    case TrackerGeometry::kTop:
    case TrackerGeometry::kBottom: cursor = &ns; break;
    case TrackerGeometry::kLeft:
    case TrackerGeometry::kRight: cursor = &we; break;
    case TrackerGeometry::kMiddle: cursor = &move; break;
    default:
      if (zone == Zone::Right) cursor = &we;
      else if (zone == Zone::Bottom) cursor = &ns;
      else if (zone == Zone::Corner) cursor = &nwse;
      else if (zone == Zone::Client && reply.toolCursor) cursor = &ToolCursor(GetCurrentTool());
      break;
  }
  SetCursor(*cursor);
}

void DesignCanvas::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  const Zone zone = ZoneAt(CalcUnscrolledPosition(event.GetPosition()));
  if (zone == Zone::Right || zone == Zone::Bottom || zone == Zone::Corner) {
    sizing_ = zone;
    sizeStart_ = event.GetPosition();
    startWidth_ = surface_->Model().window.clientWidth;
    startHeight_ = surface_->Model().window.clientHeight;
    if (!HasCapture()) CaptureMouse();
    return;
  }
  if (zone != Zone::Client) return;
  controller_.SetTool(GetCurrentTool());
  const Point p = ModelPoint(event);
  const ControllerReply reply = controller_.Press(p, {event.ControlDown(), event.ShiftDown()});
  // A press the controller leaves to the control underneath: a tab control
  // switches to the page whose item is under the pointer.
  if (!reply.handled) SwitchTabPage(p);
  Apply(reply);
  if (controller_.DragKind() != SurfaceController::Drag::None && !HasCapture()) CaptureMouse();
}

bool DesignCanvas::SwitchTabPage(const Point& p) {
  Tracker& tracker = surface_->GetTracker();
  const int hit = tracker.HitTestAny(p);
  if (hit < 0) return false;
  ControlNode& node = tracker.List()[size_t(hit)];
  auto* tab = std::get_if<CQKTab>(&node.record);
  if (!tab) return false;
  wxClientDC dc(this);
  const wxRect box = ToWx(node.rect, wxPoint(0, 0));
  // The two arrow buttons of a single-line tab control whose tabs do not
  // fit page back and on, never past either end.
  if (std::optional<wxRect> arrows = TabArrows(dc, *tab, box); arrows && arrows->Contains(p.x, p.y)) {
    const int page = StepTabPage(*tab, p.x >= arrows->x + arrows->width / 2);
    const bool changed = page != tab->currentPage;
    tab->SelectPage(page);
    Refresh(false);
    return changed;
  }
  const std::vector<wxRect> items = ControlPainter::TabHeaderRects(dc, *tab, box);
  for (int i = 0; i < int(items.size()); ++i)
    if (items[size_t(i)].Contains(p.x, p.y)) {
      if (i == tab->currentPage) return false;
      tab->SelectPage(i);
      Refresh(false);
      return true;
    }
  return false;
}

void DesignCanvas::OnLeftUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  if (sizing_ != Zone::Outside) {
    sizing_ = Zone::Outside;
    return;
  }
  const bool dragging = controller_.DragKind() != SurfaceController::Drag::None;
  if (!dragging && ZoneAt(CalcUnscrolledPosition(event.GetPosition())) != Zone::Client) return;
  controller_.SetTool(GetCurrentTool());
  Apply(controller_.Release(ModelPoint(event), {event.ControlDown(), event.ShiftDown()}));
}

void DesignCanvas::OnLeftDouble(wxMouseEvent& event) {
  const Point p = ModelPoint(event);
  Tracker& tracker = surface_->GetTracker();
  const int hit = tracker.HitTestAny(p);
  if (hit < 0) return;
  ControlNode& node = tracker.List()[size_t(hit)];
  // The second press of a quick double click on a tab control's items or
  // arrow buttons pages as a single one does.
  if (node.Kind() == CTRL_TAB) {
    if (SwitchTabPage(p)) Refresh(false);
    return;
  }
  if (auto* button = std::get_if<CQKButton>(&node.record)) {
    button->name = node.name;
    // A plain event: the handler's stub has no special body.
    const std::u16string handler = button->OnReflectDoubleClicked();
    if (!handler.empty()) GetDesignHost().GoToEventHandler(handler, kHandlerPlain);
  }
}

void DesignCanvas::OnMotion(wxMouseEvent& event) {
  if (sizing_ != Zone::Outside) {
    WindowRecord& w = surface_->Model().window;
    const wxPoint d = event.GetPosition() - sizeStart_;
    const int width = sizing_ == Zone::Bottom ? startWidth_ : std::max(0, startWidth_ + d.x);
    const int height = sizing_ == Zone::Right ? startHeight_ : std::max(0, startHeight_ + d.y);
    if (width != w.clientWidth || height != w.clientHeight) {
      w.clientWidth = width;
      w.clientHeight = height;
      FitContent();
      ReportWindowSize();
      Refresh(false);
    }
    return;
  }
  const Zone zone = ZoneAt(CalcUnscrolledPosition(event.GetPosition()));
  controller_.SetTool(GetCurrentTool());
  const ControllerReply reply = controller_.Move(ModelPoint(event), {event.ControlDown(), event.ShiftDown()});
  if (controller_.DragKind() == SurfaceController::Drag::None) SetCursorFor(reply, zone);
  Apply(reply);
}

void DesignCanvas::ReportWindowSize() const {
  const WindowRecord& w = surface_->Model().window;
  const WindowFrameGeometry g = LayoutWindowFrame(w);
  GetDesignHost().UpdateWindowSizeRow(w.name, u"窗口宽度", qk::ToU16(wxString::Format("%d", g.outer.Width())));
  GetDesignHost().UpdateWindowSizeRow(w.name, u"窗口高度", qk::ToU16(wxString::Format("%d", g.outer.Height())));
}

bool DesignCanvas::WheelStep(int delta) {
  if (delta != 120 && delta != -120) return false;
  int x = 0, y = 0;
  GetViewStart(&x, &y);
  const int target = y + (delta > 0 ? -1 : 1);
  int unitX = 0, unitY = 0;
  GetScrollPixelsPerUnit(&unitX, &unitY);
  const int last = unitY > 0 ? std::max(0, (GetVirtualSize().y - GetClientSize().y + unitY - 1) / unitY) : 0;
  if (target < 0 || target > last) return false;
  Scroll(x, target);
  return true;
}

void DesignCanvas::OnWheel(wxMouseEvent& event) {
  // The wheel scrolls only by exact single steps; never the default scroll.
  WheelStep(event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL ? event.GetWheelRotation() : 0);
}

void DesignCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) {
  sizing_ = Zone::Outside;
  if (controller_.DragKind() != SurfaceController::Drag::None) {
    // A drag the system took away ends where it started: nothing moves.
    controller_.CancelDrag();
    Refresh(false);
  }
}

void DesignCanvas::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DoPrepareDC(dc);
  // Only what the update region needs, in content coordinates.
  wxRect area = GetUpdateRegion().GetBox();
  area.SetPosition(CalcUnscrolledPosition(area.GetPosition()));
  Render(dc, area);
}

void DesignCanvas::DrawBackground(wxDC& dc, const wxPoint& origin) {
  const WindowRecord& w = surface_->Model().window;
  if (w.backImage.empty()) return;
  if (w.backImage != backName_) {
    backName_ = w.backImage;
    background_ = wxBitmap();
    const wxString path =
        JoinPath(JoinPath(qk::FromU16(GetFormContext().SourceFolder()), wxString::FromUTF8("资源")), qk::FromU16(w.backImage));
    wxImage image;
    if (wxFileExists(path) && image.LoadFile(path)) background_ = wxBitmap(image);
  }
  if (background_.IsOk()) dc.DrawBitmap(background_, origin, true);
}

wxRect DesignCanvas::ContentRect() const {
  const wxSize content = GetVirtualSize();
  return wxRect(0, 0, std::max(content.x, GetClientSize().x) + 1, std::max(content.y, GetClientSize().y) + 1);
}

void DesignCanvas::Render(wxDC& dc) { Render(dc, ContentRect()); }

void DesignCanvas::Render(wxDC& dc, const wxRect& area) {
  const WindowRecord& w = surface_->Model().window;
  const WindowFrameGeometry g = LayoutWindowFrame(w);
  const wxRect all = ContentRect();
  const int wide = all.width, high = all.height;
  const int outerW = g.outer.Width(), outerH = g.outer.Height();
  // Each pixel of the area is filled once: the ground around the window, the
  // frame around the client area, the client area by its own colour below.
  const auto fill = [&](int x, int y, int width, int height) {
    const wxRect r = wxRect(x, y, std::max(0, width), std::max(0, height)).Intersect(area);
    if (!r.IsEmpty()) dc.DrawRectangle(r);
  };
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(kGround));
  fill(outerW, 0, wide - outerW, high);
  fill(0, outerH, outerW, high - outerH);
  const wxRect outer(0, 0, outerW, outerH);
  if (!outer.Intersects(area)) return;
  dc.SetBrush(wxBrush(ControlPainter::Colour(GetSysColour(SysColour::ButtonFace))));
  const int clientRight = g.clientLeft + std::max(0, w.clientWidth), clientBottom = g.clientTop + std::max(0, w.clientHeight);
  fill(0, 0, outerW, g.clientTop);
  fill(0, clientBottom, outerW, outerH - clientBottom);
  fill(0, g.clientTop, g.clientLeft, clientBottom - g.clientTop);
  fill(clientRight, g.clientTop, outerW - clientRight, clientBottom - g.clientTop);
  dc.SetPen(wxPen(wxColour(0x64, 0x64, 0x64)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(outer);
  const wxRect caption(g.caption.left, g.caption.top, g.caption.Width(), g.caption.Height());
  if (caption.Intersects(area)) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kCaptionColour));
    dc.DrawRectangle(caption);
    const wxString title = qk::FromU16(w.title);
    if (!title.empty()) {
      dc.SetTextForeground(*wxWHITE);
      const wxSize extent = dc.GetTextExtent(title);
      // Clipped only when the title (with room for a glyph's overhang) is
      // longer than the caption.
      const bool clipTitle = 6 + extent.x + 4 > caption.width || extent.y > caption.height;
      if (clipTitle) dc.SetClippingRegion(caption);
      dc.DrawText(title, caption.x + 6, caption.y + (caption.height - extent.y) / 2);
      if (clipTitle) dc.DestroyClippingRegion();
    }
  }
  // The client area: its colour, the picture at the top left, the controls
  // and the marks, clipped to it.
  const wxPoint origin(g.clientLeft, g.clientTop);
  if (w.clientWidth <= 0 || w.clientHeight <= 0) return;
  const wxRect clientArea(origin.x, origin.y, w.clientWidth, w.clientHeight);
  if (!clientArea.Intersects(area)) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ControlPainter::Colour(w.backColour)));
  fill(clientArea.x, clientArea.y, clientArea.width, clientArea.height);
  // Clipped only when something reaches past the client area: a clip makes
  // every drawing call dearer. A control wholly outside the area to paint
  // is not drawn.
  bool clip = false;
  const Rect client{0, 0, w.clientWidth, w.clientHeight};
  const int reach = TrackerGeometry::kHandleSize + 2;
  const Rect shown{area.x - origin.x - reach, area.y - origin.y - reach, area.GetRight() + 1 - origin.x + reach,
                   area.GetBottom() + 1 - origin.y + reach};
  const auto& nodes = surface_->Model().nodes;
  std::vector<const ControlNode*> drawn;
  drawn.reserve(nodes.size());
  // The list is in display order, index 0 in front: painted from the back.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const Rect r = TrackerGeometry::Normalized(it->rect);
    if (r.right <= shown.left || r.left >= shown.right || r.bottom <= shown.top || r.top >= shown.bottom) continue;
    drawn.push_back(&*it);
    if (!TrackerGeometry::Contains(client, Rect{r.left - reach, r.top - reach, r.right + reach, r.bottom + reach}))
      clip = true;
  }
  if (controller_.DragKind() != SurfaceController::Drag::None) clip = true;
  if (!w.backImage.empty()) clip = true;
  if (clip) dc.SetClippingRegion(clientArea);
  DrawBackground(dc, origin);
  ControlPainter painter(this);
  for (const ControlNode* node : drawn) {
    const CQKTab* tab = node->As<CQKTab>();
    const wxRect box = ToWx(TrackerGeometry::Normalized(node->rect), origin);
    // The items of a single-line tab control that do not fit end at its
    // edge, under its arrow buttons.
    if (tab && TabArrows(dc, *tab, box)) {
      wxDCClipper inside(dc, box);
      painter.Paint(dc, *node, origin);
      DrawTabArrows(dc, *tab, box);
      continue;
    }
    painter.Paint(dc, *node, origin);
  }
  DrawMarks(dc, origin);
  if (clip) dc.DestroyClippingRegion();
}

void DesignCanvas::DrawTabArrows(wxDC& dc, const CQKTab& tab, const wxRect& box) const {
  const std::optional<wxRect> arrows = TabArrows(dc, tab, box);
  if (!arrows) return;
  const wxColour face = ControlPainter::Colour(GetSysColour(SysColour::ButtonFace));
  const wxColour edge = ControlPainter::Colour(GetSysColour(SysColour::ButtonShadow));
  for (int k = 0; k < 2; ++k) {
    const wxRect button(arrows->x + k * kTabArrowSize, arrows->y, kTabArrowSize, arrows->height);
    dc.SetPen(wxPen(edge));
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(button);
    const int cx = button.x + button.width / 2, cy = button.y + button.height / 2, d = k == 0 ? -1 : 1;
    const wxPoint tip[] = {{cx + 3 * d, cy}, {cx - 2 * d, cy - 4}, {cx - 2 * d, cy + 4}};
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, tip);
  }
}

void DesignCanvas::DrawMarks(wxDC& dc, const wxPoint& origin) const {
  DrawTrackerMarks(dc, surface_->GetTracker(), origin);
  // The marks of the page each tab control shows, at the page's origin.
  for (const ControlNode& node : surface_->Model().nodes) {
    const CQKTab* tab = node.As<CQKTab>();
    if (!tab || tab->shownPage < 0 || tab->shownPage >= tab->GetPageCount()) continue;
    const Tracker* page = surface_->TrackerOf(OwnerRef{node.id, tab->pages[size_t(tab->shownPage)].id});
    const Rect d = tab->PageRect(TrackerGeometry::Normalized(node.rect));
    if (page) DrawTrackerMarks(dc, *page, origin + wxPoint(d.left, d.top));
  }
  // The drag: the band, or where the dragged controls would go, on the
  // owner dragged on.
  const Point offset = controller_.DragRegion().offset;
  const wxPoint at = origin + wxPoint(offset.x, offset.y);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // A plain line: a dotted one costs far more to draw for a large group.
  dc.SetPen(wxPen(wxColour(0x40, 0x40, 0x40), 1));
  switch (controller_.DragKind()) {
    case SurfaceController::Drag::Band: dc.DrawRectangle(ToWx(controller_.BandRect(), at)); break;
    case SurfaceController::Drag::Group:
    case SurfaceController::Drag::Handle:
      for (const Rect& r : controller_.GhostRects()) dc.DrawRectangle(ToWx(TrackerGeometry::Normalized(r), at));
      break;
    default: break;
  }
}

void DesignCanvas::DrawTrackerMarks(wxDC& dc, const Tracker& tracker, const wxPoint& origin) const {
  const auto& list = tracker.List();
  const auto handles = [&](const Rect& r, const wxColour& colour) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    for (int h = 0; h < 8; ++h) dc.DrawRectangle(ToWx(TrackerGeometry::HandleRect(r, h), origin));
  };
  for (size_t i = 0; i < list.size(); ++i) {
    const Tracker::Mark mark = tracker.MarkOf(int(i));
    if (mark == Tracker::Mark::None) continue;
    const Rect r = TrackerGeometry::Normalized(list[i].rect);
    switch (mark) {
      case Tracker::Mark::PrimaryFrame:
      case Tracker::Mark::LockedPrimaryFrame:
        dc.SetPen(wxPen(wxColour(255, 0, 0), 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(ToWx(r, origin).Inflate(2));
        handles(r, mark == Tracker::Mark::LockedPrimaryFrame ? kLockedHandle : *wxBLACK);
        break;
      case Tracker::Mark::LockedHandles: handles(r, kLockedHandle); break;
      default: handles(r, *wxBLACK); break;
    }
  }
}
