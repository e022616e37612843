// A check box drawn by the program: a box with a tick and its label. The
// toolkit's own check box takes its tick from the theme's vector picture,
// which is rendered as soon as a ticked box is styled, before the window that
// holds it can be shown; this one draws its tick with two strokes. It behaves
// as a check box does: a click or Space toggles it and sends wxEVT_CHECKBOX
// with the new state.
#pragma once

#include <wx/control.h>

class CDrawnCheckBox : public wxControl {
 public:
  CDrawnCheckBox(wxWindow* parent, wxWindowID id, const wxString& label);

  bool GetValue() const { return m_value; }
  bool IsChecked() const { return m_value; }
  // Sets the state without an event, as wxCheckBox::SetValue does.
  void SetValue(bool value);

  bool AcceptsFocus() const override { return IsEnabled(); }

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void OnPaint(wxPaintEvent&);
  void OnLeftDown(wxMouseEvent&);
  void OnLeftUp(wxMouseEvent&);
  void OnKeyDown(wxKeyEvent&);
  void Toggle();
  // The box's side in pixels and the gap between box and label.
  int BoxSide() const;
  int Gap() const;

  bool m_value = false;
  bool m_pressed = false;
};
