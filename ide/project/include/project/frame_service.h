// The frame as project management sees it: the registered IFrameService
// (base/frame_service.h), or, until the application registers one (and in
// tests), defaults that work through the toolkit's document manager and the
// top window's status bar and title.
#pragma once

#include "base/frame_service.h"

class wxWindow;

// The application's top window; null without a GUI application.
wxWindow* ProjectTopWindow();

// The registered frame service, else the defaults.
IFrameService& ProjectFrame();
// The defaults themselves.
IFrameService& DefaultProjectFrame();
