#include "properties/grid_adapter.h"

#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include "platform/wxtext.h"
#include "properties/propertieswnd.h"
#include "propcore/value_parse.h"

namespace {

wxString W(const std::u16string& s) { return qk::FromU16(s); }
std::u16string U(const wxString& s) { return qk::ToU16(s); }

wxColour ToWx(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
COLORREF FromWx(const wxColour& c) { return COLORREF(c.Red() | (c.Green() << 8) | (c.Blue() << 16)); }

// Categories carry a prefix so a group may share its name with a row (字体).
wxString CategoryName(const std::u16string& group) { return "#" + W(group); }

// A colour row: "默认" (the automatic colour, value -1) or "其他..." (the colour dialog).
const char* const kColourLabels[] = {"Default", "Other", nullptr};
const long kColourValues[] = {0, wxPG_COLOUR_CUSTOM};
wxPGChoices g_colourChoices;

class ColourRowProperty : public wxSystemColourProperty {
 public:
  ColourRowProperty(const wxString& label, const wxString& name, COLORREF value, COLORREF automatic)
      : wxSystemColourProperty(label, name, kColourLabels, kColourValues, &g_colourChoices,
                               wxColourPropertyValue(wxPG_COLOUR_CUSTOM, ToWx(value == 0xFFFFFFFFu ? automatic : value))),
        automatic_(automatic) {
    m_choices.Item(0).SetText(wxString::FromUTF8("默认"));
    m_choices.Item(1).SetText(wxString::FromUTF8("其他..."));
  }
  wxColour GetColour(int index) const override {
    return m_choices.GetValue(index) == 0 ? ToWx(automatic_) : wxColour();
  }
  // -1 for "默认", else the colour.
  COLORREF RowColour() const {
    wxColourPropertyValue v = GetVal();
    if (v.m_type == 0) return 0xFFFFFFFFu;
    return FromWx(v.m_colour);
  }
  void SetRowColour(COLORREF c) {
    wxVariant v;
    v << wxColourPropertyValue(wxPG_COLOUR_CUSTOM, ToWx(c == 0xFFFFFFFFu ? automatic_ : c));
    SetValue(v);
  }

 private:
  COLORREF automatic_;
};

// A font row: its text is the font as 13 numbers and the face; the button
// opens the font dialog with the colour.
class FontRowProperty : public wxStringProperty {
 public:
  FontRowProperty(const wxString& label, const wxString& name, const LOGFONTW& font, COLORREF colour,
                  uint32_t flags)
      : wxStringProperty(label, name, W(LogFontToText(font))), colour_(colour), font_(font), flags_(flags) {}
  const wxPGEditor* DoGetEditorClass() const override { return wxPGEditor_TextCtrlAndButton; }
  bool OnEvent(wxPropertyGrid* grid, wxWindow*, wxEvent& event) override {
    if (event.GetEventType() != wxEVT_BUTTON) return false;
    wxFontData data;
    wxFont font(wxFontInfo(std::max(1, std::abs(font_.lfHeight))).FaceName(W(font_.FaceName()))
                    .Bold(font_.lfWeight >= 700).Italic(font_.lfItalic != 0).Underlined(font_.lfUnderline != 0)
                    .Strikethrough(font_.lfStrikeOut != 0));
    data.SetInitialFont(font);
    // A row without effects offers no colour: the dialog keeps the colour it has.
    const bool effects = (flags_ & kFontDialogEffects) != 0 && colour_ != kAutomaticColour;
    if (effects) data.SetColour(ToWx(colour_));
    data.EnableEffects(effects);
    wxFontDialog dialog(grid, data);
    if (dialog.ShowModal() != wxID_OK) return false;
    const wxFontData& out = dialog.GetFontData();
    const wxFont chosen = out.GetChosenFont();
    LOGFONTW f = font_;
    f.lfHeight = -std::abs(chosen.GetPixelSize().y ? chosen.GetPixelSize().y : chosen.GetPointSize());
    f.lfWeight = chosen.GetWeight() >= wxFONTWEIGHT_BOLD ? 700 : 400;
    f.lfItalic = chosen.GetStyle() == wxFONTSTYLE_ITALIC;
    f.lfUnderline = chosen.GetUnderlined();
    f.lfStrikeOut = chosen.GetStrikethrough();
    f.SetFaceName(U(chosen.GetFaceName()));
    if (effects) colour_ = FromWx(out.GetColour());
    SetValueInEvent(W(LogFontToText(f)));
    return true;
  }
  COLORREF colour_;

 private:
  LOGFONTW font_;
  uint32_t flags_;
};

// The "..." row: the button opens the editor of the shown object through
// the pane, after the grid's event.
class DialogRowProperty : public wxStringProperty {
 public:
  using wxStringProperty::wxStringProperty;
  const wxPGEditor* DoGetEditorClass() const override { return wxPGEditor_TextCtrlAndButton; }
  bool OnEvent(wxPropertyGrid* grid, wxWindow*, wxEvent& event) override {
    if (event.GetEventType() != wxEVT_BUTTON) return false;
    const std::u16string row = U(GetName());
    grid->CallAfter([row] {
      if (CPropertiesWnd* pane = CPropertiesWnd::Instance()) pane->OnDialogRow(row);
    });
    return false;
  }
};

wxPGChoices TruthChoices() {
  wxPGChoices c;
  c.Add("True", 1);
  c.Add("False", 0);
  return c;
}

wxPGChoices TextChoices(const std::vector<std::u16string>& options) {
  wxPGChoices c;
  for (size_t i = 0; i < options.size(); ++i) c.Add(W(options[i]), int(i));
  return c;
}

wxPGProperty* Enum(const wxString& label, const wxString& name, wxPGChoices choices) {
  return new wxEnumProperty(label, name, choices);
}

wxPGProperty* MakeProperty(const PropertyRow& row) {
  const wxString label = W(row.name), name = W(row.name);
  switch (row.type) {
    case RowType::Text:
    case RowType::ReadOnlyText:
    case RowType::Integer: return new wxStringProperty(label, name);
    case RowType::SpinInteger: return new wxIntProperty(label, name);
    case RowType::Truth: return Enum(label, name, TruthChoices());
    case RowType::TruthText: {
      std::vector<std::u16string> o = {u"True", u"False"};
      return Enum(label, name, TextChoices(o));
    }
    case RowType::Option:
      // An option row that takes typed text as well.
      if (row.editable) {
        wxPGChoices choices = TextChoices(row.options);
        return new wxEditEnumProperty(label, name, choices, W(row.value.text));
      }
      [[fallthrough]];
    case RowType::Event:
    case RowType::Picture: {
      std::vector<std::u16string> options = row.options;
      if (std::find(options.begin(), options.end(), row.value.text) == options.end()) options.push_back(row.value.text);
      return Enum(label, name, TextChoices(options));
    }
    case RowType::Colour: return new ColourRowProperty(label, name, row.value.colour, row.automaticColour);
    case RowType::Font:
      return new FontRowProperty(label, name, row.value.font, row.value.colour, row.fontDialogFlags);
    case RowType::Dialog: return new DialogRowProperty(label, name);
  }
  return new wxStringProperty(label, name);
}

bool IsTypedOption(const wxPGProperty* p) { return dynamic_cast<const wxEditEnumProperty*>(p) != nullptr; }

}  // namespace

void PropertyGridAdapter::SetValue(wxPGProperty* p, const PropertyRow& row) {
  switch (row.type) {
    case RowType::Integer: p->SetValueFromString(wxString::Format("%d", row.value.number)); break;
    case RowType::SpinInteger:
      // The range follows the model (the combo box's 初始选项 after its item editor).
      p->SetAttribute(wxPG_ATTR_MIN, long(row.spinMin));
      p->SetAttribute(wxPG_ATTR_MAX, long(row.spinMax));
      p->SetValue(long(row.value.number));
      break;
    case RowType::Truth: p->SetValue(long(row.value.truth ? 1 : 0)); break;
    case RowType::Colour: static_cast<ColourRowProperty*>(p)->SetRowColour(row.value.colour); break;
    case RowType::Font:
      static_cast<FontRowProperty*>(p)->colour_ = row.value.colour;
      p->SetValue(W(LogFontToText(row.value.font)));
      break;
    case RowType::TruthText:
    case RowType::Option:
    case RowType::Event:
    case RowType::Picture: {
      if (IsTypedOption(p)) {
        p->SetValue(W(row.value.text));
        break;
      }
      const wxPGChoices& choices = p->GetChoices();
      int index = choices.Index(W(row.value.text));
      if (index < 0) {
        wxPGChoices c = choices.Copy();
        c.Add(W(row.value.text), int(c.GetCount()));
        p->SetChoices(c);
        index = p->GetChoices().Index(W(row.value.text));
      }
      p->SetChoiceSelection(index);
      break;
    }
    default: p->SetValue(W(row.value.text)); break;
  }
  p->Enable(row.enabled);
  p->SetModifiedStatus(row.Modified());
}

void PropertyGridAdapter::Show(const PaneModel& pane) {
  shown_ = pane.generation;
  wxPropertyGrid* g = grid_->GetGrid();
  g->Freeze();
  if (grid_->GetPageCount() == 0) grid_->AddPage();
  grid_->ClearPage(0);
  wxPGProperty* category = nullptr;
  std::u16string group;
  for (const PropertyRow& row : pane.rows) {
    if (!category || row.group != group) {
      group = row.group;
      category = grid_->Append(new wxPropertyCategory(W(group), CategoryName(group)));
    }
    wxPGProperty* p = grid_->AppendIn(category, MakeProperty(row));
    p->SetHelpString(W(row.description));
    if (row.type == RowType::SpinInteger) {
      p->SetEditor(wxPGEditor_SpinCtrl);
      p->SetAttribute(wxPG_ATTR_MIN, long(row.spinMin));
      p->SetAttribute(wxPG_ATTR_MAX, long(row.spinMax));
    }
    // Rows that cannot be typed into; a dialog row's button still opens its editor.
    if (row.type == RowType::ReadOnlyText ||
        (!row.editable && (row.type == RowType::Text || row.type == RowType::Integer)))
      p->ChangeFlag(wxPG_PROP_READONLY, true);
    if (row.type == RowType::Dialog && !row.editable) {
      p->ChangeFlag(wxPG_PROP_READONLY, true);
      p->ChangeFlag(wxPG_PROP_ACTIVE_BTN, true);
    }
    if (!row.enabled) p->Enable(false);
    SetValue(p, row);
  }
  g->Thaw();
  g->Refresh();
}

void PropertyGridAdapter::Sync(const PaneModel& pane) {
  if (pane.generation != shown_) return Show(pane);
  for (const PropertyRow& row : pane.rows)
    if (wxPGProperty* p = PropertyOf(row.name)) SetValue(p, row);
  grid_->GetGrid()->Refresh();
}

wxPGProperty* PropertyGridAdapter::PropertyOf(const std::u16string& rowName) const {
  return grid_->GetPropertyByName(W(rowName));
}

PropertyRow* PropertyGridAdapter::RowOf(PaneModel& pane, wxPGProperty* property) const {
  if (!property || property->IsCategory()) return nullptr;
  return pane.Find(U(property->GetName()));
}

bool PropertyGridAdapter::ReadValue(wxPGProperty* p, PropertyRow& row) const {
  switch (row.type) {
    case RowType::Integer: {
      const std::optional<int32_t> v = ParseRowInteger(U(p->GetValueAsString()));
      if (!v) return false;
      row.value.number = *v;
      return true;
    }
    case RowType::SpinInteger: {
      const std::optional<int32_t> v = ParseRowInteger(U(p->GetValueAsString()));
      if (!v) return false;
      row.value.number = *v;
      return true;
    }
    case RowType::Truth: {
      const int i = p->GetChoiceSelection();
      if (i < 0) return false;
      const std::optional<bool> v = ParseTruthText(U(p->GetChoices().GetLabel(unsigned(i))));
      if (!v) return false;
      row.value.truth = *v;
      return true;
    }
    case RowType::Colour: row.value.colour = static_cast<ColourRowProperty*>(p)->RowColour(); return true;
    case RowType::Font: {
      const std::optional<LOGFONTW> f = ParseFontText(U(p->GetValueAsString()));
      if (!f) return false;
      row.value.font = *f;
      row.value.colour = static_cast<FontRowProperty*>(p)->colour_;
      return true;
    }
    case RowType::TruthText:
    case RowType::Option:
    case RowType::Event:
    case RowType::Picture: {
      if (IsTypedOption(p)) {
        row.value.text = U(p->GetValueAsString());
        return true;
      }
      const int i = p->GetChoiceSelection();
      if (i < 0) return false;
      row.value.text = U(p->GetChoices().GetLabel(unsigned(i)));
      return true;
    }
    default: row.value.text = U(p->GetValueAsString()); return true;
  }
}

void PropertyGridAdapter::FillChoices(wxPGProperty* p, const std::vector<std::u16string>& entries,
                                      const PropertyRow& row) {
  std::vector<std::u16string> options;
  for (const auto& e : entries) options.push_back(e);
  if (std::find(options.begin(), options.end(), row.value.text) == options.end()) options.push_back(row.value.text);
  p->SetChoices(TextChoices(options));
  p->SetChoiceSelection(p->GetChoices().Index(W(row.value.text)));
}
