// The display-free half of the form file format lives in qk_formtext.
#pragma once

#include "formtext/window_table.h"
