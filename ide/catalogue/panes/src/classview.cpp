#include "catalogue_panes/classview.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "catalogue/api_catalogue.h"
#include "catalogue/function_text.h"
#include "catalogue_panes/library_images.h"
#include "frame/frame_ids.h"
#include "frame/mainframe.h"
#include "frame/viewtree.h"
#include "platform/wxtext.h"

CClassView::CClassView(wxWindow* parent, wxWindowID id, bool highColourIcons)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN) {
  // Made at a size of its own: AdjustLayout places it, and the best size the
  // toolkit would work out for a default size is never used.
  m_tree = new CViewTree(this, IDC_TREE, wxDefaultPosition, wxSize(100, 100),
                         wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_NONE);
  m_tree->SetMinSize(wxDefaultSize);
  m_search = new wxTextCtrl(this, IDC_SEARCH_BOX, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
  m_button = new wxButton(this, IDC_SEARCH_BUTTON, "查找", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  wxFont font = GetFont().IsOk() ? GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  m_search->SetFont(font);
  m_button->SetFont(font);
  m_images = MakeLibraryImageList(highColourIcons);
  m_tree->SetImageList(m_images.get());
  m_tree->AddRoot(wxString());
  // The three roots come right after the main window first shows: their
  // thousands of items would hold the window back. A project loaded before
  // then builds its own root, and these are not added over it.
  CallAfter([this] {
    if (m_rootsTouched) return;
    BuildWindowsRoot();
    BuildAndroidRoot();
    BuildCloudRoot();
  });

  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CClassView::OnSelChanged, this);
  m_tree->Bind(wxEVT_RIGHT_DOWN, &CClassView::OnTreeRightDown, this);
  m_search->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Search(); });
  m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Search(); });
  // Typing selects the first top-level item.
  m_search->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    wxTreeItemIdValue cookie;
    wxTreeItemId first = m_tree->GetFirstChild(m_tree->GetRootItem(), cookie);
    if (first.IsOk()) SelectItem(first);
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    AdjustLayout();
    e.Skip();
  });
  // A one-pixel frame in the shadow colour around the tree.
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    wxRect r = m_tree->GetRect().Inflate(1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(r);
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_tree->SetFocus(); });
  AdjustLayout();
}

CClassView::~CClassView() {
  // The tree goes after this object: it must not use the image list or the
  // item data then.
  if (m_tree) {
    m_itemData.Detach(*m_tree, m_items);
    m_tree->SetImageList(nullptr);
  }
}

void CClassView::AdjustLayout() {
  const wxSize client = GetClientSize();
  const int boxWidth = std::max(0, client.x - 40);
  m_search->SetSize(0, 0, boxWidth, 20);
  m_button->SetSize(boxWidth, 0, 40, 20);
  const int top = m_search->GetClientSize().y + 1;
  m_tree->SetSize(1, top, std::max(0, client.x - 2), std::max(0, client.y - top - 1));
  Refresh();
}

void CClassView::ClearTree() {
  m_rootsTouched = true;
  m_itemData.Detach(*m_tree, m_items);
  m_tree->DeleteChildren(m_tree->GetRootItem());
  m_roots.clear();
  m_rootKinds.clear();
  m_items.clear();
  m_searchState.Clear();
  m_tree->Refresh();
}

void CClassView::BuildRoot(LibraryRoot kind) {
  m_rootsTouched = true;
  BuiltRoot& built = m_built[static_cast<int>(kind)];
  if (!built.built) {
    built.node = BuildLibraryRoot(g_apiCatalogue, kind);
    built.texts = LibraryNodeTexts(built.node);
    built.built = true;
  }
  m_roots.push_back(&built.node);
  m_rootKinds.push_back(kind);
  // Items are added without drawing each one; the tree repaints once.
  m_tree->Freeze();
  wxTreeItemId top = AppendLibraryNode(*m_tree, built.node, built.texts, m_items, m_itemData);
  m_tree->Expand(top);
  m_tree->Thaw();
  m_tree->Refresh();
}

void CClassView::BuildWindowsRoot() { BuildRoot(LibraryRoot::Windows); }
void CClassView::BuildAndroidRoot() { BuildRoot(LibraryRoot::Android); }
void CClassView::BuildCloudRoot() { BuildRoot(LibraryRoot::Cloud); }

wxTreeItemId CClassView::ItemAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_items.size() ? m_items[index] : wxTreeItemId();
}

void CClassView::SelectItem(const wxTreeItemId& item) {
  m_tree->SetFocusedItem(item);
  m_tree->SelectItem(item);
}

void CClassView::Search() {
  const int hit = m_searchState.Find(m_roots, qk::ToUtf8(m_search->GetValue()));
  const wxTreeItemId item = ItemAt(hit);
  if (!item.IsOk()) return;
  wxTreeItemIdValue cookie;
  wxTreeItemId first = m_tree->GetFirstChild(m_tree->GetRootItem(), cookie);
  if (first.IsOk()) m_tree->Expand(first);
  for (wxTreeItemId p = m_tree->GetItemParent(item); p.IsOk() && p != m_tree->GetRootItem();
       p = m_tree->GetItemParent(p))
    m_tree->Expand(p);
  if (ItemMark(*m_tree, item) == kMarkNamespace) {
    m_tree->Expand(item);
    m_tree->ScrollTo(item);
  }
  SelectItem(item);
}

void CClassView::OnSelChanged(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  if (m_reselecting || !item.IsOk()) return;
  auto* data = dynamic_cast<LibraryItemData*>(m_tree->GetItemData(item));
  if (!data) return;
  const bool function = data->mark == kMarkWindowsFunction || data->mark == kMarkAndroidFunction;
  if (function && g_mainFrame) {
    const wxString name = m_tree->GetItemText(item);
    const wxString nameSpace = m_tree->GetItemText(m_tree->GetItemParent(item));
    // The platform of the root the function lies under: a function of the
    // cloud root is described from the cloud catalogue.
    const char* platform = data->mark == kMarkWindowsFunction ? "windows" : "android";
    for (size_t r = 0, first = 0; r < m_roots.size(); ++r) {
      const size_t end = first + CountNodes(*m_roots[r]);
      if (static_cast<size_t>(data->index) >= first && static_cast<size_t>(data->index) < end)
        platform = LibraryRootPlatform(m_rootKinds[r]);
      first = end;
    }
    // The pane comes into view; the focus stays where it was, so that Enter
    // in the search box goes on stepping through the hits.
    wxWindow* focus = wxWindow::FindFocus();
    g_mainFrame->ShowPane(kPaneFunctionDescription, true, true);
    if (focus && wxWindow::FindFocus() != focus) focus->SetFocus();
    const LibraryFunctionText text =
        SplitLibraryPram(GetApiFunctionText(qk::ToUtf8(nameSpace), qk::ToUtf8(name), platform));
    g_mainFrame->ShowFunctionDescription(nameSpace, name, qk::FromUtf8(text.prototype),
                                         qk::FromUtf8(text.description), qk::FromUtf8(text.example));
  }
  m_searchState.Selected(data->index);
  // Showing the other pane may take the focus; the item stays highlighted.
  m_reselecting = true;
  SelectItem(item);
  m_reselecting = false;
}

void CClassView::OnTreeRightDown(wxMouseEvent& event) {
  // The item under the mouse is selected; there is no menu.
  int flags = 0;
  wxTreeItemId item = m_tree->HitTest(event.GetPosition(), flags);
  if (item.IsOk()) SelectItem(item);
  m_tree->SetFocus();
}
