#include "frame/defaultfont.h"

wxFont g_defaultFont;
