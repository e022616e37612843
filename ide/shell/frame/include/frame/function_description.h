// What the frame asks of the window in its function description pane: show
// one library function. The catalogue's pane implements it; the frame
// forwards to whatever window the pane holds that does.
#pragma once

#include <wx/string.h>

class IFunctionDescriptionPane {
 public:
  virtual ~IFunctionDescriptionPane() = default;
  // Namespace, function name, prototype, description and example.
  virtual void ShowFunction(const wxString& nameSpace, const wxString& function, const wxString& prototype,
                            const wxString& description, const wxString& example) = 0;
};
