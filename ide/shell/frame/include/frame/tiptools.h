// The texts a tip keeps per window (its tool map). An entry goes by itself
// when its window is destroyed, so a closed view leaves no tip behind and a
// new window at the same address never inherits an old text.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <map>
#include <utility>

template <class Info>
class TipToolMap : public wxEvtHandler {
 public:
  TipToolMap() = default;
  TipToolMap(const TipToolMap&) = delete;
  TipToolMap& operator=(const TipToolMap&) = delete;
  ~TipToolMap() override { Clear(); }

  // Stores `info` for `window`, replacing an earlier entry.
  void Set(wxWindow* window, Info info) {
    if (!window) return;
    const bool added = m_tools.insert_or_assign(window, std::move(info)).second;
    if (added) window->Bind(wxEVT_DESTROY, &TipToolMap::OnDestroyed, this);
  }
  // False when the window had no entry.
  bool Remove(wxWindow* window) {
    if (!m_tools.erase(window)) return false;
    window->Unbind(wxEVT_DESTROY, &TipToolMap::OnDestroyed, this);
    return true;
  }
  void Clear() {
    for (auto& [window, info] : m_tools) window->Unbind(wxEVT_DESTROY, &TipToolMap::OnDestroyed, this);
    m_tools.clear();
  }
  const Info* Find(wxWindow* window) const {
    auto it = m_tools.find(window);
    return it == m_tools.end() ? nullptr : &it->second;
  }
  size_t size() const { return m_tools.size(); }
  bool empty() const { return m_tools.empty(); }

 private:
  void OnDestroyed(wxWindowDestroyEvent& event) {
    event.Skip();
    // The window going; the event may also come up from one of its children,
    // whose own entry (if any) goes then.
    m_tools.erase(event.GetWindow());
  }
  std::map<wxWindow*, Info> m_tools;
};
