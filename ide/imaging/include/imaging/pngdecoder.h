// The PNG decoder of the completion images: a reader of the PNG container with
// its own zlib inflater, which always produces 8-bit RGBA pixels (R, G, B, A,
// rows top to bottom).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Error numbers of DecodePng (0: success).
enum PngError : unsigned {
  kPngOk = 0,
  kPngInflateEndOfInput = 10,       // input ended inside a code
  kPngInflateBadCode = 11,          // a code that is not in the tree
  kPngRepeatPastEnd13 = 13,         // a repeat of code lengths runs past their number
  kPngRepeatPastEnd14 = 14,
  kPngRepeatPastEnd15 = 15,
  kPngBadCodeLengthSymbol = 16,
  kPngBadDistanceCode = 18,         // a distance code of 30 or more
  kPngBadBlockType = 20,
  kPngStoredLengthMismatch = 21,    // LEN and NLEN are not complements
  kPngStoredDataPastEnd = 23,
  kPngZlibHeaderCheck = 24,         // (CMF * 256 + FLG) not divisible by 31
  kPngZlibMethod = 25,              // not deflate, or a window above 32 KB
  kPngZlibPresetDictionary = 26,
  kPngTooShort = 27,                // 28 bytes or fewer
  kPngBadSignature = 28,
  kPngNoHeader = 29,                // bytes 12-15 are not IHDR
  kPngChunkHeaderPastEnd = 30,      // also: the input ended without IEND
  kPngBadColourType = 31,
  kPngBadCompressionMethod = 32,
  kPngBadFilterMethod = 33,
  kPngBadInterlaceMethod = 34,
  kPngChunkDataPastEnd = 35,
  kPngBadFilterType = 36,
  kPngBadBitDepth = 37,
  kPngPaletteTooLarge = 38,
  kPngPaletteAlphaTooLong = 39,
  kPngGreyKeyLength = 40,
  kPngRgbKeyLength = 41,
  kPngTransparencyWithAlpha = 42,
  kPngPaletteIndex8 = 46,           // index beyond the palette, 8-bit image
  kPngPaletteIndexLow = 47,         // the same at 1, 2 or 4 bits
  kPngCodeLengthsPastEnd49 = 49,    // input ended while reading code-length codes
  kPngCodeLengthsPastEnd50 = 50,    // ... or code lengths
  kPngExtraBitsPastEnd = 51,
  kPngStoredHeaderPastEnd = 52,
  kPngZlibTooShort = 53,
  kPngIncompleteTree = 55,          // code lengths that form no valid tree
  kPngChunkLengthTooLarge = 63,
  kPngNoEndOfBlockCode = 64,
  kPngUnknownCriticalChunk = 69,
  // Beyond the classic numbers: hostile headers must not make us allocate
  // without bound or read past the decompressed data.
  kPngImageTooLarge = 92,           // more pixels than the decoder accepts
  kPngDataTooShort = 93,            // the decompressed data holds fewer scanlines than the header says
};

// The largest picture the decoder accepts, in pixels (64 megapixels).
constexpr uint64_t kPngMaxPixels = 64ull * 1024 * 1024;

// Decodes PNG bytes into `out` (4 bytes per pixel). Returns the error number;
// `width` and `height` are always set: the header's, or 0 when the header was
// not read. After an error the buffer's contents are of no use.
unsigned DecodePng(std::vector<uint8_t>& out, unsigned& width, unsigned& height, const uint8_t* data,
                   size_t size);

// Inflates a zlib stream (header, deflate blocks; the Adler-32 is not checked)
// into `out`, stopping with kPngImageTooLarge once more than `limit` bytes would
// be produced. Returns the error number.
unsigned InflateZlib(std::vector<uint8_t>& out, const uint8_t* data, size_t size, size_t limit);

// The completion-list pictures, filled by the main frame from the program's
// PNG resources 356, 355, 352, 353, 354 and 351, in this order.
extern std::array<std::vector<uint8_t>, 6> g_completionIcons;
constexpr std::array<int, 6> kCompletionIconResources = {356, 355, 352, 353, 354, 351};
// Decodes each picture of g_completionIcons that is still empty.
void LoadCompletionIcons();

// Decodes the program's PNG resource `id` into `buffer`. A missing resource
// leaves the buffer untouched; a broken one leaves it unusable. No result.
void LoadPngResource(std::vector<uint8_t>& buffer, unsigned& width, unsigned& height, int id);

// The bytes of the program's PNG resource `id`; null when there is none.
const std::vector<uint8_t>* FindPngResource(int id);
