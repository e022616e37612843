// The keyboard's state as the X server holds it now, whichever window (of
// this program or another) has the focus: the keys held down, read with one
// request on a connection of this file's own (opened on first use from
// $DISPLAY). For keys polled by a timer, as Alt plus a digit in the colour
// picker. UI thread (a lock keeps the connection consistent).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qk::screen {

// Windows virtual-key codes of the keys that have no symbol of their own in
// KeySymOfVirtualKey (platform/screen.h).
constexpr unsigned kVirtualKeyShift = 0x10;
constexpr unsigned kVirtualKeyControl = 0x11;
constexpr unsigned kVirtualKeyAlt = 0x12;

class KeyboardState {
 public:
  // Whether the key of the virtual-key code is down: for Shift, Control and
  // Alt either key of the pair; false for a code without an X key.
  bool IsDown(unsigned vk) const;
  // The raw state: bit k of byte k / 8 for X key code k.
  std::array<uint8_t, 32> keys{};

 private:
  friend std::optional<KeyboardState> ReadKeyboardState();
  // The X key codes of each virtual-key code's keys (two at most), taken
  // from the server's mapping when the state was read.
  std::array<std::array<uint8_t, 2>, 256> m_codes{};
};

// The keys held down now; nothing without a server.
std::optional<KeyboardState> ReadKeyboardState();

}  // namespace qk::screen
