#include "shell/defaultfont.h"

wxFont g_defaultFont;
