// The QK program.
#include "app/app.h"

wxIMPLEMENT_APP(CQKApp);
