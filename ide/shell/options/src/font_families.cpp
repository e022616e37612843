#include "options/font_families.h"

#include <wx/fontenum.h>

#include <algorithm>

#include "platform/fonts.h"
#include "platform/wxtext.h"

std::vector<wxString> SortFontFamilies(std::vector<wxString> families) {
  std::stable_sort(families.begin(), families.end(), [](const wxString& a, const wxString& b) {
    const int c = a.CmpNoCase(b);
    return c != 0 ? c < 0 : a < b;
  });
  std::vector<wxString> once;
  for (wxString& f : families)
    if (once.empty() || once.back().CmpNoCase(f) != 0) once.push_back(std::move(f));
  return once;
}

const std::vector<wxString>& InstalledFontFamilies() {
  static const std::vector<wxString> families = [] {
    wxArrayString names = wxFontEnumerator::GetFacenames();
    return SortFontFamilies(std::vector<wxString>(names.begin(), names.end()));
  }();
  return families;
}

int FindFontPrefix(const std::vector<wxString>& families, const wxString& face) {
  if (face.empty()) return -1;
  const wxString want = face.Lower();
  for (size_t i = 0; i < families.size(); ++i)
    if (families[i].Lower().StartsWith(want)) return static_cast<int>(i);
  return -1;
}

int FindFaceOrSubstitute(const std::vector<wxString>& families, const wxString& face, FontSubstituteFn substitute) {
  const int own = FindFontPrefix(families, face);
  if (own >= 0 || face.empty()) return own;
  if (!substitute) substitute = qk::CjkFontSubstitute;
  const wxString standIn = qk::FromUtf8(substitute(qk::ToUtf8(face)));
  if (standIn.empty()) return -1;
  for (size_t i = 0; i < families.size(); ++i)
    if (families[i].CmpNoCase(standIn) == 0) return static_cast<int>(i);
  return -1;
}
