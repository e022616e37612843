// What the editor host and the intelligence wiring share: the frame's plug-in
// list and its scan of one source.
#pragma once

#include <wx/string.h>

#include "catalogue/plugins.h"

// The frame's plug-in list; null without a frame.
ComPluginList* FramePlugins();
// Brings the frame's plug-in list up to date for one source.
void ScanFramePlugins(const wxString& path);
