/*
 * Maps each advert error code to fixed text. A number outside the enum, such as 99, matches no
 * case and reaches the empty result at the end.
 */
#include "platform/device/AdvertSource.h"

namespace KorvEngine {

std::string_view ToString(AdvertErrorCode code) {
    switch (code) {
        case AdvertErrorCode::Unspecified: return "Unspecified";
        case AdvertErrorCode::NoFill: return "NoFill";
        case AdvertErrorCode::NotInitialized: return "NotInitialized";
        case AdvertErrorCode::NotReady: return "NotReady";
        case AdvertErrorCode::NetworkError: return "NetworkError";
        case AdvertErrorCode::DisplayFailed: return "DisplayFailed";
    }
    return "";
}

}  // namespace KorvEngine
