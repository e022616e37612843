// The main frame's status bar: the status text (120), the caret position
// (121), the file size (159), a progress bar added and removed at run time
// (160) and the link to the maker's page (162). Each element has a text and a
// tooltip and can be hidden. UI thread only.
#pragma once

#include <wx/statusbr.h>

#include <vector>

class wxGauge;
class wxHyperlinkCtrl;
class wxStaticText;

class CQKStatusBar : public wxStatusBar {
 public:
  explicit CQKStatusBar(wxWindow* parent);

  // Sets an element's text and tooltip and makes it visible.
  void SetElementText(int id, const wxString& text, const wxString& tip);
  void ShowElement(int id, bool show);
  bool HasElement(int id) const;
  bool IsElementVisible(int id) const;
  wxString GetElementText(int id) const;
  wxString GetElementTip(int id) const;
  // The field index an element occupies now; -1 when it is not there.
  int FieldOf(int id) const;

  // The progress element: "进度: " and a bar from 0 to 100. Adding it twice
  // keeps one; false when nothing changed.
  bool AddProgress();
  bool RemoveProgress();
  void SetProgressPos(int pos);
  int GetProgressPos() const;
  wxGauge* progressGauge() const { return m_gauge; }
  wxHyperlinkCtrl* link() const { return m_link; }

  // Recomputes the fields and redraws at once.
  void Relayout();

 private:
  struct Element {
    int id;
    wxString text, tip;
    int width;
    bool visible;
  };
  Element* Find(int id);
  const Element* Find(int id) const;
  void ApplyFields();
  void PlaceChildren();
  void OnSize(wxSizeEvent& event);
  void OnMotion(wxMouseEvent& event);

  std::vector<Element> m_elements;
  wxGauge* m_gauge = nullptr;
  wxStaticText* m_gaugeLabel = nullptr;
  wxHyperlinkCtrl* m_link = nullptr;
  int m_tipField = -2;
};
