/*
 * Drives a real scene by hand, one Tick at a time, and checks when components are woken, started,
 * updated, disabled and destroyed. Small helper components report what happens to them, mostly by
 * appending to a journal that the tests compare entry by entry, so both the order and the absence
 * of extra callbacks are checked. The remaining tests look at lookup by name and type, messages,
 * captured error logs, frame time and the order of the frame's phases. Destruction takes effect
 * only during a Tick, so after that Tick the tests ask a Ref rather than the plain reference they
 * started with.
 */
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Writes every lifecycle callback it gets into a shared journal as "<label>.<Callback>".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : _journal(journal), _label(std::move(label)) {}

    // Called after the "Update" entry is written, so whatever it causes in the scene appears later
    // in the journal than the update that caused it.
    std::function<void()> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* callback) { _journal.push_back(_label + "." + callback); }
    std::vector<std::string>& _journal;
    std::string _label;
};

class Counter : public Component {
public:
    int updates = 0;

protected:
    void Update(float) override { ++updates; }
};

// Fails on every update; an error per frame is therefore expected, not one per component.
class Thrower : public Component {
protected:
    void Update(float) override { throw std::runtime_error("kaput"); }
};

// Reads through its reference without checking it first, so once the target is gone its Update
// ends in an error instead of a wrong number.
class Follower : public Component {
public:
    Ref<Counter> target;
    int reads = 0;

protected:
    void Update(float) override { reads += target->updates; }
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    Scene scene;

    // Matches whole entries only: "v.OnDestroy" does not count another label's OnDestroy. The cast
    // to int lets results be compared with plain int literals.
    int CountOf(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    void Forget() { journal.clear(); }
};

using Journal = std::vector<std::string>;

}  // namespace

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first Tick and
// runs once, so the second Tick adds a single "a.Update".
TEST_F(SceneFixture, AwakeAndOnEnableAtCreationStartBeforeTheFirstUpdate) {
    scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    scene.Tick(kStep);
    scene.Tick(kStep);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

// B is made in the middle of A's first Update, so its Awake and OnEnable follow at once, but it
// gets neither Start nor Update in that frame. In the second frame "b.Start" comes before
// "a.Update": pending starts are done before the updates begin.
TEST_F(SceneFixture, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    auto& first = scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    bool added = false;
    first.onUpdate = [&] {
        // The hook runs in both frames; without this guard the second one would create another B
        // and add entries to the journal.
        if (added) return;
        added = true;
        scene.CreateObject("B").AddComponent<Recorder>(journal, "b");
    };
    scene.Tick(kStep);
    scene.Tick(kStep);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable",
                                "b.Start", "a.Update", "b.Update"}));
}

TEST_F(SceneFixture, InactiveObjectsGetNoUpdateAndWakeWhenFirstActivated) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent);
    // Deactivated before the component is added, so even Awake is held back until the parent is
    // switched on.
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal, "c");
    scene.Tick(kStep);
    EXPECT_TRUE(journal.empty());
    // The child's own flag stays on; it is inactive only because its parent is.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    scene.Tick(kStep);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));

    // Awake and Start belong to the first activation only. Switching off and on again gives just
    // OnDisable and OnEnable, both delivered inside SetActive, since no Tick follows the last
    // call.
    Forget();
    parent.SetActive(false);
    scene.Tick(kStep);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneFixture, DisabledComponentGetsNoUpdateButStillWakes) {
    GameObject& object = scene.CreateObject("A");
    auto& counter = object.AddComponent<Counter>();
    // The frame spent disabled is not made up later: the count is 0 after the first Tick and 1,
    // not 2, after the second.
    counter.SetEnabled(false);
    scene.Tick(kStep);
    EXPECT_EQ(counter.updates, 0);
    counter.SetEnabled(true);
    scene.Tick(kStep);
    EXPECT_EQ(counter.updates, 1);
}

TEST_F(SceneFixture, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    GameObject& victim = scene.CreateObject("Victim");
    auto& recorder = victim.AddComponent<Recorder>(journal, "v");
    // After the Tick `victim` and `recorder` refer to freed objects. These two references are what
    // the test may still ask, as they turn empty when their target goes.
    Ref<Recorder> ref(recorder);
    Ref<GameObject> objectRef(victim);
    bool stillThereAfterDestroy = false;
    auto& killer = scene.CreateObject("Killer").AddComponent<Recorder>(journal, "k");
    killer.onUpdate = [&] {
        // The hook runs again in the second frame, when `victim` no longer exists; this check
        // keeps it from being passed to Destroy then.
        if (!objectRef) return;
        scene.Destroy(victim);
        scene.Destroy(victim);  // asking twice changes nothing
        // Still there for the rest of the frame, but no longer found by name.
        stillThereAfterDestroy = ref.get() != nullptr && objectRef->IsDestroyed() && scene.Find("Victim", true) == nullptr;
    };
    scene.Tick(kStep);
    EXPECT_TRUE(stillThereAfterDestroy);
    EXPECT_EQ(CountOf("v.OnDestroy"), 1);
    EXPECT_EQ(CountOf("v.OnDisable"), 1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(scene.Find("Victim", true), nullptr);

    // A further frame shows that OnDestroy is not repeated and that the killer itself goes on
    // updating.
    scene.Tick(kStep);
    EXPECT_EQ(CountOf("v.OnDestroy"), 1);
    EXPECT_EQ(CountOf("k.Update"), 2);
}

TEST_F(SceneFixture, DestroyingAParentTakesItsChildrenAlong) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    Ref<GameObject> childRef(child);
    // Called between frames, yet still only a request: the parent and its child both go during the
    // next Tick, which leaves the scene with no objects at all.
    scene.Destroy(parent);
    scene.Tick(kStep);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(CountOf("c.OnDestroy"), 1);
    EXPECT_TRUE(scene.objects().empty());
}

TEST_F(SceneFixture, DestroyingOneComponentKeepsTheObject) {
    GameObject& object = scene.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(journal, "r");
    auto& counter = object.AddComponent<Counter>();
    // Destroyed before its first frame, the recorder gets no Update in the Tick that removes it,
    // while the counter on the same object updates as usual. OnDestroy still arrives, because the
    // recorder was awake.
    scene.Destroy(recorder);
    scene.Tick(kStep);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
    EXPECT_EQ(CountOf("r.Update"), 0);
}

TEST_F(SceneFixture, ExceptionInUpdateIsLoggedWithComponentAndCallbackAndTheFrameGoesOn) {
    LogCapture capture;
    scene.CreateObject("Bad").AddComponent<Thrower>();
    // Created after the failing object, so its count of 2 shows that an exception in one component
    // does not cost later ones their update in either frame.
    auto& counter = scene.CreateObject("Good").AddComponent<Counter>();
    scene.Tick(kStep);
    scene.Tick(kStep);
    EXPECT_EQ(counter.updates, 2);
    // One error per frame, so a failing component is not switched off after its first exception.
    // The test stops here on a wrong count, since taking the first line needs one to exist.
    ASSERT_EQ(capture.Count(LogLevel::Error), 2);
    const std::string& line = capture.Lines().front().text;
    EXPECT_NE(line.find("Update"), std::string::npos) << line;
    EXPECT_NE(line.find("Thrower"), std::string::npos) << line;
    EXPECT_NE(line.find("'Bad'"), std::string::npos) << line;
    EXPECT_NE(line.find("kaput"), std::string::npos) << line;
}

// Over three frames the follower reads normally in the first, still reads the doomed counter in
// the second, and fails in the third. That makes one error in all, while the bystander, created
// after the follower, reaches 3 updates.
TEST_F(SceneFixture, EmptyRefInUpdateLogsOneErrorAndTheOthersStillUpdate) {
    LogCapture capture;
    GameObject& doomed = scene.CreateObject("Doomed");
    auto& follower = scene.CreateObject("Follower").AddComponent<Follower>();
    follower.target = doomed.AddComponent<Counter>();
    auto& bystander = scene.CreateObject("Bystander").AddComponent<Counter>();
    scene.Tick(kStep);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    scene.Destroy(doomed);
    scene.Tick(kStep);  // the target goes at the end of this frame
    scene.Tick(kStep);  // the follower now reads an empty reference
    EXPECT_EQ(bystander.updates, 3);
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    const std::string& line = capture.Lines().back().text;
    EXPECT_NE(line.find("Ref<Counter>"), std::string::npos) << line;
    EXPECT_NE(line.find("Follower"), std::string::npos) << line;
    EXPECT_NE(line.find("Update"), std::string::npos) << line;
}

TEST_F(SceneFixture, LoadBatchWakesEverythingAfterTheWholeSetExists) {
    {
        // While the batch lives, callbacks are held back, though the new components can already be
        // found by type. The closing brace releases them in creation order, with Awake and
        // OnEnable paired for each component rather than all Awakes first.
        Scene::LoadBatch batch(scene);
        scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
        scene.CreateObject("B").AddComponent<Recorder>(journal, "b");
        EXPECT_TRUE(journal.empty());
        EXPECT_NE(scene.FindObjectOfType<Recorder>(), nullptr);
    }
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

// The components of a type are appended to a vector the caller keeps, after what it holds; one
// that is being destroyed is left out, as GetComponents leaves it out.
TEST_F(SceneFixture, ComponentsOfATypeAreAppendedToAKeptVector) {
    GameObject& other = scene.CreateObject("Other");
    Counter& kept = other.AddComponent<Counter>();
    GameObject& object = scene.CreateObject("A");
    Counter& doomed = object.AddComponent<Counter>();
    object.AddComponent<Recorder>(journal, "r");
    Counter& live = object.AddComponent<Counter>();
    // No Tick follows, so the doomed counter is still attached to the object; leaving it out is
    // the work of GetComponents itself.
    scene.Destroy(doomed);

    // `kept` belongs to another object. Its staying in front shows that the call neither clears
    // the vector nor sorts it.
    std::vector<Counter*> into{&kept};
    object.GetComponents(into);
    EXPECT_EQ(into, (std::vector<Counter*>{&kept, &live}));
    EXPECT_EQ(object.GetComponents<Counter>(), (std::vector<Counter*>{&live}));
}

TEST_F(SceneFixture, FindsObjectsByNameAndComponentsByType) {
    GameObject& root = scene.CreateObject("Goal");
    GameObject& keeper = scene.CreateObject("Keeper", &root);
    keeper.AddComponent<Counter>();
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<Thrower>();
    hidden.SetActive(false);

    EXPECT_EQ(scene.Find("Keeper"), &keeper);
    EXPECT_EQ(root.FindChild("Keeper"), &keeper);
    // Lookups by name and by type pass over inactive objects unless the extra argument is true.
    EXPECT_EQ(scene.Find("Hidden"), nullptr);
    EXPECT_EQ(scene.Find("Hidden", true), &hidden);
    EXPECT_EQ(scene.FindObjectOfType<Counter>(), keeper.GetComponent<Counter>());
    EXPECT_EQ(scene.FindObjectOfType<Thrower>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Thrower>(true), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Counter>(), keeper.GetComponent<Counter>());
    // The root has no Counter, so this finds the one on the keeper itself: the search upwards
    // begins at the object it is called on.
    EXPECT_EQ(keeper.GetComponentInParent<Counter>(), keeper.GetComponent<Counter>());
}

TEST_F(SceneFixture, MessagesReachEveryComponentThatHandlesThem) {
    struct Receiver : Component {
        std::string got;
        void Awake() override {
            // Registered in Awake, which runs inside AddComponent here, so messages can be sent
            // without a Tick. The text is appended, so a handler called twice would show as
            // "kick:7kick:7".
            RegisterMessage("KickDone", [this](std::string_view argument) { got += "kick:" + std::string(argument); });
        }
    };
    GameObject& object = scene.CreateObject("Player");
    auto& first = object.AddComponent<Receiver>();
    auto& second = object.AddComponent<Receiver>();
    object.AddComponent<Counter>();
    // The result says whether some component handled the message. The Counter registers nothing
    // and does not stop the others from receiving it; an inactive object delivers nothing and
    // gives false.
    EXPECT_TRUE(object.SendMessage("KickDone", "7"));
    EXPECT_FALSE(object.SendMessage("Unknown"));
    EXPECT_EQ(first.got, "kick:7");
    EXPECT_EQ(second.got, "kick:7");
    object.SetActive(false);
    EXPECT_FALSE(object.SendMessage("KickDone"));
}

TEST_F(SceneFixture, TeardownDeliversOnDestroyToEveryAwokenComponent) {
    {
        // A scene of its own, so that it ends at the closing brace while the journal lives on to
        // be checked. B's component never woke, so it gets no OnDestroy either.
        Scene local;
        local.CreateObject("A").AddComponent<Recorder>(journal, "a");
        GameObject& sleeping = local.CreateObject("B");
        sleeping.SetActive(false);
        sleeping.AddComponent<Recorder>(journal, "b");
    }
    EXPECT_EQ(CountOf("a.OnDestroy"), 1);
    EXPECT_EQ(CountOf("b.Awake"), 0);
    EXPECT_EQ(CountOf("b.OnDestroy"), 0);
}

TEST_F(SceneFixture, TimeCountsFramesAndFrameTime) {
    // Steps of 0.5 add up without rounding, so three of them give 1.5 exactly.
    for (int i = 0; i < 3; ++i) scene.Tick(0.5f);
    EXPECT_EQ(scene.time().frameCount(), 3u);
    EXPECT_FLOAT_EQ(scene.time().deltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(scene.time().timeSinceLevelLoad(), 1.5);
}

namespace {

// Notes its phase in the journal each time the scene steps it.
class PhaseProbe : public FrameSystem {
public:
    PhaseProbe(std::vector<std::string>& journal, std::string phase) : _journal(journal), _phase(std::move(phase)) {}
    void Step(Scene&, float) override { _journal.push_back(_phase); }

private:
    std::vector<std::string>& _journal;
    std::string _phase;
};

}  // namespace

TEST_F(SceneFixture, TickRunsTheFramePhasesInTheDocumentedOrder) {
    // Listed in the reverse of the order in which they run, so the journal can only come out right
    // if the phase, not the order of registration, decides.
    const std::vector<std::pair<FramePhase, const char*>> phases = {
        {FramePhase::Render, "render"}, {FramePhase::Animation, "animation"}, {FramePhase::Tweens, "tweens"},
        {FramePhase::Tasks, "tasks"},   {FramePhase::Input, "input"},         {FramePhase::Physics, "physics"},
        {FramePhase::Audio, "audio"}};
    // Held by pointer, so each probe keeps its address while the vector grows; the scene is given
    // a reference to it.
    std::vector<std::unique_ptr<PhaseProbe>> probes;
    for (const auto& [phase, label] : phases) {
        probes.push_back(std::make_unique<PhaseProbe>(journal, label));
        scene.AddFrameSystem(phase, *probes.back());
    }
    auto& recorder = scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    // Destroying the object in its own Update shows where removal falls in the frame: OnDisable
    // and OnDestroy come after animation and before render.
    recorder.onUpdate = [&] { scene.Destroy(recorder.gameObject()); };
    Forget();
    scene.Tick(kStep);
    EXPECT_EQ(journal, (Journal{"audio", "physics", "a.Start", "input", "a.Update", "tasks", "tweens", "animation",
                                "a.OnDisable", "a.OnDestroy", "render"}));
    // The probes die with this test body, before the fixture's scene does, so they are taken out
    // first. The empty journal after another Tick confirms that none is still stepped.
    for (size_t i = 0; i < phases.size(); ++i) scene.RemoveFrameSystem(phases[i].first, *probes[i]);
    Forget();
    scene.Tick(kStep);
    EXPECT_TRUE(journal.empty());
}
