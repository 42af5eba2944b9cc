#include "platform/core/Log.h"
#include "platform/net/HttpService.h"
#include "platform/scene/Scene.h"

// The loopback server of the tests, built into the benchmarks from its one source file.
#include "../tests/support/LoopbackHttpServer.cpp"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

using namespace KorvEngine;
using KorvTest::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Bytes the heap holds for the process (every arena, the worker's included).
double HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The process's resident memory in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

HttpRequest GetOf(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    request.connectTimeoutSeconds = 5.0f;
    request.timeoutSeconds = 10.0f;
    return request;
}

// Sends `count` GETs in batches of `batch` and runs frames until each batch is answered.
long long SendInBatches(LoopbackHttpServer& server, Scene& scene, HttpService& http, const std::string& url, int count,
                        int batch) {
    long long ok = 0;
    for (int sent = 0; sent < count; sent += batch) {
        int waiting = std::min(batch, count - sent);
        for (int i = 0, n = waiting; i < n; ++i) {
            http.Send(GetOf(url), [&](const HttpAnswer& answer) {
                ok += answer.ok ? 1 : 0;
                --waiting;
            });
        }
        while (waiting > 0) {
            scene.Tick(kFrame);
            std::this_thread::sleep_for(100us);
        }
        server.ClearRequests();  // the server's record is not the service's memory
    }
    return ok;
}

// 1 000 (and 3 000) GETs to a loopback server, 20 at a time, after 100 to warm up: the heap and
// resident memory the process holds afterwards against before. Memory that stays flat from
// 1 000 to 3 000 requests shows nothing is kept per request.
void BM_HttpThousandGets(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    LoopbackHttpServer server;
    server.Serve("/score", 200, "{\"code\":0,\"best\":1200,\"name\":\"runner\"}", "application/json");
    Scene scene;
    auto& http = scene.GetService<HttpService>();
    const std::string url = server.Url("/score?player=17");
    SendInBatches(server, scene, http, url, 100, 20);
    malloc_trim(0);
    const double heapBefore = HeapBytesInUse();
    const double residentBefore = ResidentBytes();

    long long ok = 0;
    for (auto _ : state) ok += SendInBatches(server, scene, http, url, 1000 * static_cast<int>(state.range(0)), 20);

    malloc_trim(0);
    const double heapAfter = HeapBytesInUse();
    state.counters["answered_ok"] = static_cast<double>(ok);
    state.counters["heap_before_KiB"] = heapBefore / 1024.0;
    state.counters["heap_after_KiB"] = heapAfter / 1024.0;
    state.counters["heap_growth_B_per_request"] = (heapAfter - heapBefore) / static_cast<double>(std::max(1LL, ok));
    state.counters["rss_before_KiB"] = residentBefore / 1024.0;
    state.counters["rss_after_KiB"] = ResidentBytes() / 1024.0;
    state.counters["in_flight_after"] = static_cast<double>(http.InFlight());
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_HttpThousandGets)->Arg(1)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

// How long a GET to a port where nothing listens takes to fail, from Send until its answer is
// handed over (frames run back to back meanwhile).
void BM_HttpDeadServerFails(benchmark::State& state) {
    LoopbackHttpServer::RefusedPort refused;
    Scene scene;
    auto& http = scene.GetService<HttpService>();
    const std::string url = refused.Url("/score");
    long long failed = 0;
    for (auto _ : state) {
        bool done = false;
        http.Send(GetOf(url), [&](const HttpAnswer& answer) {
            failed += answer.ok ? 0 : 1;
            done = true;
        });
        while (!done) scene.Tick(kFrame);
    }
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_HttpDeadServerFails)->Unit(benchmark::kMicrosecond);

// The service's Step while 16 requests wait on a server that answers each after 50 ms (each
// answer's callback sends the next request, inside the Step): the median, 99th percentile and
// longest Step seen.
void BM_HttpStepWithSlowServer(benchmark::State& state) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer slow;
    slow.body = std::string(2000, 'a');
    slow.delaySeconds = 0.05;
    server.Serve("/slow", slow);
    Scene scene;
    auto& http = scene.GetService<HttpService>();
    const std::string url = server.Url("/slow");
    long long answered = 0;
    std::function<void(const HttpAnswer&)> again = [&](const HttpAnswer&) {
        ++answered;
        http.Send(GetOf(url), again);
    };
    for (int i = 0; i < 16; ++i) http.Send(GetOf(url), again);

    std::vector<double> steps;
    steps.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        http.Step(scene, kFrame);
        steps.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        std::this_thread::sleep_for(1ms);
        state.ResumeTiming();
    }
    std::sort(steps.begin(), steps.end());
    const auto at = [&steps](double share) { return steps[static_cast<size_t>(share * static_cast<double>(steps.size() - 1))] * 1e6; };
    state.counters["median_step_us"] = at(0.5);
    state.counters["p99_step_us"] = at(0.99);
    state.counters["longest_step_us"] = steps.back() * 1e6;
    state.counters["answers_delivered"] = static_cast<double>(answered);
    state.counters["in_flight"] = static_cast<double>(http.InFlight());
}
BENCHMARK(BM_HttpStepWithSlowServer)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
