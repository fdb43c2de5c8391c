/*
 * Checks how a singleton is looked up, refused, forgotten and carried over a scene load.
 * Instance() searches for an active component of the exact type and remembers it, whereas
 * InstanceExists() only tells whether one is remembered. Failed lookups throw, and the tests
 * compare the full message text.
 */
#include "framework/tools/Singleton.h"
#include "framework/currency/CurrencyController.h"
#include "platform/core/SceneManager.h"
#include "tests/framework/FrameworkFixture.h"

#include <string>

namespace Keystone::Scripts::Tools {
namespace {

class Probe : public Singleton<Probe> {};
// Also a Singleton<Probe> by inheritance, so a search for Probe finds it although its exact type
// differs.
class DerivedProbe : public Probe {};

class SingletonTest : public framework_test::FrameworkFixture {
protected:
    template <typename T> T& Add(const std::string& name) {
        return scene().CreateObject(name).AddComponent<T>();
    }

    // Returns the message of the expected exception type. An unrelated type passes through and
    // fails the test, and a call that does not throw yields a text that matches no expected
    // message.
    template <typename Exception, typename F> std::string MessageOf(F&& f) {
        try {
            f();
        } catch (const Exception& e) {
            return e.what();
        }
        return "no exception";
    }
};

TEST_F(SingletonTest, ResolvesTheOnlyActiveInstanceAndAgainAfterItIsDestroyed) {
    EXPECT_FALSE(Probe::InstanceExists());
    // Must be ignored while inactive: if it counted, the lookup below would find two copies and
    // throw.
    Probe& inactive = Add<Probe>("Inactive");
    inactive.gameObject().SetActive(false);
    Probe& first = Add<Probe>("First");
    EXPECT_FALSE(Probe::InstanceExists()) << "existence never resolves";

    EXPECT_EQ(&Probe::Instance(), &first);
    EXPECT_TRUE(Probe::InstanceExists());

    engine::Destroy(first.gameObject());
    Step();
    EXPECT_FALSE(Probe::InstanceExists());
    // Now the only active candidate, so the next lookup has to search again instead of returning
    // the destroyed one.
    inactive.gameObject().SetActive(true);
    EXPECT_EQ(&Probe::Instance(), &inactive);
}

TEST_F(SingletonTest, MissingInstanceNamesTheActiveScene) {
    EXPECT_EQ(MessageOf<SingletonDoesNotExistException>(
                  [] { (void)Singleton<Currency::CurrencyController>::Instance(); }),
              "Singleton<CurrencyController> is required by a script, but does not exist in scene \"Test\".");
}

TEST_F(SingletonTest, SeveralActiveCopiesAreListed) {
    Add<Currency::CurrencyController>("Money A");
    Add<Currency::CurrencyController>("Money B");
    Add<Currency::CurrencyController>("Hidden").gameObject().SetActive(false);
    // The inactive copy is left out of the list, and the names are joined by a comma without a
    // space.
    EXPECT_EQ(
        MessageOf<MultipleSingletonInSceneException>([] { (void)Currency::CurrencyController::Instance(); }),
        "Singleton<CurrencyController> is a singleton, but multiple copies exist in the scene Test: Money "
        "A,Money B");
    // A failed lookup must not remember either of the copies.
    EXPECT_FALSE(Currency::CurrencyController::InstanceExists());
}

TEST_F(SingletonTest, OnlyTheExactTypeQualifies) {
    Add<DerivedProbe>("Derived");
    EXPECT_EQ(
        MessageOf<std::logic_error>([] { (void)Probe::Instance(); }),
        "Singletons can only reference their own types, Singleton<Probe> cannot be used to template typeof "
        "DerivedProbe");
}

TEST_F(SingletonTest, RegisteringChecksTheCandidate) {
    // Written out instead of using MessageOf because the parameter name is checked besides the
    // message.
    try {
        Probe::Register(nullptr);
        FAIL() << "no exception";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Cannot set singleton as singleton may not exist");
        EXPECT_EQ(e.ParamName(), "thisSingleton");
    }

    Probe& first = Add<Probe>("First");
    Probe& second = Add<Probe>("Second");
    Probe::Register(&first);
    // Registering the same instance again is accepted; only a different one is refused.
    Probe::Register(&first);
    // The message names the refused candidate first and the current holder second, and the holder
    // stays in place.
    EXPECT_EQ(MessageOf<MultipleSingletonInSceneException>([&] { Probe::Register(&second); }),
              "Singleton<Probe> is a singleton, but multiple copies exist in the scene Test: Second,First");
    EXPECT_EQ(&Probe::Instance(), &first);
}

TEST_F(SingletonTest, KeptInstanceSurvivesASceneLoad) {
    engine::SceneManager::SetBuildList({{"Next", [](engine::Scene&) {}}});
    engine::GameObject& root = scene().CreateObject("Services");
    Probe& probe = root.AddChild("Probe").AddComponent<Probe>();
    // Set before the first Instance() call, after which the move is checked. The probe is a child,
    // and its whole root object goes to the persistent scene.
    probe.keepAcrossSceneLoads = true;

    EXPECT_EQ(&Probe::Instance(), &probe);
    EXPECT_EQ(&root.scene(), &engine::SceneManager::PersistentScene());

    // Index 0 is the only entry of the build list above. The step lets the load finish before the
    // active scene is checked.
    engine::SceneManager::LoadScene(0);
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Next");
    ASSERT_TRUE(Probe::InstanceExists());
    EXPECT_EQ(&Probe::Instance(), &probe);
}

TEST_F(SingletonTest, InstanceNotKeptGoesWithItsScene) {
    engine::SceneManager::SetBuildList({{"Next", [](engine::Scene&) {}}});
    Probe& probe = Add<Probe>("Probe");
    EXPECT_EQ(&Probe::Instance(), &probe);
    engine::SceneManager::LoadScene(0);
    Step();
    // Asks InstanceExists() because Instance() would throw in the empty new scene.
    EXPECT_FALSE(Probe::InstanceExists());
}

} // namespace
} // namespace Keystone::Scripts::Tools
