/*
 * Collects the current state of the engine, the user interface, the audio and the saved data into
 * one JSON object. Scenes, frame, time and settings are always written, while the parts that
 * belong to a manager are left out when that manager does not exist. A reader must therefore treat
 * those keys as optional.
 */
#include "app/StateDump.h"

#include "gamecore/StateJson.h"
#include "gamecore/ZMgrData.h"
#include "framework/ZMgrAudio.h"
#include "framework/settings/SettingsStore.h"
#include "framework/ui/ZMgrUI.h"
#include "gameui/common/Toast.h"
#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace dk {

nlohmann::json BuildStateDump(eng::Engine& engine) {
    nlohmann::json dump = nlohmann::json::object();
    auto& scenes = dump["Scenes"] = nlohmann::json::array();
    for (auto* s : engine.Scenes().Loaded()) scenes.push_back(s->Name());
    dump["Frame"] = engine.Clock().FrameCount();
    dump["Time"] = engine.Clock().TimeSinceStart();
    if (ZMgrUI* ui = ZMgrUI::Ins) {
        dump["BlockDepth"] = ui->BlockDepth;
        auto& windows = dump["Windows"] = nlohmann::json::array();
        // The list can hold references whose window is gone; those are skipped, so the array may
        // be shorter than the list.
        for (auto& w : ui->WinList)
            if (ZUIWin* win = w.TryGet())
                windows.push_back({{"Class", win->TypeName()}, {"Shown", win->GetNode().ActiveSelf()}});
    }
    if (Toast* toast = Toast::Live()) {
        const std::string line = toast->Showing();
        // Null means the toast exists but shows nothing; a missing key means there is no toast at
        // all.
        dump["Toast"] = line.empty() ? nlohmann::json(nullptr) : nlohmann::json(line);
    }
    if (ZMgrAudio* audio = ZMgrAudio::Ins) {
        const std::string bgm = audio->CurrentBGM();
        // Same rule as for the toast: null for no music, no key for no audio manager.
        dump["BGM"] = bgm.empty() ? nlohmann::json(nullptr) : nlohmann::json(bgm);
    }
    const UserSettings& settings = SettingsStore::Instance().Get();
    dump["Settings"] = {{"Muted", settings.Muted}, {"MuteWhenUnfocused", settings.MuteWhenUnfocused},
                        {"MusicVolume", settings.MusicVolume}, {"SoundVolume", settings.SoundVolume}};
    if (ZMgrData* data = ZMgrData::Ins) {
        dump["Persist"] = PersistToJson<nlohmann::json>(*data->Persist);
        dump["Temp"] = TempToJson(*data->Temp);
    }
    return dump;
}

} // namespace dk
