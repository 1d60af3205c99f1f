#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>
#include <utility>

#include "tests/support/SystemFonts.h"

namespace fonttest {

namespace {

// A substitute may be listed in place of a missing family: only the family's own name counts.
int CALLBACK Compare(const LOGFONTA* found, const TEXTMETRICA*, DWORD, LPARAM wanted) {
    auto* match = reinterpret_cast<std::pair<const char*, bool>*>(wanted);
    if (lstrcmpiA(found->lfFaceName, match->first) == 0) {
        match->second = true;
        return 0;
    }
    return 1;
}

}  // namespace

bool SystemHasFamily(const std::string& family) {
    LOGFONTA query{};
    query.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(query.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    std::pair<const char*, bool> match{family.c_str(), false};
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &query, Compare, reinterpret_cast<LPARAM>(&match), 0);
    ReleaseDC(nullptr, screen);
    return match.second;
}

}  // namespace fonttest
