#include "platform/keystate.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>
#include <mutex>

#include "platform/screen.h"

namespace qk::screen {
namespace {

struct KeyConnection {
  std::mutex mutex;
  Display* display = nullptr;
  bool tried = false;
  // The key codes of every virtual-key code, looked up once per connection.
  std::array<std::array<uint8_t, 2>, 256> codes{};
};

KeyConnection& Keys() {
  static KeyConnection c;
  return c;
}

void MapCodes(Display* d, std::array<std::array<uint8_t, 2>, 256>& codes) {
  const auto code = [d](unsigned long sym) { return static_cast<uint8_t>(XKeysymToKeycode(d, sym)); };
  for (unsigned vk = 0; vk < 256; ++vk)
    if (const unsigned long sym = KeySymOfVirtualKey(vk)) codes[vk] = {code(sym), 0};
  codes[kVirtualKeyShift] = {code(XK_Shift_L), code(XK_Shift_R)};
  codes[kVirtualKeyControl] = {code(XK_Control_L), code(XK_Control_R)};
  codes[kVirtualKeyAlt] = {code(XK_Alt_L), code(XK_Alt_R)};
}

}  // namespace

bool KeyboardState::IsDown(unsigned vk) const {
  if (vk > 255) return false;
  for (uint8_t code : m_codes[vk])
    if (code && (keys[code / 8] & (1u << (code % 8)))) return true;
  return false;
}

std::optional<KeyboardState> ReadKeyboardState() {
  KeyConnection& c = Keys();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!c.display && !c.tried) {
    c.tried = true;
    c.display = XOpenDisplay(nullptr);
    if (c.display) MapCodes(c.display, c.codes);
  }
  if (!c.display) return std::nullopt;
  char raw[32];
  XQueryKeymap(c.display, raw);
  KeyboardState state;
  std::memcpy(state.keys.data(), raw, sizeof raw);
  state.m_codes = c.codes;
  return state;
}

}  // namespace qk::screen
