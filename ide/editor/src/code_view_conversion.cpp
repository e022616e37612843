// The code view's keyword conversion: the host saves and compiles the
// project, then the view's text is converted and re-formatted without the
// view reacting to the re-format's modifications.
#include "base/globals.h"
#include "editor/codedoc.h"
#include "editor/conversion.h"
#include "editor/host.h"
#include "platform/msgbox.h"

namespace {

void Convert(CQKView& view, KeywordDirection direction) {
  if (!view.editor()) return;
  switch (GetEditorHost().CompileForConversion()) {
    case ConversionCompile::Refused:
      return;
    case ConversionCompile::Failed:
      QkMessageBox(wxString::FromUTF8(kConversionNeedsCompile));
      return;
    case ConversionCompile::Compiled:
      break;
  }
  ConvertKeywords(view.text(), direction, PlatformValue(g_projectPlatform), [&view] {
    const bool tracking = view.trackChanges();
    view.SetTrackChanges(false);
    view.ReformatAll();
    view.SetTrackChanges(tracking);
  });
  view.UpdateCaretPosition();
}

}  // namespace

void CQKView::ConvertEnglishToChinese() { Convert(*this, KeywordDirection::EnglishToChinese); }

void CQKView::ConvertChineseToEnglish() { Convert(*this, KeywordDirection::ChineseToEnglish); }
