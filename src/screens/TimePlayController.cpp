/*
 * Splits a time in seconds into hour, minute and second texts, scaling it first when the clock is
 * virtual.
 */
#include "screens/TimePlayController.h"

#include "platform/render/TextLabel3D.h"

#include <cmath>

namespace KorvProject {

void TimePlayController::SetMin(float min) {
    if (isVirtual) {
        // convertTime is the divisor, so it has to be set before a scaled clock is shown. With
        // fixTime 90 and convertTime 45, an input of 15 shows as 30.
        min = static_cast<float>(fixTime) * min / convertTime;
        currentTime = min;
    }
    std::string h, m, s;
    TimeToString(static_cast<int32_t>(std::trunc(min)), h, m, s);
    if (lblHour) lblHour->SetText(h);
    if (lblMin) lblMin->SetText(m);
    if (lblSec) lblSec->SetText(s);
}

std::string TimePlayController::TimeToString(int32_t inTime, std::string& h, std::string& m, std::string& s) {
    h = (inTime < 36000 ? "0" : "") + std::to_string(inTime / 3600);
    std::string hourPart;
    // A zero hour is dropped from both h and the result: 59 gives 00:59 with h empty, 3661 gives
    // 01:01:01.
    if (h == "00") {
        h.clear();
    } else {
        hourPart = h + ":";
    }
    const int32_t rest = inTime % 3600;
    m = (rest < 600 ? "0" : "") + std::to_string(rest / 60);
    s = (rest % 60 < 10 ? "0" : "") + std::to_string(rest % 60);
    return hourPart + m + ":" + s;
}

}  // namespace KorvProject
