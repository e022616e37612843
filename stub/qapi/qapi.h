// The recognition functions of the run-time library stand-in (QApi.Dll on
// this platform: a shared object of that name), looked up by name after
// dlopen. Texts are zero-ended UTF-16; the result buffer holds `capacity`
// units and always receives a zero-ended text of at most capacity - 1 units
// (nothing is written when capacity is 0 or less). Both return the length of
// the text written, without its zero.
#pragma once

extern "C" {

// The names of the glyphs in the screen rectangle "left,top,right,bottom",
// binarised by the colour description, as the dictionary file names them,
// in the order the glyphs are cut.
int ocr(const char16_t* range, const char16_t* dictionaryPath, const char16_t* colourDescription, double similarity,
        char16_t* result, int capacity);
// "x,y": the screen position of the first run of glyphs in the rectangle
// whose names spell `text`; "-1,-1" when there is none. Both give an empty
// text when the range is not four numbers or the dictionary file is missing,
// unreadable or empty.
int findtext(const char16_t* range, const char16_t* dictionaryPath, const char16_t* text,
             const char16_t* colourDescription, double similarity, char16_t* result, int capacity);

using OcrFunction = int (*)(const char16_t*, const char16_t*, const char16_t*, double, char16_t*, int);
using FindTextFunction = int (*)(const char16_t*, const char16_t*, const char16_t*, const char16_t*, double,
                                 char16_t*, int);
}
