// The QK program.
#include "shell/app.h"

wxIMPLEMENT_APP(CQKApp);
