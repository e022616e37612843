// The notebooks' tab art that measures once (private to the frame library).
#pragma once

#include <wx/aui/auibook.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// A tab art that measures each tab once. The notebooks ask for the size of
// every tab at each layout, selection and tab-height check, and each answer
// lays the caption (or a sample text) out in the art's measuring font. The
// answer depends only on the caption, the picture's size, whether the tab is
// the active one and shows a close button, the art's flags and fixed tab
// width and the window's scale, so it is kept until a font or the colours
// (the close button's picture) change; the flags are part of what is kept.
// A clone shares what was measured until its own fonts or colours change:
// every notebook and each of its tab rows has a clone.
template <class Art>
class MeasuringOnceTabArt : public Art {
 public:
  wxAuiTabArt* Clone() override { return new MeasuringOnceTabArt(*this); }
  void SetNormalFont(const wxFont& font) override {
    Art::SetNormalFont(font);
    Forget();
  }
  void SetSelectedFont(const wxFont& font) override {
    Art::SetSelectedFont(font);
    Forget();
  }
  void SetMeasuringFont(const wxFont& font) override {
    Art::SetMeasuringFont(font);
    Forget();
  }
  void UpdateColoursFromSystem() override {
    Art::UpdateColoursFromSystem();
    Forget();
  }
  wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap, bool active,
                    int closeButtonState, int* xExtent) override {
    const wxSize picture = bitmap.IsOk() ? bitmap.GetPreferredLogicalSizeFor(wnd) : wxSize(-1, -1);
    const auto key = std::make_tuple(caption, picture.x, picture.y, active, closeButtonState, this->m_flags,
                                     this->m_fixedTabWidth, wnd ? wnd->GetDPIScaleFactor() : 1.0);
    auto& sizes = m_cache->sizes;
    auto found = sizes.find(key);
    if (found == sizes.end()) {
      Measured m;
      m.size = Art::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState, &m.extent);
      found = sizes.emplace(key, m).first;
    }
    *xExtent = found->second.extent;
    return found->second.size;
  }
  // The height of a notebook's tab row: the tallest tab of a sample caption
  // with each page's picture (or the size every picture is given). The
  // notebook asks again at every page it gets, each time with a new device
  // context; the answer depends only on the pictures' sizes besides what the
  // tab sizes depend on, so it is kept with them.
  int GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages, const wxSize& requiredBmpSize) override {
    std::vector<std::pair<int, int>> pictures;
    if (requiredBmpSize.IsFullySpecified()) {
      if (pages.GetCount() > 0) pictures.emplace_back(requiredBmpSize.x, requiredBmpSize.y);
    } else {
      for (size_t i = 0; i < pages.GetCount(); ++i) {
        const wxBitmapBundle& bitmap = pages.Item(i).bitmap;
        const wxSize picture = bitmap.IsOk() ? bitmap.GetPreferredLogicalSizeFor(wnd) : wxSize(-1, -1);
        pictures.emplace_back(picture.x, picture.y);
      }
    }
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    auto key = std::make_tuple(std::move(pictures), this->m_flags, this->m_fixedTabWidth,
                               wnd ? wnd->GetDPIScaleFactor() : 1.0);
    auto& heights = m_cache->heights;
    auto found = heights.find(key);
    if (found == heights.end())
      found = heights.emplace(std::move(key), Art::GetBestTabCtrlSize(wnd, pages, requiredBmpSize)).first;
    return found->second;
  }

 private:
  // A new store: clones sharing the old one keep it.
  void Forget() { m_cache = std::make_shared<Cache>(); }
  struct Measured {
    wxSize size;
    int extent = 0;
  };
  struct Cache {
    std::map<std::tuple<wxString, int, int, bool, int, unsigned int, int, double>, Measured> sizes;
    std::map<std::tuple<std::vector<std::pair<int, int>>, unsigned int, int, double>, int> heights;
  };
  std::shared_ptr<Cache> m_cache = std::make_shared<Cache>();
};

// A new tab art of the plain kind or of the simple one, measuring once.
inline wxAuiTabArt* NewMeasuringTabArt(bool simple) {
  if (simple) return new MeasuringOnceTabArt<wxAuiSimpleTabArt>;
  return new MeasuringOnceTabArt<wxAuiGenericTabArt>;
}
