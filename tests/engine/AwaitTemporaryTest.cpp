// Which temporaries a co_await statement may hold. g++ 12 destroys an
// aggregate temporary (a braced struct, a lambda closure) of a full-expression
// that contains co_await twice; temporaries built by a constructor or returned
// from a call are destroyed once. The flows rely on the second kind only.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Scheduler.h"
#include "engine/task/Task.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace {

using eng::Task;

struct Counts {
    int made = 0;
    int gone = 0;
    int tests = 0; // of a wait's condition
};
Counts counts;

// Owns something with a destructor, as a std::string, a shared_ptr or a
// handle would.
struct Counted {
    Counted() { ++counts.made; }
    Counted(const Counted&) { ++counts.made; }
    ~Counted() { ++counts.gone; }
};

eng::TweenHandle Fade(float* value, const Counted&) {
    return eng::Tweens().To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.1f);
}
Task<void> Child(Counted) { co_await eng::WaitSeconds(0.1); }
bool Ready(const Counted&) { return ++counts.tests > 3; }

class Owner : public eng::Component {};

struct Form {
    const char* name;
    std::function<Task<void>(float*)> flow;
};

// Every form the battle and kitchen flows write.
const Form kAllowed[] = {
    {"a task returned by a call, a temporary argument",
     [](float*) -> Task<void> { co_await Child(Counted()); }},
    {"a tween handle returned by a call",
     [](float* v) -> Task<void> { co_await Fade(v, Counted()); }},
    {"a setting chained on a temporary handle",
     [](float* v) -> Task<void> { co_await Fade(v, Counted()).SetDelay(0.05f); }},
    {"the start awaiter of a temporary handle",
     [](float* v) -> Task<void> { co_await Fade(v, Counted()).AwaitStart(); }},
    {"an awaited task in a condition",
     [](float*) -> Task<void> {
         if (co_await [](Counted) -> Task<bool> { co_await eng::WaitSeconds(0.1); co_return true; }(Counted()))
             co_await eng::WaitSeconds(0.1);
     }},
    {"a wait whose condition is a named lambda owning a copy",
     [](float*) -> Task<void> {
         const auto ready = [c = Counted()] { return Ready(c); };
         co_await eng::WaitUntil(ready);
     }},
    {"a wait whose lambda captures only a pointer",
     [](float* v) -> Task<void> { co_await eng::WaitUntil([v] { return ++*v > 3; }); }},
};

class AwaitTemporaryTest : public dktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        counts = {};
    }
    Owner& MakeOwner() {
        return E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive)
            .CreateRoot("Owner").AddComponent<Owner>();
    }
    float value = 0;
};

TEST_F(AwaitTemporaryTest, AllowedFormsDestroyEveryTemporaryOnceWhetherTheFlowEndsOrIsDropped) {
    for (const Form& form : kAllowed) {
        counts = {};
        value = 0;
        {
            Task<void> flow = form.flow(&value);
            E().RunSeconds(1);
            EXPECT_TRUE(flow.IsDone()) << form.name;
        }
        EXPECT_EQ(counts.gone, counts.made) << form.name << ", played to the end";

        counts = {};
        value = 0;
        Owner& owner = MakeOwner();
        owner.StartTask(form.flow(&value));
        owner.GetNode().Destroy();
        E().RunSeconds(1);
        EXPECT_EQ(counts.gone, counts.made) << form.name << ", dropped while it waits";
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// The fault the rule avoids. Fails once the compiler destroys these once: then
// the rule in docs/tweens.md can go.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
TEST_F(AwaitTemporaryTest, Gcc12DestroysAnAggregateTemporaryOfAnAwaitStatementTwice) {
    struct Pair {
        Counted counted;
        int n = 0;
    };
    const auto braced = [](float*) -> Task<void> {
        co_await [](Pair) { return eng::WaitSeconds(0.1); }(Pair{});
    };
    const auto closure = [](float*) -> Task<void> {
        co_await eng::WaitUntil([c = Counted()] { return !Ready(c); });
    };
    for (const auto& flow : {std::function<Task<void>(float*)>(braced), std::function<Task<void>(float*)>(closure)}) {
        counts = {};
        {
            Task<void> run = flow(&value);
            E().RunSeconds(1);
        }
        EXPECT_EQ(counts.gone, counts.made + 1);
    }
}
#endif

} // namespace
