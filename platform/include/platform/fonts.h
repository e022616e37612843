// What the desktop's font configuration puts in place of a face that is not
// installed. The editor's default faces ("新宋体", "宋体") are Windows fonts;
// on this platform fontconfig answers which installed family stands in for
// them.
#pragma once

#include <string>

namespace qk {

// The installed family (its first name, UTF-8) that fontconfig substitutes
// for `face`, when that family covers Chinese; "" when the substitute does
// not (or there is none). A face named in Han characters is matched as a
// Chinese face; any other name as a Latin one, whatever the user's locale,
// so an unknown Latin name is never answered with a Chinese family.
std::string CjkFontSubstitute(const std::string& face);

// Starts reading the font configuration and the font caches on a thread of
// their own. The toolkit's text layout reads them on its own worker when it
// first measures a text, and the UI thread waits for that; begun before the
// toolkit starts, the reading runs while the toolkit sets itself up.
void PreloadFontConfiguration();

}  // namespace qk
