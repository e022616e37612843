// The one seam every modal message box of the program goes through. The caption
// is "QK" unless a box names its own. Tests replace the handler with a recorder so nothing blocks;
// a program started with QK_TEST_MESSAGEBOX_LOG=<file> appends each text to that
// file (UTF-8, one record ending in a form feed line) and answers the default.
#pragma once

#include <wx/string.h>

#include <functional>

using MessageBoxHandler = std::function<int(const wxString& text, const wxString& caption, long style)>;

// Shows a message box and returns wxOK, wxYES, wxNO or wxCANCEL like wxMessageBox.
int QkMessageBox(const wxString& text, long style = wxOK);
// The same with a caption of its own, for the few boxes whose caption names
// what went wrong instead of the program.
int QkMessageBoxCaption(const wxString& text, const wxString& caption, long style = wxOK);

// Installs a handler in place of the real box; returns the previous one (empty
// for the real box). Pass an empty function to restore the real box.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The answer a recorder gives when it does not know better: Yes for a Yes/No
// question, OK otherwise.
int DefaultMessageBoxAnswer(long style);
