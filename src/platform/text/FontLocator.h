#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace KorvEngine {

// Finds the file of an installed font family the desktop way, through fontconfig. fontconfig's
// match always answers with some font, so the answer counts only when its family is the one asked.
class FontLocator {
public:
    // The font file of the family, or an empty path with the reason in whyNot.
    static std::filesystem::path Find(std::string_view family, std::string& whyNot);
};

}  // namespace KorvEngine
