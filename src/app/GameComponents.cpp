#include "app/GameComponents.h"

#include "core/ZMgrData.h"
#include "core/ZMgrRes.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/anim/StateBehaviour.h"
#include "framework/ZAniParamSet.h"
#include "framework/ZCallBack.h"
#include "framework/ZDataMeta.h"
#include "framework/ZMgrEvent.h"
#include "framework/ZMgrAudio.h"
#include "framework/ZMgrInput.h"
#include "framework/ZPreloadRes.h"

namespace dk {

void RegisterGameComponents(eng::ComponentRegistry& registry, eng::BehaviourRegistry& behaviours) {
    registry.Register<ZMgrData>("ZMgrData");
    registry.Register<ZMgrRes>("ZMgrRes");
    registry.Register<ZMgrEvent>("ZMgrEvent");
    registry.Register<ZMgrInput>("ZMgrInput");
    registry.Register<ZMgrAudio>("ZMgrAudio")
        .Field("prewarmCount", &ZMgrAudio::prewarmCount)
        .Field("bgmFadeOutTime", &ZMgrAudio::bgmFadeOutTime);
    registry.Register<ZPreloadRes>("ZPreloadRes")
        .Field("ResList", &ZPreloadRes::ResList)
        .Field("ResListFromDir", &ZPreloadRes::ResListFromDir);
    registry.Register<ZDataMeta>("ZDataMeta");
    registry.Register<ZCallBack>("ZCallBack");

    behaviours.Register<ZAniParamSet>("ZAniParamSet")
        .Field("ParamName", &ZAniParamSet::ParamName)
        .Field("ParamSetTime", &ZAniParamSet::ParamSetTime)
        .Field("OverTime", &ZAniParamSet::OverTime)
        .Field("ParamType", &ZAniParamSet::ParamType)
        .Field("ParamValBool", &ZAniParamSet::ParamValBool)
        .Field("ParamValInt", &ZAniParamSet::ParamValInt)
        .Field("ParamValFloat", &ZAniParamSet::ParamValFloat);
}

} // namespace dk
