#include "options/options_ok.h"

OptionsGlobals CurrentOptionsGlobals() {
  OptionsGlobals g;
  g.foreColours = g_editColours;
  g.backColours = g_editBkColours;
  return g;
}

int TabWidthFromText(const wxString& text) {
  const int value = ParseDecimalText(text);
  if (value > 8) return 8;
  if (value < 0) return 4;
  return value;
}

OptionsOkDecision DecideOptionsOk(const OptionsPageValues& pages, const OptionsGlobals& globals) {
  OptionsOkDecision d;
  InitEditorSettings(d.editor);
  const EditorPageValues& e = pages.editor;
  const EDITOR_SETTINGS& was = pages.remembered;
  // A list without a selection keeps its setting as the page found it.
  d.editor.fontFace = e.hasFace ? e.face : was.fontFace;
  d.editor.fontSize = e.hasSize ? ParseDecimalText(e.sizeText) : was.fontSize;
  d.editor.bold = e.bold;
  d.editor.tabWidth = TabWidthFromText(e.tabText);
  d.editor.replaceFullWidth = e.replaceFullWidth;
  d.storeEditor = d.editor.fontFace.CmpNoCase(was.fontFace) != 0 || d.editor.fontSize != was.fontSize ||
                  d.editor.bold != was.bold || d.editor.tabWidth != was.tabWidth ||
                  d.editor.replaceFullWidth != was.replaceFullWidth;
  d.storeForeColours = pages.foreColours != globals.foreColours;
  d.storeBackColours = pages.backColours != globals.backColours;
  d.javaPath = pages.javaPath;
  return d;
}
