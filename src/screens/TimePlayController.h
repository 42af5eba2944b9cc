#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace KorvEngine {
class TextLabel3D;
}

namespace KorvProject {

// A clock of three 3-D texts (hours, minutes, seconds) for the interface templates; as a scaled
// clock it shows a real duration of convertTime as fixTime units.
class TimePlayController : public KorvEngine::Component {
public:
    // Template parts (set in the template).
    KorvEngine::Ref<KorvEngine::TextLabel3D> lblHour;
    KorvEngine::Ref<KorvEngine::TextLabel3D> lblMin;
    KorvEngine::Ref<KorvEngine::TextLabel3D> lblSec;
    int32_t fixTime = 90;      // units a scaled clock shows for convertTime
    float convertTime = 0.0f;  // the real duration a scaled clock maps onto fixTime
    bool isVirtual = false;    // whether the clock is scaled
    float currentTime = 0.0f;  // the scaled time last shown

    // Sets the real duration the scaled clock maps onto fixTime.
    void Init(float time) { convertTime = time; }
    // Shows a time (scaled first when the clock is virtual).
    void SetMin(float min);
    // Whole seconds as "[HH:]MM:SS"; h, m and s get the hour (empty below an hour), minute and
    // second texts.
    static std::string TimeToString(int32_t inTime, std::string& h, std::string& m, std::string& s);
};

}  // namespace KorvProject
