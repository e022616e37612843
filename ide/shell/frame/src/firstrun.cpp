#include "frame/firstrun.h"

#include "base/globals.h"
#include "base/services.h"
#include "base/settings.h"
#include "home/firstrun_text.h"

bool ShowFirstRunNoticeOnce(wxWindow* parent) {
  if (g_settingsPath.empty()) return false;
  if (!ReadMainSetting(kFirstRunSection, kFirstRunKey).empty()) return false;
  // Shown only once it is remembered: a settings file that cannot be written
  // would show the notice at every start.
  if (!WriteMainSetting(kFirstRunSection, kFirstRunKey, "FALSE")) return false;
  if (IFirstRunNotice* notice = qk::FindService<IFirstRunNotice>()) notice->ShowNotice(parent);
  return true;
}
