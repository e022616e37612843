// Turning a source between the English and the Chinese keyword sets. The
// project must compile first (the code view asks its host); then the whole
// text goes through the compiler library's converter and comes back
// re-formatted, as one undo step.
#pragma once

#include <functional>

class ITextModel;

// What the compile before a conversion gave.
enum class ConversionCompile {
  Compiled,  // the project compiled: convert
  Failed,    // it did not: the author is told to mend it first
  Refused,   // nothing was compiled (a run is active; the host told why)
};

// The message of a project that does not compile.
constexpr char kConversionNeedsCompile[] = "项目存在语法错误，请先将错误修复再转换!";

enum class KeywordDirection { EnglishToChinese = 0, ChineseToEnglish = 1 };

// Converts the model's whole text for the project platform (the compiler
// library's number). When the converter takes the text, the text is
// replaced and `reformat` runs on it, both within one undo action. Either
// way the caret goes to the end of the line it was on (that line number in
// the new text). True when the text was replaced.
bool ConvertKeywords(ITextModel& text, KeywordDirection direction, int platform,
                     const std::function<void()>& reformat);
