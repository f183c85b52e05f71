#include "app/StateDump.h"

#include "core/StateJson.h"
#include "core/ZMgrData.h"
#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace dk {

nlohmann::json BuildStateDump(eng::Engine& engine) {
    nlohmann::json dump = nlohmann::json::object();
    auto& scenes = dump["Scenes"] = nlohmann::json::array();
    for (auto* s : engine.Scenes().Loaded()) scenes.push_back(s->Name());
    dump["Frame"] = engine.GetTime().FrameCount();
    dump["Time"] = engine.GetTime().TimeSinceStart();
    if (ZMgrData* data = ZMgrData::Ins) {
        dump["Persist"] = PersistToJson(*data->Persist);
        dump["Temp"] = TempToJson(*data->Temp);
    }
    return dump;
}

} // namespace dk
