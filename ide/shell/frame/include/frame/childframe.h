// The tabbed child frame every document view lives in, and the main frame's
// base class pair they share.
#pragma once

#include <wx/aui/aui.h>
#include <wx/docview.h>

using QKParentFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;
using QKChildFrameBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

class CChildFrame : public QKChildFrameBase {
 public:
  CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title);
};

// The parent frame the document views open their child frames in.
wxAuiMDIParentFrame* GetDocParentFrame();

// Makes a view's child frame with `content` filling it, and shows it.
CChildFrame* ShowViewFrame(wxView* view, CChildFrame* frame, wxWindow* content);
// A view's close: the base close, then the view is deactivated and its child
// frame destroyed. False when the base refused.
bool CloseViewAndFrame(wxView* view, bool deleteWindow);
