// The two navigation boxes above the code view: the filter (all, globals,
// functions) and the names of the file's globals and functions, following
// the caret.
#include "editor/codedoc.h"

#include <wx/bmpcbox.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>

#include <cstdint>

#include "editor/host.h"
#include "editor/scintilla_wnd.h"

namespace {

// The three pictures of the navigation boxes: all, global, function.
wxBitmap ComboPicture(const wxColour& colour, const wxString& letter) {
  wxBitmap bmp(16, 16, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetBrush(wxBrush(colour));
  dc.SetPen(wxPen(colour.ChangeLightness(70)));
  dc.DrawRoundedRectangle(1, 1, 14, 14, 3);
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFontInfo(wxSize(0, 10)).Bold());
  wxSize ext = dc.GetTextExtent(letter);
  dc.DrawText(letter, (16 - ext.x) / 2, (16 - ext.y) / 2);
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

const wxBitmap& AllPicture() {
  static wxBitmap b = ComboPicture(wxColour(90, 90, 90), "A");
  return b;
}
const wxBitmap& GlobalPicture() {
  static wxBitmap b = ComboPicture(wxColour(0, 120, 215), "G");
  return b;
}
const wxBitmap& FunctionPicture() {
  static wxBitmap b = ComboPicture(wxColour(150, 60, 180), "F");
  return b;
}

int ItemLine(wxBitmapComboBox* combo, unsigned i) {
  return static_cast<int>(reinterpret_cast<intptr_t>(combo->GetClientData(i)));
}

}  // namespace

void CQKView::CreateNavigationBoxes() {
  const long comboStyle = wxCB_READONLY | wxCLIP_CHILDREN;
  m_comboNames = new wxBitmapComboBox(m_panel, IDC_COMBO_NAMES, wxString(), wxPoint(0, 0), wxSize(0, 20), 0,
                                      nullptr, comboStyle);
  m_comboFilter = new wxBitmapComboBox(m_panel, IDC_COMBO_FILTER, wxString(), wxPoint(0, 0), wxSize(0, 20), 0,
                                       nullptr, comboStyle);
  wxFont comboFont(wxFontInfo(wxSize(0, 12)).FaceName("新宋体").Weight(500));
  m_comboNames->SetFont(comboFont);
  m_comboFilter->SetFont(comboFont);
  m_comboFilter->Append("全部", AllPicture(), reinterpret_cast<void*>(intptr_t{0}));
  m_comboFilter->Append("全局变量", GlobalPicture(), reinterpret_cast<void*>(intptr_t{1}));
  m_comboFilter->Append("自定义功能", FunctionPicture(), reinterpret_cast<void*>(intptr_t{2}));
  m_comboFilter->SetSelection(0);
}

void CQKView::BindNavigationBoxes() {
  m_comboNames->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    const int sel = m_comboNames->GetSelection();
    if (sel >= 0) GoToLine(ItemLine(m_comboNames, sel));
  });
  m_comboNames->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& ev) {
    const int sel = m_comboFilter->GetSelection();
    if (sel >= 0) FillNavigationCombo(ItemLine(m_comboFilter, sel));
    ev.Skip();
  });
  m_comboFilter->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    const int sel = m_comboFilter->GetSelection();
    if (sel < 0) return;
    FillNavigationCombo(ItemLine(m_comboFilter, sel));
    if (m_comboNames->GetCount() > 0) m_comboNames->SetSelection(0);
  });
}

void CQKView::FillNavigationCombo(int filter) {
  if (!m_comboNames) return;
  const int sel = m_comboNames->GetSelection();
  const wxString remembered = sel >= 0 ? m_comboNames->GetString(sel) : wxString();
  m_comboNames->Clear();
  const EditorFileSymbols symbols = GetEditorHost().GetFileSymbols(m_editor->GetHeldPath());
  if (filter == 0 || filter == 2) {
    for (const EditorSymbolFunction& f : symbols.functions)
      m_comboNames->Append(f.prototype, FunctionPicture(), reinterpret_cast<void*>(intptr_t{f.line}));
  }
  if (filter == 0 || filter == 1) {
    unsigned i = 0;
    for (const EditorSymbolGlobal& g : symbols.globals)
      m_comboNames->Insert(g.name, GlobalPicture(), i++, reinterpret_cast<void*>(intptr_t{g.line}));
  }
  if (!remembered.empty()) {
    int found = m_comboNames->FindString(remembered, true);
    if (found != wxNOT_FOUND) m_comboNames->SetSelection(found);
  }
  m_comboNames->Refresh();
  m_comboNames->Update();
}

void CQKView::SyncNavigationCombo() {
  if (!m_comboNames || !m_editor) return;
  const int caretLine = m_editor->LineFromPosition(m_editor->GetCurrentPos()) + 1;
  const unsigned count = m_comboNames->GetCount();
  int chosen = -1, best = 0;
  for (unsigned i = 0; i < count; ++i) {
    const int line = ItemLine(m_comboNames, i);
    if (line == caretLine) {
      chosen = static_cast<int>(i);
      break;
    }
    if (line < caretLine && (chosen < 0 || caretLine - line < best)) {
      chosen = static_cast<int>(i);
      best = caretLine - line;
    }
  }
  if (chosen < 0) return;
  const int sel = m_comboNames->GetSelection();
  const wxString text = m_comboNames->GetString(chosen);
  if (sel >= 0 && m_comboNames->GetString(sel) == text) return;
  m_comboNames->SetSelection(chosen);
  const EditorFileSymbols symbols = GetEditorHost().GetFileSymbols(m_editor->GetHeldPath());
  int category = 0;
  for (const EditorSymbolGlobal& g : symbols.globals)
    if (g.name == text) category = 1;
  if (category == 0)
    for (const EditorSymbolFunction& f : symbols.functions)
      if (f.prototype == text) category = 2;
  for (unsigned i = 0; i < m_comboFilter->GetCount(); ++i)
    if (ItemLine(m_comboFilter, i) == category) m_comboFilter->SetSelection(i);
}
