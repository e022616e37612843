// The assistant's small widgets: a colour swatch, the drag-to-pick icon and a
// held picture from the program's compiled-in PNGs.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/panel.h>

#include <cstdint>
#include <memory>

class wxDC;

// A swatch of one colour (COLORREF, red in the low byte), painted by itself.
class CColorPictureCtrl : public wxPanel {
 public:
  CColorPictureCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
  // Stores the colour and repaints at once.
  void SetColor(uint32_t colour);
  uint32_t GetColor() const { return m_color; }

 private:
  void OnPaint(wxPaintEvent& event);
  uint32_t m_color = 0;
};

// What the owner of a pick icon does with a drag (the dictionary page here,
// the capture tool's pages there).
class IMyPicOwner {
 public:
  virtual ~IMyPicOwner() = default;
  // While a window is bound, presses and releases are ignored.
  virtual bool IsWindowBound() const = 0;
  virtual void OnPickStarted() = 0;
  virtual void OnPickEnded() = 0;
};

// The pictures of a pick icon: the idle and the held icon, the cursor, and
// the look-up that gives a picture for an id (null: QK's "PNG" resources).
struct MyPicLook {
  int idleIcon = 497;
  int heldIcon = 498;
  int cursor = 499;
  wxImage (*image)(int id) = nullptr;
};

// The drag-to-pick icon: the idle icon (497 in QK); pressed, it captures the
// mouse, shows the held icon (498) and the cursor (499) until the button is
// released anywhere.
class CMyPic : public wxPanel {
 public:
  CMyPic(wxWindow* parent, wxWindowID id, IMyPicOwner* owner, const wxPoint& pos = wxDefaultPosition,
         const MyPicLook& look = MyPicLook());
  // The icon resource shown now (497 or 498).
  int shownIcon() const { return m_icon; }
  bool held() const { return m_held; }

  static constexpr int kIdleIcon = 497;
  static constexpr int kHeldIcon = 498;
  static constexpr int kCursor = 499;

 private:
  void ShowIcon(int id);
  void End();
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  IMyPicOwner* m_owner;
  MyPicLook m_look;
  wxBitmap m_bitmap;
  int m_icon = 0;
  bool m_held = false;
};

// The cursor drawn for resource 499 (hot spot at its centre).
wxCursor PickCursor();
// The cursor of a look (hot spot at its centre; a cross when it has none).
wxCursor PickCursor(const MyPicLook& look);

// A picture from the program's "PNG" resources.
class CPngImage2 {
 public:
  virtual ~CPngImage2();
  // False when a picture is already held or the resource is none or no PNG.
  bool LoadFromResource(int id);
  bool Draw(wxDC& dc, int x, int y) const;
  bool DrawStretched(wxDC& dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                     int srcHeight) const;
  void Free();
  bool loaded() const { return m_picture != nullptr; }
  const wxBitmap* picture() const { return m_picture.get(); }

 private:
  std::unique_ptr<wxBitmap> m_picture;
};
