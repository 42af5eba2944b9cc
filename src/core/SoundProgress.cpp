/*
 * Answers a game event in two steps: first its effect on the step timer or the crowd loop, then
 * the plain cues found for it in a constant table. TimeSound links the two kinds of work:
 * PlayerIdle zeroes and starts it, Update adds to it, PlayerWin or PlayerLose freezes it, and a
 * near miss reads it to choose the crowd's volume. An event with neither a case nor a row does
 * nothing.
 */
#include "core/SoundProgress.h"

#include "core/SoundIds.h"
#include "core/SoundManager.h"

#include <algorithm>
#include <array>

namespace KorvProject {
namespace {

using Cue = SoundProgress::Cue;
using Ids = SoundIds;

// One row of the cue table: an event and the sounds it plays.
struct Row {
    AllStatus event;
    std::array<Cue, 3> cues;
    // Must match the cues written in the row: the unused places of the array are zero-filled and
    // would otherwise be played as id 0.
    int count;
};

constexpr Cue At(int32_t id, float delay = 0.0f) { return {id, delay}; }

// Each delay counts from the event, not from the cue before it. For RefereeAmerce the whistle is
// asked for at 0.3 s and kAttackLost at 0, though the whistle stands first.
constexpr Row kRows[] = {
    {AllStatus::PlayerIdle, {At(Ids::kAttackStart, 0.5f)}, 1},
    {AllStatus::PlayerBumpSoccer, {At(Ids::kBump), At(Ids::kPlayerDown)}, 2},
    {AllStatus::PlayerBumpWarter, {At(Ids::kBump), At(Ids::kPlayerDown)}, 2},
    {AllStatus::PlayerBumpReferee, {At(Ids::kBump), At(Ids::kRefereeDown), At(Ids::kPlayerDown, 0.2f)}, 3},
    {AllStatus::PlayerKickDone, {At(Ids::kKick)}, 1},
    {AllStatus::PlayerWin, {At(Ids::kGoalCheer), At(Ids::kGoalFanfare)}, 2},
    {AllStatus::PlayerLose, {At(Ids::kAttackLost)}, 1},
    {AllStatus::RefereeAmerce, {At(Ids::kCardWhistle, 0.3f), At(Ids::kAttackLost)}, 2},
    {AllStatus::TimeOut, {At(Ids::kTimeUp)}, 1},
    {AllStatus::PlayerChangeLaneLeft, {At(Ids::kLaneChange)}, 1},
    {AllStatus::PlayerChangeLaneRight, {At(Ids::kLaneChange)}, 1},
    {AllStatus::BallFrameSide, {At(Ids::kFrameHit)}, 1},
    {AllStatus::BallFrameBar, {At(Ids::kFrameHit)}, 1},
    {AllStatus::ButtonPlay, {At(Ids::kButtonMoveOn)}, 1},
    {AllStatus::ButtonScore, {At(Ids::kButtonMoveOn)}, 1},
    {AllStatus::ButtonSettingScoreTable, {At(Ids::kButtonMoveOn)}, 1},
    {AllStatus::ButtonExitRound, {At(Ids::kButtonMoveOn)}, 1},
    {AllStatus::ButtonResume, {At(Ids::kButtonMoveOn)}, 1},
    {AllStatus::ButtonSetting, {At(Ids::kButtonPanel)}, 1},
    {AllStatus::ButtonSound, {At(Ids::kButtonPanel)}, 1},
    {AllStatus::ButtonSettingBack, {At(Ids::kButtonPanel)}, 1},
    {AllStatus::ButtonPause, {At(Ids::kButtonPanel)}, 1},
    {AllStatus::ButtonPauseSetting, {At(Ids::kButtonPanel)}, 1},
    {AllStatus::BallBumpGoalKeeper, {At(Ids::kBump)}, 1},
};

}  // namespace

void SoundProgress::SoundProgessEvent(AllStatus soundEvent) {
    switch (soundEvent) {
        case AllStatus::PlayerIdle: StartStepTimer(); break;
        case AllStatus::PlayerWin:
        // The timer stops but keeps its value until the next PlayerIdle zeroes it.
        case AllStatus::PlayerLose: StopStepTimer(); break;
        case AllStatus::PlayerHaveGood:
        case AllStatus::PlayerHavePerfect: SwellCrowd(); break;
        case AllStatus::EndMission: EndCrowd(); break;
        default: break;
    }
    PlayCues(soundEvent);
}

// The span points into the constant table, so it stays valid for the whole run. The first matching
// row wins, so a second row for the same event would never be reached.
std::span<const SoundProgress::Cue> SoundProgress::CuesOf(AllStatus soundEvent) {
    for (const Row& row : kRows) {
        if (row.event == soundEvent) return std::span<const Cue>(row.cues.data(), static_cast<size_t>(row.count));
    }
    return {};
}

float SoundProgress::CrowdVolume(float timeSound) {
    // At 6.5 s the volume is 6.5 / 13 = 0.5; from 13 s on the clamp holds it at 1.
    return std::clamp(timeSound / SoundManager::kCrowdFullAfterSeconds, 0.0f, 1.0f);
}

void SoundProgress::Update(float dt) {
    if (SoundTimeCount) TimeSound += dt;
}

void SoundProgress::StartStepTimer() {
    TimeSound = 0.0f;
    SoundTimeCount = true;
}

void SoundProgress::StopStepTimer() { SoundTimeCount = false; }

void SoundProgress::PlayCues(AllStatus soundEvent) {
    const std::span<const Cue> cues = CuesOf(soundEvent);
    if (cues.empty()) return;
    SoundManager* sound = SoundManager::instance();
    // With no sound manager in the scene the cues are dropped, not kept for later.
    if (sound == nullptr) return;
    for (const Cue& cue : cues) sound->PlayAudio2D(cue.id, cue.delay);
}

// Near misses swell the one crowd loop, louder the longer the step has lasted.
void SoundProgress::SwellCrowd() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayCrowdSwell(CrowdVolume(TimeSound));
}

// The next mission starts without the crowd of the last one.
void SoundProgress::EndCrowd() {
    if (SoundManager* sound = SoundManager::instance()) sound->StopCrowdSwell();
}

}  // namespace KorvProject
