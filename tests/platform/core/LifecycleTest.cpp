/*
 * Checks the order in which components get their callbacks, when objects really die, and how
 * scenes replace each other. Recorder components append a line to the shared journal on each
 * callback; a test builds objects, runs frames with Step and compares the journal with the
 * expected sequence. Tests that care only about later events clear the journal after the setup,
 * since adding a component to an active object already writes to it. Other tests look at handles,
 * object counts and queries instead.
 */
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Shared by every component in the process and kept between tests, so each test has to start from
// an empty one; the order of entries is the order of the calls.
std::vector<std::string> journal;

// Writes each callback it receives to the journal as tag.Callback. Awake and Update write their
// line before running the optional hook, so whatever a hook causes appears after the callback that
// caused it.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    // Printed by Awake, which shows whether a field was set before or after the component woke.
    int value = 0;
    std::function<void()> onAwake;
    std::function<void()> onUpdate;

    void Awake() override {
        journal.push_back(tag + ".Awake(" + std::to_string(value) + ")");
        // Calling an empty std::function throws, so a hook that was not set is skipped.
        if (onAwake) {
            onAwake();
        }
    }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void FixedUpdate() override { journal.push_back(tag + ".FixedUpdate"); }
    void Update() override {
        journal.push_back(tag + ".Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public test::SceneFixture {
protected:
    LifecycleTest() {
        journal.clear();
        // One fixed step per frame keeps the journal easy to read.
        SetFrameDelta(Time::fixedDeltaTime());
    }
};

// Awake and OnEnable come in pairs out of each AddComponent, before any frame runs. Step then
// finishes one pass over all components before the next pass begins, which is why b.Start precedes
// a.FixedUpdate.
TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedUpdateUpdateAndLateUpdate) {
    GameObject& go = scene().CreateObject("a");
    go.AddComponent<Recorder>("a");
    go.AddComponent<Recorder>("b");
    Step();
    EXPECT_THAT(journal, ElementsAre("a.Awake(0)", "a.OnEnable", "b.Awake(0)", "b.OnEnable", "a.Start", "b.Start",
                                     "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                     "b.LateUpdate"));
}

TEST_F(LifecycleTest, TemplateWakesAfterTheWholeTreeAndItsFieldsAreBuilt) {
    // The builder sets value only after AddComponent has returned, so Awake(7) and Awake(3) prove
    // that waking is held back until the builder is done. With CreateObject, as in the test above,
    // Awake would already have logged 0.
    Prefab prefab{"thing", [](GameObject& root) {
                      auto& r = root.AddComponent<Recorder>("root");
                      r.value = 7; // set after AddComponent, seen by Awake
                      root.AddChild("child").AddComponent<Recorder>("child").value = 3;
                  }};
    GameObject& instance = Instantiate(prefab);
    EXPECT_THAT(journal, ElementsAre("root.Awake(7)", "root.OnEnable", "child.Awake(3)", "child.OnEnable"));
    EXPECT_EQ(instance.SourcePrefab(), &prefab);
    EXPECT_EQ(instance.transform().ChildCount(), 1u);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsOnTheNextFrame) {
    GameObject& go = scene().CreateObject("a");
    // Has to come before AddComponent, which wakes the component at once on an active object.
    go.SetActive(false);
    go.AddComponent<Recorder>("a");
    Step(2);
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake(0)", "a.OnEnable"));
    journal.clear();
    Step();
    // Only the first entry matters: activation ran Awake and OnEnable immediately, but Start
    // waited for the frame and precedes that frame's updates.
    EXPECT_EQ(journal.front(), "a.Start");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeButNotAlreadyInactiveChildren) {
    GameObject& parent = scene().CreateObject("p");
    parent.AddComponent<Recorder>("p");
    GameObject& on = parent.AddChild("on");
    on.AddComponent<Recorder>("on");
    GameObject& off = parent.AddChild("off");
    // Switched off before it gets its component, so that Recorder never wakes and must stay silent
    // when the parent goes off and on again.
    off.SetActive(false);
    off.AddComponent<Recorder>("off");
    journal.clear();

    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "on.OnDisable"));
    EXPECT_FALSE(on.ActiveInHierarchy());
    // Going inactive through a parent leaves the object's own flag alone; that flag is what brings
    // it back when the parent returns.
    EXPECT_TRUE(on.ActiveSelf());
    journal.clear();
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.OnEnable", "on.OnEnable"));
}

// Every change of flags or parents that can change whether an object is live, checked against the walk
// up the parent chain that defines it.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
    GameObject& root = scene().CreateObject("root");
    GameObject& middle = root.AddChild("middle");
    GameObject& leaf = middle.AddChild("leaf");
    GameObject& other = scene().CreateObject("other");
    const std::vector<GameObject*> all{&root, &middle, &leaf, &other};
    // The reference answer: an object is live only if it and every ancestor have their own flag
    // set. It starts at the object itself and ends at the root, whose parent is null.
    auto walked = [](const GameObject& go) {
        for (const Transform* t = &go.transform(); t; t = t->Parent()) {
            if (!t->gameObject().ActiveSelf()) {
                return false;
            }
        }
        return true;
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The changes build on each other, so their order is part of the test. For example, after
    // "root on, middle still off" the root is live while middle and leaf are not, and only the
    // next change wakes those two.
    const Case cases[] = {
        {"root off", [&] { root.SetActive(false); }},
        {"child created under an inactive parent", [&] { leaf.AddChild("late"); }},
        {"leaf moved to an active root", [&] { leaf.transform().SetParent(&other.transform()); }},
        {"leaf moved back under the inactive chain", [&] { leaf.transform().SetParent(&middle.transform()); }},
        {"middle off while root is off", [&] { middle.SetActive(false); }},
        {"root on, middle still off", [&] { root.SetActive(true); }},
        {"middle on", [&] { middle.SetActive(true); }},
        {"other off, then middle moved under it", [&] {
             // Neither middle nor leaf has its own flag changed here; they go inactive purely
             // through the new parent.
             other.SetActive(false);
             middle.transform().SetParent(&other.transform());
         }},
        {"middle detached to the top", [&] { middle.transform().SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        for (const GameObject* go : all) {
            EXPECT_EQ(go->ActiveInHierarchy(), walked(*go)) << go->Name();
        }
        // The child made by the second change is not in the list above, so it is reached through
        // leaf. Before that change leaf has no children and the loop does nothing.
        for (const Transform* late : leaf.transform().Children()) {
            EXPECT_EQ(late->gameObject().ActiveInHierarchy(), walked(late->gameObject()));
        }
    }
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndEnablesAgain) {
    GameObject& go = scene().CreateObject("a");
    auto& r = go.AddComponent<Recorder>("a");
    Step();
    journal.clear();
    // OnDisable and OnEnable run inside SetEnabled, with no frame needed. The Step in between adds
    // nothing to the journal, and enabling again repeats neither Awake nor Start.
    r.SetEnabled(false);
    Step();
    r.SetEnabled(true);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable"));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndHandlesThenReadAbsent) {
    GameObject& victim = scene().CreateObject("victim");
    auto& r = victim.AddComponent<Recorder>("v");
    GameObject& child = victim.AddChild("child");
    // Handles to the object, its component and its child, because plain references would dangle
    // once the frame has ended; all three must turn false together.
    Ref<GameObject> victimRef(victim);
    Ref<Recorder> componentRef(r);
    Ref<GameObject> childRef(child);

    GameObject& killer = scene().CreateObject("killer");
    auto& k = killer.AddComponent<Recorder>("k");
    // The killer was created after the victim, so the victim's own Update has already run in this
    // frame when Destroy is called.
    k.onUpdate = [&] {
        Destroy(victim);
        // Still there for the rest of the frame.
        EXPECT_TRUE(victimRef);
        EXPECT_EQ(victim.GetComponent<Recorder>(), &r);
    };
    Step();
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef);
    // The victim updated earlier in the frame, then it was taken down at the end.
    const std::vector<std::string> tail(journal.end() - 2, journal.end());
    EXPECT_THAT(tail, ElementsAre("v.OnDisable", "v.OnDestroy"));
    // The killer alone remains; the child went with its parent.
    EXPECT_EQ(scene().ObjectCount(), 1u);
}

// The scene's list is compacted after each frame with removals and objects may move between scenes:
// each destroyed object still takes only itself out.
// The frame passes visit only the classes with a pass of their own; a class inherits its base's passes,
// and a component with none still starts and is destroyed as usual, between ones that have them.
TEST_F(LifecycleTest, EachPassRunsWhatAClassOrItsBasesDefine) {
    struct LateOnly : Component {
        void LateUpdate() override { journal.push_back("late.LateUpdate"); }
    };
    // Does not override LateUpdate, so it logs the base's line; this is why late.LateUpdate
    // appears twice in each expected frame.
    struct Inherited : LateOnly {
        void Start() override { journal.push_back("inherited.Start"); }
    };
    struct Passive : Component {
        void Start() override { journal.push_back("passive.Start"); }
        void OnDestroy() override { journal.push_back("passive.OnDestroy"); }
    };
    GameObject& go = scene().CreateObject("a");
    go.AddComponent<Recorder>("a");
    // Sits between components that do have passes, so removing it must not disturb the order of
    // its neighbours.
    auto& passive = go.AddComponent<Passive>();
    go.AddComponent<LateOnly>();
    go.AddComponent<Inherited>();
    go.AddComponent<Recorder>("b");
    Step();
    // Drops the entries of the first frame, including the Start calls of Passive and Inherited.
    journal.clear();
    // Destroys the component alone, not its object. Its OnDestroy therefore closes the frame,
    // after the LateUpdate pass.
    Destroy(passive);
    Step();
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                     "late.LateUpdate", "late.LateUpdate", "b.LateUpdate", "passive.OnDestroy"));
    journal.clear();
    // One more frame after the removal shows that the remaining components still run, once each
    // and in the same order.
    Step();
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                     "late.LateUpdate", "late.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, DestructionAfterCompactionAndSceneMovesRemovesExactlyTheDestroyed) {
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 6; ++i) {
        objects.emplace_back(scene().CreateObject("o" + std::to_string(i)));
    }
    Scene& other = SceneManager::PersistentScene();
    // Compared with its own earlier count, so the test does not depend on what the persistent
    // scene already holds.
    const std::size_t othersBefore = other.ObjectCount();
    // o1 is destroyed in its new scene while o0 is destroyed in the old one. The old list is then
    // o2, o3, o4, o5, so o4 has gone from index 4 to index 2.
    scene().MoveRootObjectTo(*objects[1], other);
    Destroy(*objects[0]);
    Destroy(*objects[1]);
    Step();
    Destroy(*objects[4]); // its place in the list moved up two
    // Destroyed after o4 although it comes before it in the list, so removal must not rely on
    // requests arriving in list order.
    Destroy(*objects[2]);
    Step();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(static_cast<bool>(objects[i]), i == 3 || i == 5) << "o" << i;
    }
    EXPECT_EQ(scene().ObjectCount(), 2u);
    EXPECT_EQ(other.ObjectCount(), othersBefore);
}

TEST_F(LifecycleTest, DestroyingInsideOnDestroyIsHandledInTheSameFrame) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    Ref<GameObject> bRef(b);
    // Passes destruction on: the request for next is made while its own object is already being
    // taken down at the end of the frame. The single Step below must deal with both.
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            if (next) {
                Destroy(*next);
            }
        }
    };
    a.AddComponent<Chain>().next = bRef;
    Destroy(a);
    Step();
    EXPECT_FALSE(bRef);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    GameObject& go = scene().CreateObject("a");
    auto& r = go.AddComponent<Recorder>("a");
    // Lets only the first Update add a component; without it every frame would add another one and
    // the count of late.Update would not stay at 1.
    bool spawned = false;
    r.onUpdate = [&] {
        if (!spawned) {
            spawned = true;
            go.AddComponent<Recorder>("late");
        }
    };
    Step();
    // In the frame that creates it the component wakes at once but gets no Update, although it was
    // added while updates were running.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 0);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "late.Awake(0)"), journal.end());
    Step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "late.Start"), journal.end());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 1);
}

TEST_F(LifecycleTest, QueriesFindComponentsInParentsChildrenAndInactiveObjects) {
    GameObject& root = scene().CreateObject("root");
    auto& top = root.AddComponent<Recorder>("top");
    GameObject& mid = root.AddChild("mid");
    GameObject& leaf = mid.AddChild("leaf");
    auto& deep = leaf.AddComponent<Recorder>("deep");
    // Makes both mid and leaf inactive in the hierarchy, leaving top as the only Recorder on a
    // live object.
    mid.SetActive(false);

    // The search begins at the object itself, so it returns leaf's own component and not the one
    // on root, and it does so even though leaf is inactive.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &deep);
    // Inactive objects are left out unless true is passed: first only top, then top and deep.
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), &top);
    EXPECT_EQ(scene().Find("leaf"), nullptr); // inactive objects are not found by name
}

TEST_F(LifecycleTest, CopyOfALiveObjectRebuildsItsTemplate) {
    Prefab coin{"coin", [](GameObject& root) { root.AddComponent<Recorder>("coin"); }};
    GameObject& original = Instantiate(coin);
    GameObject& copy = Instantiate(original);
    EXPECT_NE(&copy, &original);
    EXPECT_NE(copy.GetComponent<Recorder>(), nullptr);
    // An object made directly by CreateObject came from no template, so there is nothing to
    // rebuild and the call throws.
    EXPECT_THROW(Instantiate(scene().CreateObject("plain")), std::logic_error);
}

// Does not use the fixture, so it resets the engine at both ends, clears the journal and drives
// FrameLoop itself.
TEST(SceneManagerTest, LoadsScenesKeepsPersistentObjectsAndRunsTheFirstLoadHookOnce) {
    test::ResetEngine();
    journal.clear();
    int hookRuns = 0;
    // The hook refers to a local variable, so it must not run after this test has returned.
    SceneManager::AddBeforeFirstSceneLoad([&] { ++hookRuns; });
    SceneManager::SetBuildList({
        {"Launch", [](Scene& s) { s.CreateObject("logo").AddComponent<Recorder>("logo"); }},
        {"Game", [](Scene& s) { s.CreateObject("level").AddComponent<Recorder>("level"); }},
    });
    SceneManager::LoadScene(0);
    // Read without a frame in between: this first load takes effect at once, unlike the later one.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Launch");
    GameObject& hub = SceneManager::ActiveScene().CreateObject("hub");
    hub.AddComponent<Recorder>("hub");
    SceneManager::DontDestroyOnLoad(hub);
    Ref<GameObject> hubRef(hub);

    auto op = SceneManager::LoadSceneAsync(1);
    // Holds the finished load back: progress stays at 0.9 and Launch stays active however many
    // frames pass, until the flag is set again and one more frame runs.
    op->allowSceneActivation = false;
    for (int i = 0; i < 3; ++i) {
        FrameLoop::Frame(0.02f);
    }
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Launch");
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->allowSceneActivation = true;
    FrameLoop::Frame(0.02f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Game");
    EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 1);
    EXPECT_TRUE(hubRef);
    // Launch took its logo down with it, while hub, created in the same scene, was kept by
    // DontDestroyOnLoad.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "logo.OnDestroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "hub.OnDestroy"), journal.end());

    SceneManager::LoadScene(1); // immediate loads also wait for the end of the frame
    EXPECT_NE(SceneManager::ActiveScene().Find("level"), nullptr);
    FrameLoop::Frame(0.02f);
    EXPECT_EQ(hookRuns, 1);
    // The build list has two entries, so 5 is past its end.
    EXPECT_THROW(SceneManager::LoadScene(5), std::out_of_range);
    test::ResetEngine();
}

} // namespace
} // namespace engine
