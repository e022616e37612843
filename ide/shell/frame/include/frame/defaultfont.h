// The environment's default font: 12-pixel 新宋体, made at start-up and used by
// the output pane's lists and the dialogs.
#pragma once

#include <wx/font.h>

extern wxFont g_defaultFont;
