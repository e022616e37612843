// The "子窗口信息" dialog splits tree item texts whose class and title come
// from other clients: any text splits without fault, an item text built
// from a handle, a class without "标题:" and any title splits back into
// them, and the handle texts turn between the bases.
#include <cstddef>
#include <cstdint>

#include "capture/wininfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
  const lx::TreeItemParts parts = lx::SplitTreeItemText(text);
  if (parts.handle.length() + parts.className.length() + parts.title.length() > text.length()) __builtin_trap();
  lx::HexHandleToDecimal(parts.handle);
  lx::DecimalHandleToHex(parts.handle);
  const unsigned long handle = size >= 3 ? (data[0] | (data[1] << 8) | (data[2] << 16)) : size;
  wxString className = text.BeforeFirst(' ');
  className.Replace(wxString::FromUTF8("标题:"), "");
  className.Replace(wxString::FromUTF8("类名:"), "");
  if (className.Find(wxString::FromUTF8("标题:")) != wxNOT_FOUND) return 0;  // a mark made by the removal
  const lx::TreeItemParts back = lx::SplitTreeItemText(lx::TreeItemText(handle, className, text));
  if (back.handle != wxString::Format("%lx", handle) || back.className != className || back.title != text)
    __builtin_trap();
  if (lx::DecimalHandleToHex(lx::HexHandleToDecimal(back.handle)) != back.handle) __builtin_trap();
  return 0;
}
