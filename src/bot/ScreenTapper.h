#pragma once

#include "bot/BotSkill.h"
#include "bot/BotTuning.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace KorvProject {

// What the screen shows at one moment, as the bot has read it from the trace and the canvas.
struct ScreenMoment {
    double now = 0.0;             // game time, seconds
    std::string status;           // the game status the screens stand for
    double statusSince = 0.0;     // when that status began
    double advertSince = -1.0;    // when the full-screen advert came up (-1: none is up)
    bool advertRewarded = false;  // that advert pays a reward once it has run
    double noticeSince = -1.0;    // when the notice dialog came up (-1: none is up)
    std::string hint;             // the tutorial hint on screen ("" when none)
    double hintSince = 0.0;       // when it came up
};

// Chooses the taps a player makes on the screens: Play on the menu, a boost now and then and
// Play in the shop, the next match on the result, the answer to a notice, the close button of an
// interstitial advert once it has been up a while, the swipe a tutorial hint asks for, the
// resume button of the pause screen, and now and then a tap that cuts the wait after a step
// short. Each answer is an action as a script writes it ("click ButtonPlay", "swipe left",
// "tap 405 720").
class ScreenTapper {
public:
    // Whether an interface object of that name (or path) is on screen.
    using Visible = std::function<bool(std::string_view)>;

    ScreenTapper(const BotTuning& tuning, BotSkill& skill) : _tuning(tuning), _skill(skill) {}

    // The tap to make now, or nothing. `centre` is the middle of the screen, in pixels.
    std::optional<std::string> Next(const ScreenMoment& moment, const Visible& visible, std::string_view centre);
    // A new status has begun: what was decided for the last one is forgotten.
    void StatusChanged();
    // A tap was made now.
    void Tapped(double now) { _lastTap = now; }

private:
    std::optional<std::string> ForAdvert(const ScreenMoment& moment, const Visible& visible) const;
    std::optional<std::string> ForNotice(const ScreenMoment& moment, const Visible& visible) const;
    std::optional<std::string> ForHint(const ScreenMoment& moment);
    std::optional<std::string> ForStatus(const ScreenMoment& moment, const Visible& visible, std::string_view centre);
    std::optional<std::string> InShop(const ScreenMoment& moment, const Visible& visible);
    std::optional<std::string> AfterStep(const ScreenMoment& moment, std::string_view centre);
    bool Waited(const ScreenMoment& moment, double since, float seconds) const;

    BotTuning _tuning;
    BotSkill& _skill;
    double _lastTap = -1.0e9;
    bool _boostDecided = false;
    bool _skipDecided = false;
    bool _skipStep = false;
    std::string _hintAnswered;
};

}  // namespace KorvProject
