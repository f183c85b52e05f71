// Manager singletons and the data manager's start-up load.
#include <gmock/gmock.h>

#include "gamecore/CoreComponents.h"
#include "gamecore/ZMgrData.h"
#include "gamecore/ZMgrRes.h"
#include "engine/io/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

// Each test starts with a booted engine and the core components registered. `scene` is a borrowed
// pointer into the engine's scene manager, and Restart does not clear it: a test that restarts
// after using Scene() must set it to null first.
class ZMgrDataTest : public dktest::EngineTest {
protected:
    void SetUp() override { Restart({}); }
    void Restart(std::vector<std::filesystem::path> overlays) {
        Boot(std::move(overlays));
        dk::RegisterCoreComponents(E().Components());
    }
    eng::Scene& Scene() {
        // Created on first use; the scene manager takes ownership, and later calls return the same
        // scene.
        if (!scene) scene = &E().Scenes().Adopt(std::make_unique<eng::Scene>("S"), eng::LoadMode::Additive);
        return *scene;
    }
    ZMgrData& AddManager(const std::string& nodeName) {
        return Scene().CreateRoot(nodeName).AddComponent<ZMgrData>();
    }
    // Copies the shipped tables into an overlay, then lets `edit` break one.
    void OverlayTables(const std::string& key, const std::string& text) {
        // Writes just the one table and restarts with the folder as an overlay. The folder is not
        // emptied here, so tables written by earlier calls stay in it.
        dir.Write("StreamingAssets/Configs/" + key + ".json", text);
        Restart({dir.Path()});
    }
    eng::Scene* scene = nullptr;
    dktest::TempDir dir;
};

TEST_F(ZMgrDataTest, SecondInstanceRemovesItsNodeAndFirstStaysLive) {
    ZMgrData& first = AddManager("A");
    ZMgrData& second = AddManager("B");
    EXPECT_EQ(ZMgrData::Ins, &first);
    EXPECT_EQ(second.GetNode().Name(), "Destroyed");
    // The duplicate's node is renamed at once but removed only by the next step. The Ref can be
    // asked about it afterwards, when `second` must no longer be used.
    eng::Ref<eng::Node> secondNode(&second.GetNode());
    E().Step();
    EXPECT_FALSE(secondNode.Alive());
    EXPECT_EQ(ZMgrData::Ins, &first);
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "存档位置为"), 1) << "AwakeForGame ran once";
}

TEST_F(ZMgrDataTest, AfterTheLiveInstanceGoesTheNextOneTakesOver) {
    ZMgrData& first = AddManager("A");
    first.GetNode().Destroy();
    E().Step();
    // Ins has to return to null once the node is gone, otherwise the next manager would be taken
    // for a duplicate and removed.
    EXPECT_EQ(ZMgrData::Ins, nullptr);
    ZMgrData& next = AddManager("B");
    EXPECT_EQ(ZMgrData::Ins, &next);
    // Two start-up lines, one per manager: the successor runs its own start-up rather than
    // inheriting the first one's.
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "存档位置为"), 2);
}

TEST_F(ZMgrDataTest, LoadsTheShippedTablesOnALaterFrame) {
    ZMgrData& data = AddManager("Data");
    EXPECT_EQ(data.Config, nullptr) << "waking returns before the files are read";
    EXPECT_EQ(data.GetNode().GetScene(), &E().Scenes().PersistentScene()) << "kept across scene loads";
    // Gives the load, which is still pending after waking, frames to finish in.
    E().RunFrames(3);
    ASSERT_NE(data.Config, nullptr);
    EXPECT_TRUE(data.Config->TbHero().Contains(100001));
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "配置表读取完毕，准备正式进入游戏"), 1);
    EXPECT_EQ(data.Persist->Money, 5000);
}

TEST_F(ZMgrDataTest, AMissingOrBrokenFileLeavesNoConfigAndNamesTheProblem) {
    // Three kinds of failure: a well-formed row that refers to a missing template, a field of the
    // wrong type ("5" as a string), and text that is not valid JSON. The message must lead to the
    // row and field, or to the line when no row could be read.
    struct Case {
        const char* key;
        const char* text;
        const char* message;
    } cases[] = {
        {"tbskills", R"([{ "ID": 300001, "Name": "斩击", "Icon": "skillSlash", "SkillFX": "Nowhere", "Animation": "Close",
                         "UseRange": 1, "SPCost": 2, "CanGround": false, "Effect": ["HP-15"], "Desc": "" }])",
         "Configs/tbskills.json: ID 300001: field \"SkillFX\": template \"Prefab/SkillFX/Nowhere\" does not exist"},
        {"tbguest", R"([{ "ID": 200001, "Icon": "guestFarmer", "Name": "农夫", "Satiety": "5", "Rarity": 1,
                        "ExtraRequest": [], "BaseReward": 100, "Desc": "" }])",
         "Configs/tbguest.json: row 0 (ID 200001): field \"Satiety\""},
        {"tbhero", "[ { \"ID\": 1, ]", "Configs/tbhero.json: line 1"},
    };
    for (const auto& c : cases) {
        OverlayTables(c.key, c.text);
        ZMgrData& data = AddManager("Data");
        E().RunFrames(3);
        EXPECT_EQ(data.Config, nullptr);
        EXPECT_THAT(data.ConfigError, ::testing::HasSubstr(c.message));
        EXPECT_EQ(log.Count(eng::LogLevel::Info, "配置表读取完毕"), 0);
        // The next case restarts the engine, and the cached pointer would still refer to a scene
        // of the previous one.
        scene = nullptr;
    }
}

TEST_F(ZMgrDataTest, AMissingStreamingFileIsLoggedAndYieldsNoText) {
    eng::Task<std::optional<std::string>> read = ZMgrRes::LoadStreamingAssetsText("Configs/none.json");
    E().Step();
    // ASSERT ends the test here if the task is unfinished, so Result is read only from a completed
    // one.
    ASSERT_TRUE(read.IsDone());
    EXPECT_FALSE(read.Result().has_value());
    // The caller passed "Configs/none.json"; the logged path also carries the StreamingAssets
    // prefix.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "StreamingAssets/Configs/none.json"), 1);
}

TEST_F(ZMgrDataTest, ResetDataDropsTheBattleButNotTheIdentityCounter) {
    ZMgrData& data = AddManager("Data");
    data.Persist->BattleData = std::make_shared<ZDataBattle>();
    // A temporary creature draws the reference number. The final check asks for a greater number,
    // not the next one, so it also holds if ResetData draws some itself.
    const int before = ZDataBCreature().GUID;
    data.ResetData();
    EXPECT_EQ(data.Persist->BattleData, nullptr);
    EXPECT_EQ(data.Temp->ListIndex, -1);
    EXPECT_GT(ZDataBCreature().GUID, before);
}

} // namespace
