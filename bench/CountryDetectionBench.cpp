// The country detection against a slow geocoding server, in the middle of a running match of
// the whole game scene (headless): the location service starts, the request waits two seconds
// of real time for its answer on the loopback test server, and the answer is read and
// written into the profile, while the frames go on. Reports the longest frame during the
// detection (and the frame that reads the answer) next to the longest frame of the same match
// without a detection; the frame budget is 16.7 ms.
#include "RunningMatch.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/AutoDetectCountry.h"
#include "services/GeocodingAnswer.h"
#include "support/LoopbackHttpServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using KorvBench::RunningMatch;
using KorvProject::AutoDetectCountry;
using Clock = std::chrono::steady_clock;

namespace {

std::string Component(const std::string& shortName, const std::string& type) {
    return "<address_component><long_name>" + shortName + "</long_name><short_name>" + shortName +
           "</short_name><type>" + type + "</type><type>political</type></address_component>";
}

// A good answer; `padding` more results without the wanted types in front make it longer.
std::string Answer(size_t padding) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse><status>OK</status>";
    const std::string filler = "<result><type>route</type>" + Component("Damrak", "route") +
                               Component("Amsterdam", "locality") + "</result>";
    for (size_t i = 0; i < padding; ++i) xml += filler;
    return xml + "<result>" + Component("NH", "administrative_area_level_1") + Component("NL", "country") +
           "</result></GeocodeResponse>";
}

double LongestFrame(RunningMatch& match, int frames) {
    double longest = 0.0;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        match.Tick();
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return longest;
}

// Longest frame of a detection against a server that answers after two seconds; the answer is
// a few hundred bytes (range 0) or close to the 1 MiB the request accepts (range 1).
void BM_LongestFrameDuringADetection(benchmark::State& state) {
    const std::string body = Answer(state.range(0) == 0 ? 0 : 2500);
    KorvTest::LoopbackHttpServer server;
    KorvTest::LoopbackHttpServer::Answer slow;
    slow.body = body;
    slow.contentType = "application/xml";
    slow.delaySeconds = 2.0;
    server.Serve("/maps/api/geocode/xml", slow);
    RunningMatch match;
    AutoDetectCountry& detector =
        *match.engine().scene().Find("AutoDetectCountry")->GetComponent<AutoDetectCountry>();
    AutoDetectCountry::Settings settings;
    settings.location.mode = KorvProject::LocationSettings::Mode::Fixed;
    settings.location.latitude = 52.37f;
    settings.location.longitude = 4.895f;
    settings.location.startSeconds = 1.0f;
    settings.geocoding.scheme = "http";
    settings.geocoding.host = "127.0.0.1";
    settings.geocoding.port = std::to_string(server.port());
    settings.http.requestTimeoutSeconds = 10.0f;
    detector.UseSettings(settings);
    const double withoutDetection = LongestFrame(match, 600);
    double longest = 0.0;
    double detectionSeconds = 0.0;
    std::vector<double> answerFrames;
    std::vector<double> frameTimes;
    int64_t frames = 0;
    for (auto _ : state) {
        match.manager().userData.countryCode.clear();
        detector.maximumWait = 5;
        const Clock::time_point began = Clock::now();
        {
            const Clock::time_point start = Clock::now();
            detector.getGeographicalCoordinates();
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
        }
        while (detector.isDetecting()) {
            const double frame = LongestFrame(match, 1);
            longest = std::max(longest, frame);
            frameTimes.push_back(frame);
            ++frames;
            // The frame that took the answer: it is read and written into the profile there.
            if (!detector.isDetecting()) answerFrames.push_back(frame);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        detectionSeconds += std::chrono::duration<double>(Clock::now() - began).count();
        if (match.manager().userData.countryCode != "NL") state.SkipWithError("the detection found no country");
    }
    state.counters["longest_frame_ms"] = longest * 1e3;
    std::sort(frameTimes.begin(), frameTimes.end());
    std::sort(answerFrames.begin(), answerFrames.end());
    state.counters["answer_frame_median_ms"] = answerFrames.empty() ? 0.0 : answerFrames[answerFrames.size() / 2] * 1e3;
    state.counters["answer_frame_max_ms"] = answerFrames.empty() ? 0.0 : answerFrames.back() * 1e3;
    state.counters["p99_frame_ms"] = frameTimes.empty() ? 0.0 : frameTimes[frameTimes.size() * 99 / 100] * 1e3;
    state.counters["longest_frame_without_ms"] = withoutDetection * 1e3;
    state.counters["frames_per_detection"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["detection_s"] = detectionSeconds / static_cast<double>(state.iterations());
    state.counters["answer_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_LongestFrameDuringADetection)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// Reading an answer of a few hundred bytes (range 0) or close to the 1 MiB the request accepts.
void BM_ReadGeocodingAnswer(benchmark::State& state) {
    const std::string body = Answer(state.range(0) == 0 ? 0 : 2500);
    for (auto _ : state) {
        const KorvProject::GeocodingAnswer answer = KorvProject::GeocodingAnswer::Read(body);
        benchmark::DoNotOptimize(answer.countryCode());
    }
    state.counters["answer_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_ReadGeocodingAnswer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
