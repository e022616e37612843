#include "catalogue_panes/library_images.h"

#include <wx/imaglist.h>
#include <wx/mstream.h>

#include "imaging/pngdecoder.h"
#include "platform/wxtext.h"

std::unique_ptr<wxImageList> MakeLibraryImageList(bool highColour) {
  wxImage strip;
  if (const std::vector<uint8_t>* bytes = FindPngResource(highColour ? 338 : 337)) {
    wxMemoryInputStream in(bytes->data(), bytes->size());
    strip.LoadFile(in, wxBITMAP_TYPE_PNG);
  }
  const int height = strip.IsOk() ? strip.GetHeight() : 16;
  auto list = std::make_unique<wxImageList>(16, height, true, kLibraryIconCount);
  for (int i = 0; i < kLibraryIconCount; ++i) {
    if (strip.IsOk() && strip.GetWidth() >= (i + 1) * 16) {
      list->Add(wxBitmap(strip.GetSubImage(wxRect(i * 16, 0, 16, height))));
    } else {
      wxImage empty(16, height);
      empty.InitAlpha();
      list->Add(wxBitmap(empty));
    }
  }
  return list;
}

wxTreeItemId AppendLibraryNode(wxTreeCtrl& tree, const LibraryNode& node, std::vector<wxTreeItemId>& items) {
  wxTreeItemId hidden = tree.GetRootItem();
  if (!hidden.IsOk()) hidden = tree.AddRoot(wxString());
  // Depth first without recursion: each entry is a node and its new parent item.
  struct Step {
    const LibraryNode* node;
    wxTreeItemId parent;
  };
  std::vector<Step> stack{{&node, hidden}};
  wxTreeItemId top;
  while (!stack.empty()) {
    Step step = stack.back();
    stack.pop_back();
    const LibraryNode& n = *step.node;
    wxTreeItemId item = tree.AppendItem(step.parent, qk::FromUtf8(n.text), n.icon, n.icon,
                                        new LibraryItemData(n.mark, static_cast<int>(items.size())));
    items.push_back(item);
    if (n.bold) tree.SetItemBold(item);
    if (!top.IsOk()) top = item;
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) stack.push_back({&*it, item});
  }
  return top;
}

int ItemMark(const wxTreeCtrl& tree, const wxTreeItemId& item) {
  auto* data = item.IsOk() ? dynamic_cast<LibraryItemData*>(tree.GetItemData(item)) : nullptr;
  return data ? data->mark : 0;
}
