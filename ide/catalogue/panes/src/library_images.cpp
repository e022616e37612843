#include "catalogue_panes/library_images.h"

#include <wx/imaglist.h>
#include <wx/mstream.h>

#include "imaging/pngdecoder.h"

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

namespace {

// Valid UTF-8 decoded straight into the wide characters of the string (a
// cut-off sequence gives U+FFFD): thousands of short names are converted per
// tree, and the general converter costs several times more per name.
void DecodeValidUtf8(const std::string& s, std::wstring& buffer) {
  buffer.clear();
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    uint32_t cp;
    if (c < 0x80) {
      cp = c;
      i += 1;
    } else if ((c >> 5) == 0x6 && i + 1 < n) {
      cp = ((c & 0x1Fu) << 6) | cont(1);
      i += 2;
    } else if ((c >> 4) == 0xE && i + 2 < n) {
      cp = ((c & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
      i += 3;
    } else if ((c >> 3) == 0x1E && i + 3 < n) {
      cp = ((c & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
      i += 4;
    } else {
      cp = 0xFFFD;
      i += 1;
    }
    if (sizeof(wchar_t) == 2 && cp > 0xFFFF) {
      cp -= 0x10000;
      buffer.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
      buffer.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      buffer.push_back(static_cast<wchar_t>(cp));
    }
  }
}

}  // namespace

std::vector<wxString> LibraryNodeTexts(const LibraryNode& node) {
  std::vector<wxString> texts;
  texts.reserve(CountNodes(node));
  std::vector<const LibraryNode*> stack{&node};
  std::wstring buffer;
  while (!stack.empty()) {
    const LibraryNode* n = stack.back();
    stack.pop_back();
    DecodeValidUtf8(n->text, buffer);
    texts.emplace_back(buffer.data(), buffer.size());
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(&*it);
  }
  return texts;
}

void LibraryItemPool::Detach(wxTreeCtrl& tree, const std::vector<wxTreeItemId>& items) {
  for (const wxTreeItemId& item : items)
    if (item.IsOk()) tree.SetItemData(item, nullptr);
  m_data.clear();
}

wxTreeItemId AppendLibraryNode(wxTreeCtrl& tree, const LibraryNode& node, const std::vector<wxString>& texts,
                               std::vector<wxTreeItemId>& items, LibraryItemPool& pool) {
  wxTreeItemId hidden = tree.GetRootItem();
  if (!hidden.IsOk()) hidden = tree.AddRoot(wxString());
  // Depth first without recursion: each entry is a node and its new parent item.
  struct Step {
    const LibraryNode* node;
    wxTreeItemId parent;
  };
  std::vector<Step> stack{{&node, hidden}};
  const int first = static_cast<int>(items.size());
  items.reserve(items.size() + (texts.empty() ? CountNodes(node) : texts.size()));
  wxTreeItemId top;
  wxString text;
  std::wstring buffer;
  while (!stack.empty()) {
    Step step = stack.back();
    stack.pop_back();
    const LibraryNode& n = *step.node;
    const int index = static_cast<int>(items.size());
    const size_t own = static_cast<size_t>(index - first);
    if (own >= texts.size()) {
      // No texts given: converted here, into one string that keeps its room.
      DecodeValidUtf8(n.text, buffer);
      text.assign(buffer.data(), buffer.size());
    }
    wxTreeItemId item = tree.AppendItem(step.parent, own < texts.size() ? texts[own] : text, n.icon, n.icon,
                                        pool.Make(n.mark, index));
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
