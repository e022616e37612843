#include "frame/statusbar.h"

#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>

#include "frame/desktop.h"
#include "frame/frame_ids.h"

namespace {
const int kProgressWidth = 210;  // the label and a 160-pixel bar
}

CQKStatusBar::CQKStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE) {
  m_elements = {
      {kStatusMain, "状态", wxString(), -1, true},
      {kStatusCaret, "位置", wxString(), 150, true},
      {kStatusFileSize, "文件大小:", wxString(), 130, true},
      {kStatusLink, "QK脚本开发工具官网", "QK官网", 160, true},
  };
  m_link = new wxHyperlinkCtrl(this, kStatusLink, "QK脚本开发工具官网", kQkWebsite, wxDefaultPosition,
                               wxDefaultSize, wxHL_ALIGN_CENTRE | wxNO_BORDER);
  m_link->SetToolTip("QK官网");
  m_link->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) {
    // Nothing happens when the link has no text.
    if (!m_link->GetLabel().empty()) LaunchUrl(kQkWebsite);
  });
  Bind(wxEVT_SIZE, &CQKStatusBar::OnSize, this);
  Bind(wxEVT_MOTION, &CQKStatusBar::OnMotion, this);
  ApplyFields();
}

CQKStatusBar::Element* CQKStatusBar::Find(int id) {
  for (Element& e : m_elements)
    if (e.id == id) return &e;
  return nullptr;
}

const CQKStatusBar::Element* CQKStatusBar::Find(int id) const {
  for (const Element& e : m_elements)
    if (e.id == id) return &e;
  return nullptr;
}

bool CQKStatusBar::HasElement(int id) const { return Find(id) != nullptr; }

int CQKStatusBar::FieldOf(int id) const {
  for (size_t i = 0; i < m_elements.size(); ++i)
    if (m_elements[i].id == id) return static_cast<int>(i);
  return -1;
}

void CQKStatusBar::ApplyFields() {
  std::vector<int> widths;
  for (const Element& e : m_elements) widths.push_back(e.visible ? e.width : 0);
  SetFieldsCount(static_cast<int>(widths.size()), widths.data());
  for (size_t i = 0; i < m_elements.size(); ++i) {
    const Element& e = m_elements[i];
    bool drawn = e.visible && e.id != kStatusLink && e.id != kStatusProgress;
    SetStatusText(drawn ? e.text : wxString(), static_cast<int>(i));
  }
  PlaceChildren();
}

void CQKStatusBar::PlaceChildren() {
  wxRect r;
  int link = FieldOf(kStatusLink);
  if (m_link && link >= 0 && GetFieldRect(link, r)) {
    m_link->SetSize(r.Deflate(1));
    m_link->Show(IsElementVisible(kStatusLink));
  }
  int progress = FieldOf(kStatusProgress);
  if (m_gauge && progress >= 0 && GetFieldRect(progress, r)) {
    int labelWidth = m_gaugeLabel->GetBestSize().x;
    int height = std::min(22, r.height);
    m_gaugeLabel->SetSize(r.x + 2, r.y + (r.height - m_gaugeLabel->GetBestSize().y) / 2, labelWidth, -1);
    m_gauge->SetSize(r.x + 4 + labelWidth, r.y + (r.height - height) / 2, 160, height);
  }
}

void CQKStatusBar::SetElementText(int id, const wxString& text, const wxString& tip) {
  Element* e = Find(id);
  if (!e) return;
  e->text = text;
  e->tip = tip;
  e->visible = true;
  ApplyFields();
}

void CQKStatusBar::ShowElement(int id, bool show) {
  if (Element* e = Find(id)) {
    e->visible = show;
    ApplyFields();
  }
}

bool CQKStatusBar::IsElementVisible(int id) const {
  const Element* e = Find(id);
  return e && e->visible;
}

wxString CQKStatusBar::GetElementText(int id) const {
  const Element* e = Find(id);
  return e ? e->text : wxString();
}

wxString CQKStatusBar::GetElementTip(int id) const {
  const Element* e = Find(id);
  return e ? e->tip : wxString();
}

bool CQKStatusBar::AddProgress() {
  if (HasElement(kStatusProgress)) return false;
  // Before the link, which stays last.
  m_elements.insert(m_elements.end() - 1, Element{kStatusProgress, "进度: ", wxString(), kProgressWidth, true});
  m_gaugeLabel = new wxStaticText(this, wxID_ANY, "进度: ");
  m_gauge = new wxGauge(this, kStatusProgress, 100, wxDefaultPosition, wxSize(160, 22), wxGA_HORIZONTAL | wxGA_SMOOTH);
  m_gauge->SetValue(0);
  ApplyFields();
  return true;
}

bool CQKStatusBar::RemoveProgress() {
  int field = FieldOf(kStatusProgress);
  if (field < 0) return false;
  m_elements.erase(m_elements.begin() + field);
  m_gauge->Destroy();
  m_gaugeLabel->Destroy();
  m_gauge = nullptr;
  m_gaugeLabel = nullptr;
  ApplyFields();
  return true;
}

void CQKStatusBar::SetProgressPos(int pos) {
  if (!m_gauge) return;
  m_gauge->SetValue(std::max(0, std::min(100, pos)));
  m_gauge->Update();
}

int CQKStatusBar::GetProgressPos() const { return m_gauge ? m_gauge->GetValue() : 0; }

void CQKStatusBar::Relayout() {
  PlaceChildren();
  Refresh(true);
  Update();
}

void CQKStatusBar::OnSize(wxSizeEvent& event) {
  event.Skip();
  PlaceChildren();
}

void CQKStatusBar::OnMotion(wxMouseEvent& event) {
  event.Skip();
  int field = -1;
  for (int i = 0; i < GetFieldsCount(); ++i) {
    wxRect r;
    if (GetFieldRect(i, r) && r.Contains(event.GetPosition())) field = i;
  }
  if (field == m_tipField) return;
  m_tipField = field;
  wxString tip = field >= 0 && static_cast<size_t>(field) < m_elements.size() ? m_elements[field].tip : wxString();
  if (tip.empty()) UnsetToolTip();
  else SetToolTip(tip);
}
