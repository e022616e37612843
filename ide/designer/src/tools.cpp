#include "designer/tools.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <array>
#include <memory>

#include "designcore/surface.h"
#include "formmodel/kinds.h"

namespace {

int g_currentTool = kNoTool;

const char* const kToolNames[kCtrlKindCount] = {"标签",   "按钮",   "编辑框", "单选框", "复选框", "下拉框",
                                               "分组框", "列表框", "进度条", "日期框", "图片框", "滑块",
                                               "浏览框", "选项卡", "定时器", "热键",   "浏览器", "表格"};

const wxColour kInk(0x20, 0x30, 0x50);
const wxColour kBlue(0x2E, 0x6F, 0xD0);
const wxColour kFace(0xF0, 0xF0, 0xF0);
const wxColour kGreen(0x2E, 0xA0, 0x4A);
const wxColour kOrange(0xE0, 0x80, 0x20);

// The sign of a tool in a 16 x 16 box at (x, y).
void DrawSign(wxDC& dc, int tool, int x, int y) {
  dc.SetPen(wxPen(kInk));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  switch (tool) {
    case CTRL_STATIC:  // a capital A
      dc.DrawLine(x + 3, y + 14, x + 8, y + 2);
      dc.DrawLine(x + 8, y + 2, x + 13, y + 14);
      dc.DrawLine(x + 5, y + 9, x + 11, y + 9);
      break;
    case CTRL_BUTTON:
      dc.SetBrush(wxBrush(kFace));
      dc.DrawRoundedRectangle(x + 1, y + 4, 14, 9, 2);
      dc.SetPen(wxPen(kBlue));
      dc.DrawLine(x + 5, y + 8, x + 11, y + 8);
      break;
    case CTRL_EDIT:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(x + 1, y + 4, 14, 9);
      dc.DrawLine(x + 4, y + 6, x + 4, y + 11);
      dc.DrawLine(x + 3, y + 6, x + 6, y + 6);
      dc.DrawLine(x + 3, y + 11, x + 6, y + 11);
      break;
    case CTRL_RADIO:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawCircle(x + 8, y + 8, 6);
      dc.SetBrush(wxBrush(kGreen));
      dc.SetPen(wxPen(kGreen));
      dc.DrawCircle(x + 8, y + 8, 3);
      break;
    case CTRL_CHECK:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(x + 2, y + 2, 12, 12);
      dc.SetPen(wxPen(kGreen, 2));
      dc.DrawLine(x + 4, y + 8, x + 7, y + 11);
      dc.DrawLine(x + 7, y + 11, x + 12, y + 4);
      break;
    case CTRL_COMBOBOX: {
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(x + 0, y + 4, 16, 9);
      dc.SetBrush(wxBrush(kFace));
      dc.DrawRectangle(x + 10, y + 4, 6, 9);
      const wxPoint arrow[] = {{x + 11, y + 7}, {x + 15, y + 7}, {x + 13, y + 10}};
      dc.SetBrush(wxBrush(kInk));
      dc.DrawPolygon(3, arrow);
      break;
    }
    case CTRL_GROUP:
      dc.DrawRectangle(x + 1, y + 4, 14, 11);
      dc.SetPen(wxPen(kOrange));
      dc.DrawLine(x + 3, y + 4, x + 9, y + 4);
      break;
    case CTRL_LIST:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(x + 1, y + 1, 14, 14);
      dc.SetPen(wxPen(kBlue));
      for (int row = 0; row < 3; ++row) dc.DrawLine(x + 3, y + 4 + row * 4, x + 13, y + 4 + row * 4);
      break;
    case CTRL_PROGRESS:
      dc.DrawRectangle(x + 0, y + 5, 16, 7);
      dc.SetBrush(wxBrush(kGreen));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(x + 1, y + 6, 9, 5);
      break;
    case CTRL_DATE:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(x + 1, y + 2, 14, 13);
      dc.SetBrush(wxBrush(wxColour(0xD0, 0x30, 0x30)));
      dc.DrawRectangle(x + 1, y + 2, 14, 4);
      dc.DrawPoint(x + 5, y + 9);
      dc.DrawPoint(x + 8, y + 9);
      dc.DrawPoint(x + 11, y + 9);
      dc.DrawPoint(x + 5, y + 12);
      break;
    case CTRL_PICTURE: {
      dc.SetBrush(wxBrush(wxColour(0xB8, 0xDC, 0xF8)));
      dc.DrawRectangle(x + 1, y + 2, 14, 12);
      const wxPoint hill[] = {{x + 2, y + 13}, {x + 7, y + 7}, {x + 10, y + 10}, {x + 14, y + 13}};
      dc.SetBrush(wxBrush(kGreen));
      dc.DrawPolygon(4, hill);
      dc.SetBrush(wxBrush(kOrange));
      dc.DrawCircle(x + 11, y + 5, 2);
      break;
    }
    case CTRL_SLIDER:
      dc.DrawLine(x + 1, y + 8, x + 15, y + 8);
      dc.SetBrush(wxBrush(kBlue));
      dc.DrawRectangle(x + 6, y + 3, 4, 10);
      break;
    case CTRL_PATH:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(x + 0, y + 4, 11, 9);
      dc.SetBrush(wxBrush(kFace));
      dc.DrawRectangle(x + 11, y + 4, 5, 9);
      dc.DrawPoint(x + 12, y + 10);
      dc.DrawPoint(x + 14, y + 10);
      break;
    case CTRL_TAB:
      dc.DrawRectangle(x + 1, y + 5, 14, 10);
      dc.SetBrush(wxBrush(kBlue));
      dc.DrawRectangle(x + 1, y + 2, 6, 4);
      dc.SetBrush(wxBrush(kFace));
      dc.DrawRectangle(x + 7, y + 3, 5, 3);
      break;
    case CTRL_TIMER:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawCircle(x + 8, y + 8, 7);
      dc.SetPen(wxPen(wxColour(0xD0, 0x30, 0x30)));
      dc.DrawLine(x + 8, y + 8, x + 8, y + 3);
      dc.DrawLine(x + 8, y + 8, x + 12, y + 8);
      break;
    case CTRL_HOTKEY:
      dc.SetBrush(wxBrush(kFace));
      dc.DrawRoundedRectangle(x + 0, y + 3, 16, 11, 2);
      for (int k = 0; k < 4; ++k) dc.DrawRectangle(x + 2 + k * 3, y + 5, 2, 2);
      dc.DrawLine(x + 4, y + 11, x + 12, y + 11);
      break;
    case CTRL_EXPLORER:
      dc.SetBrush(wxBrush(wxColour(0x9C, 0xCC, 0xF4)));
      dc.DrawCircle(x + 8, y + 8, 7);
      dc.DrawEllipse(x + 5, y + 1, 6, 14);
      dc.DrawLine(x + 1, y + 8, x + 15, y + 8);
      break;
    case CTRL_GRIDCTRL:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(x + 0, y + 1, 16, 14);
      dc.SetBrush(wxBrush(kFace));
      dc.DrawRectangle(x + 0, y + 1, 16, 4);
      for (int c = 1; c < 3; ++c) dc.DrawLine(x + c * 5, y + 1, x + c * 5, y + 15);
      dc.DrawLine(x + 0, y + 10, x + 16, y + 10);
      break;
    default: {  // the pointer: an arrow
      const wxPoint arrow[] = {{x + 3, y + 1}, {x + 3, y + 14}, {x + 6, y + 11}, {x + 9, y + 15},
                               {x + 11, y + 14}, {x + 8, y + 10}, {x + 12, y + 10}};
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.SetPen(*wxBLACK_PEN);
      dc.DrawPolygon(7, arrow);
      break;
    }
  }
}

}  // namespace

int GetCurrentTool() { return g_currentTool; }
void SetCurrentTool(int tool) { g_currentTool = tool; }

wxBitmap ToolButtonImage(int tool) {
  if (tool != kNoTool && (tool < 0 || tool >= kCtrlKindCount)) return wxBitmap();
  // Drawn on white, white then made transparent, so the button's own
  // background shows through.
  wxBitmap bitmap(100, 16, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    DrawSign(dc, tool, 0, 0);
    dc.SetFont(wxFont(wxFontInfo(9)));
    dc.SetTextForeground(*wxBLACK);
    const wxString name = wxString::FromUTF8(tool == kNoTool ? "默认" : kToolNames[tool]);
    dc.DrawText(name, 22, (16 - dc.GetTextExtent(name).y) / 2);
  }
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(255, 255, 255);
  return wxBitmap(image);
}

wxImage ToolCursorImage(int kind) {
  if (kind < 0 || kind >= kCtrlKindCount) return wxImage();
  wxBitmap bitmap(32, 32, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The cross, black with a light edge so it shows on any ground.
    dc.SetPen(wxPen(wxColour(0xFE, 0xFE, 0xFE), 3));
    dc.DrawLine(7, 0, 7, 15);
    dc.DrawLine(0, 7, 15, 7);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(7, 0, 7, 15);
    dc.DrawLine(0, 7, 15, 7);
    DrawSign(dc, kind, 14, 14);
  }
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(255, 255, 255);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 7);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 7);
  return image;
}

const wxCursor& ToolCursor(int kind) {
  static std::array<std::unique_ptr<wxCursor>, kCtrlKindCount> cursors;
  static const wxCursor none;
  if (kind < 0 || kind >= kCtrlKindCount) return none;
  auto& cursor = cursors[size_t(kind)];
  if (!cursor) cursor = std::make_unique<wxCursor>(ToolCursorImage(kind));
  return *cursor;
}
