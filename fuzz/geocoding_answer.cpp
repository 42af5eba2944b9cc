// The reverse-geocoding service's answer: any text read as the country detection reads it. An
// answer is either read, with a status and at most the two short names the profile takes, or
// refused with its reason; a read answer never hands an empty name to the profile.
#include "FuzzSupport.h"
#include "services/GeocodingAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    const KorvProject::GeocodingAnswer answer = KorvProject::GeocodingAnswer::Read(KorvFuzz::AsText(data, size));
    if (!answer.isRead()) {
        if (answer.error().empty() || answer.countryCode() || answer.countryState()) __builtin_trap();
        return 0;
    }
    if (answer.countryCode() && answer.countryCode()->empty()) __builtin_trap();
    if (answer.countryState() && answer.countryState()->empty()) __builtin_trap();
    KorvFuzz::Keep(answer.isOk());
    KorvFuzz::Keep(answer.status().size());
    return 0;
}
