#include "editor/conversion.h"

#include <algorithm>

#include "editor/text_model.h"
#include "platform/text.h"
#include "qlib/qlib.h"

bool ConvertKeywords(ITextModel& text, KeywordDirection direction, int platform,
                     const std::function<void()>& reformat) {
  const int caretLine = text.LineFromPosition(text.CurrentPos());
  const std::u16string source = Utf8ToWide(text.TextView());
  MyConvertOut converter;
  const bool converted = converter.conv(source.c_str(), platform, static_cast<int>(direction));
  if (converted) {
    const std::string result = WideToUtf8(converter.getRetSrc());
    text.BeginUndoAction();
    text.SetSel(0, text.Length());
    text.ReplaceSel(result);
    if (reformat) reformat();
    text.EndUndoAction();
  }
  const int line = std::clamp(caretLine, 0, std::max(0, text.LineCount() - 1));
  text.GotoPos(text.LineEndPosition(line));
  return converted;
}
