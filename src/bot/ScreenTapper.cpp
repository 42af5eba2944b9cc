#include "bot/ScreenTapper.h"

#include <array>
#include <vector>

namespace KorvProject {
namespace {

// The boosts of the shop a player may arm, each row with its use button.
constexpr std::array<const char*, 3> kBoostUseButtons{"Shield/ButtonUse", "FireBall/ButtonUse", "ExtraScore/ButtonUse"};
// The answers of the notice dialog, the one a player picks first first.
constexpr std::array<const char*, 4> kNoticeAnswers{"Question/ButtonCancel", "OKBtnOnly/ButtonOk", "Information/ButtonOk",
                                                    "Information/ButtonBack"};

std::string Click(std::string_view name) { return "click " + std::string(name); }

}  // namespace

std::optional<std::string> ScreenTapper::Next(const ScreenMoment& moment, const Visible& visible, std::string_view centre) {
    if (visible("HouseAdvertClose")) return ForAdvert(moment, visible);
    if (moment.noticeSince >= 0.0) {
        if (std::optional<std::string> answer = ForNotice(moment, visible)) return answer;
    }
    if (!moment.hint.empty()) return ForHint(moment);
    return ForStatus(moment, visible, centre);
}

void ScreenTapper::StatusChanged() {
    _boostDecided = false;
    _skipDecided = false;
    _skipStep = false;
}

// An interstitial is closed once it has been up a while; a rewarded advert runs to its end.
std::optional<std::string> ScreenTapper::ForAdvert(const ScreenMoment& moment, const Visible&) const {
    if (moment.advertRewarded) return std::nullopt;
    if (moment.advertSince < 0.0 || !Waited(moment, moment.advertSince, _tuning.advertCloseWait)) return std::nullopt;
    return Click("HouseAdvertClose");
}

std::optional<std::string> ScreenTapper::ForNotice(const ScreenMoment& moment, const Visible& visible) const {
    if (!Waited(moment, moment.noticeSince, _tuning.noticeWait)) return std::nullopt;
    for (const char* answer : kNoticeAnswers) {
        if (visible(answer)) return Click(answer);
    }
    return std::nullopt;
}

// The swipe steps of the tutorial: the first hint shows a swipe to the left, the second one to
// the right; the kick's hint needs no answer of its own (the kick answers it).
std::optional<std::string> ScreenTapper::ForHint(const ScreenMoment& moment) {
    if (moment.hint == _hintAnswered || moment.now < moment.hintSince + _tuning.hintWait) return std::nullopt;
    const char* swipe = moment.hint == "Tutorial/Hint0" ? "swipe left" : moment.hint == "Tutorial/Hint1" ? "swipe right" : nullptr;
    if (swipe == nullptr) return std::nullopt;
    _hintAnswered = moment.hint;
    return std::string(swipe);
}

std::optional<std::string> ScreenTapper::ForStatus(const ScreenMoment& moment, const Visible& visible, std::string_view centre) {
    const auto press = [&](const char* button, float wait) -> std::optional<std::string> {
        if (!Waited(moment, moment.statusSince, wait) || !visible(button)) return std::nullopt;
        return Click(button);
    };
    if (moment.status == "Menu") return press("ButtonPlay", _tuning.menuWait);
    if (moment.status == "BoostShop") return InShop(moment, visible);
    if (moment.status == "Result") return press("ButtonNew", _tuning.resultWait);
    if (moment.status == "Pause") return press("ButtonResume", _tuning.menuWait);
    if (moment.status == "Setting") return press("ButtonBack", _tuning.menuWait);
    if (moment.status == "FinishStep") return AfterStep(moment, centre);
    return std::nullopt;
}

// Now and then one owned boost is armed (its use button shows only while one is owned and not yet
// armed), the more often the better the bot plays (at skill 0 never), then Play.
std::optional<std::string> ScreenTapper::InShop(const ScreenMoment& moment, const Visible& visible) {
    if (!Waited(moment, moment.statusSince, _tuning.shopWait)) return std::nullopt;
    if (!_boostDecided) {
        _boostDecided = true;
        if (_skill.DrawChance(_tuning.boostChance * _skill.level())) {
            std::vector<const char*> owned;
            for (const char* button : kBoostUseButtons) {
                if (visible(button)) owned.push_back(button);
            }
            if (!owned.empty()) return Click(owned[static_cast<size_t>(_skill.DrawIndex(0, static_cast<int>(owned.size()) - 1))]);
        }
    }
    if (!Waited(moment, _lastTap, _tuning.shopWait) || !visible("ButtonPlay")) return std::nullopt;
    return Click("ButtonPlay");
}

std::optional<std::string> ScreenTapper::AfterStep(const ScreenMoment& moment, std::string_view centre) {
    if (!_skipDecided) {
        _skipDecided = true;
        _skipStep = _skill.DrawChance(_tuning.skipStepChance);
    }
    if (!_skipStep || !Waited(moment, moment.statusSince, _tuning.skipStepWait)) return std::nullopt;
    _skipStep = false;
    return "tap " + std::string(centre);
}

bool ScreenTapper::Waited(const ScreenMoment& moment, double since, float seconds) const {
    return moment.now >= since + seconds && moment.now >= _lastTap + seconds;
}

}  // namespace KorvProject
