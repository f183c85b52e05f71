/*
 * Keeps the pictures under "Inner" in step with the IsDay flag held by ZMgrData. OnEnable snaps
 * them to the flag. ChangeSky flips the flag first and then animates towards it: the star node
 * turns and the night images fade, while the day images are only switched on or off.
 */
#include "framework/ui/LoadingExtra.h"

#include "gamecore/ZMgrData.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "framework/ZHelperFades.h"

namespace {

// Without a data manager it counts as night.
bool IsDay() { return ZMgrData::Ins && ZMgrData::Ins->Temp->IsDay; }

} // namespace

void LoadingExtra::OnEnable() {
    eng::Node& inner = GetNode().Require("Inner");
    const bool day = IsDay();
    inner.Require("StarRotate").SetLocalRotation(day ? 0.0f : 180.0f);
    for (const char* name : {"DayForward", "DaySky"}) inner.Require(name).SetActive(day);
    for (const char* name : {"NightForward", "NightSky"}) {
        eng::Node& node = inner.Require(name);
        node.SetActive(!day);
        // Alpha is set along with activity, so a later ChangeSky starts its fade from the right
        // value.
        node.RequireComponent<eng::Image>().SetColor({1, 1, 1, day ? 0.0f : 1.0f});
    }
}

void LoadingExtra::ChangeSky(std::function<void()> cb) {
    ZDataTemp& temp = *ZMgrData::Ins->Temp;
    temp.IsDay = !temp.IsDay;
    const bool day = temp.IsDay;
    eng::Node& inner = GetNode().Require("Inner");
    for (const char* name : {"DayForward", "DaySky", "NightForward", "NightSky"}) inner.Require(name).SetActive(true);

    eng::Node& star = inner.Require("StarRotate");
    eng::Ref<eng::Node> starRef(&star);
    // The 180 is added to the current angle: day to night runs 0 to 180, the way back 180 to 360.
    eng::Tweens()
        .To<float>([starRef] { return starRef->LocalRotation(); }, [starRef](float r) { starRef->SetLocalRotation(r); },
                   180.0f, Duration)
        .SetRelative()
        .SetEase("InOutCubic")
        .SetTarget(star);

    ZHelper::TweenGraphicAlpha(inner.Require("NightForward").RequireComponent<eng::Image>(), day ? 0.0f : 1.0f, Duration);
    eng::Ref<eng::Node> innerRef(&inner);
    // Completion hangs on this fade alone, as the one above has the same duration. `cb` runs even
    // if the node has gone.
    ZHelper::TweenGraphicAlpha(inner.Require("NightSky").RequireComponent<eng::Image>(), day ? 0.0f : 1.0f, Duration)
        .OnComplete([innerRef, day, cb = std::move(cb)] {
            if (eng::Node* in = innerRef.TryGet()) {
                for (const char* name : {"DayForward", "DaySky"}) in->Require(name).SetActive(day);
                for (const char* name : {"NightForward", "NightSky"}) in->Require(name).SetActive(!day);
            }
            if (cb) cb();
        });
}
