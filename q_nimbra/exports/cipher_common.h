// What the text and the file ciphers share: the seven ciphers, how a key text
// becomes key bytes, and the two fixed IVs.
#pragma once

#include <cryptopp/aes.h>
#include <cryptopp/blowfish.h>
#include <cryptopp/des.h>
#include <cryptopp/rc2.h>
#include <cryptopp/rc5.h>
#include <cryptopp/rc6.h>
#include <cryptopp/tea.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace qn {

// One IV per block size, the same for enciphering and deciphering and for the
// text and the file forms, so every output of the library can be deciphered
// by it.
constexpr std::array<uint8_t, 16> kIv16 = {0x3A, 0x7C, 0x15, 0xE2, 0x94, 0x08, 0x6B, 0xD1,
                                           0x2F, 0xC8, 0x53, 0x9E, 0x70, 0x04, 0xB6, 0x4D};
constexpr std::array<uint8_t, 8> kIv8 = {0x6E, 0x21, 0xA9, 0x5C, 0x13, 0xF7, 0x88, 0x3B};

template <size_t BlockSize>
constexpr const uint8_t* IvFor() {
  static_assert(BlockSize == 16 || BlockSize == 8, "no IV for this block size");
  if constexpr (BlockSize == 16)
    return kIv16.data();
  else
    return kIv8.data();
}

// The first KeyBytes bytes of the UTF-8 key, zero-padded (cut after KeyBytes,
// also inside a character; the terminator is never part of it).
template <size_t KeyBytes>
std::array<uint8_t, KeyBytes> KeyFrom(std::string_view utf8Key) {
  std::array<uint8_t, KeyBytes> key{};
  for (size_t i = 0; i < KeyBytes && i < utf8Key.size(); ++i)
    key[i] = static_cast<uint8_t>(utf8Key[i]);
  return key;
}

// The seven ciphers with their key length and rows. Text rows: failure, key
// null, source null for enciphering, then the same for deciphering. File rows:
// source path, target path, failure for enciphering, then for deciphering.
struct AesKind {
  using Cipher = CryptoPP::Rijndael;
  static constexpr size_t kKey = 16;
  static constexpr int kTextRow = 1;
  static constexpr int kFileRow = 43;
};
struct DesKind {
  using Cipher = CryptoPP::DES_EDE3;
  static constexpr size_t kKey = 24;
  static constexpr int kTextRow = 7;
  static constexpr int kFileRow = 49;
};
struct TeaKind {
  using Cipher = CryptoPP::TEA;
  static constexpr size_t kKey = 16;
  static constexpr int kTextRow = 13;
  static constexpr int kFileRow = 55;
};
struct BlowfishKind {
  using Cipher = CryptoPP::Blowfish;
  static constexpr size_t kKey = 16;
  static constexpr int kTextRow = 19;
  static constexpr int kFileRow = 61;
};
struct Rc2Kind {
  using Cipher = CryptoPP::RC2;
  static constexpr size_t kKey = 16;
  static constexpr int kTextRow = 25;
  static constexpr int kFileRow = 67;
};
struct Rc5Kind {
  using Cipher = CryptoPP::RC5;
  static constexpr size_t kKey = 16;
  static constexpr int kTextRow = 31;
  static constexpr int kFileRow = 73;
};
struct Rc6Kind {
  using Cipher = CryptoPP::RC6;
  static constexpr size_t kKey = 16;
  static constexpr int kTextRow = 37;
  static constexpr int kFileRow = 79;
};

}  // namespace qn
