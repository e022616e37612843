// The first-run notice's text: the heading, the paragraph about projects of
// versions before 5.0, the forum address and the signature line.
#pragma once

#include <wx/string.h>

// The settings of the notice: [OPEN] FRIST (empty until the notice was shown,
// then "FALSE"), and the forum address and maker's name of [Online], empty by
// default (an empty one leaves its line empty).
extern const char* const kFirstRunSection;
extern const char* const kFirstRunKey;
extern const char* const kForumUrlKey;
extern const char* const kMakerNameKey;

wxString FirstRunNoticeText(const wxString& forumUrl, const wxString& makerName);
