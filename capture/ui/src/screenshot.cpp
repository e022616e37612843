#include "capture/windows.h"

namespace lx {

void RunScreenshotWindow(wxWindow*) {}

}  // namespace lx
