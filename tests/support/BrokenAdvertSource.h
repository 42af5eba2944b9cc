#pragma once

#include "platform/device/AdvertSource.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace KorvTest {

// An advert service that starts at once and always says an advert is ready, but whose every
// show request ends with an error (as an SDK that throws would): for the callers' mends of a
// show that never answers.
class BrokenAdvertSource : public KorvEngine::AdvertSource {
public:
    void SetSdkKey(std::string_view) override {}
    void Initialize() override { initialized.Raise(); }
    void Load(KorvEngine::AdvertKind, const std::string&) override {}
    bool IsReady(KorvEngine::AdvertKind, const std::string&) const override { return true; }
    void Show(KorvEngine::AdvertKind, const std::string&) override {
        ++shows;
        throw std::runtime_error("the advert service broke down");
    }
    void CreateBanner(const std::string&, KorvEngine::BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, KorvEngine::Color) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    float AdaptiveBannerHeight(float) const override { return 0.0f; }

    int shows = 0;  // show requests so far
};

}  // namespace KorvTest
