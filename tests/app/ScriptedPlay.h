#pragma once
// Scripted play shared by the program tests: scripts whose "DUMP name" lines
// become dumps into a temp folder, and the fight that wins level 100001.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace dktest {

// Runs scripts headless with seed 7; "DUMP name" lines dump into `dir`.
struct ScriptedPlay {
    std::string WithDumps(std::string script) const {
        for (std::size_t at; (at = script.find("DUMP ")) != std::string::npos;) {
            const std::size_t end = script.find('\n', at);
            const std::string name = script.substr(at + 5, end - at - 5);
            script.replace(at, end - at, "dump " + (dir.Path() / (name + ".json")).string());
        }
        return script;
    }
    nlohmann::json Dump(const std::string& name) const {
        std::ifstream in(dir.Path() / (name + ".json"));
        return nlohmann::json::parse(in);
    }
    // The scene "" starts the game as a player would, on its first scene.
    ProgramResult Run(const std::string& scene, const std::string& script, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"--headless", "--seed", "7", "--script", "-"};
        if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(args, WithDumps(script));
    }
    TempDir dir;
};

// The fight that wins level 100001 with seed 7 by taps, cell and key commands.
// Round 1: the archer walks up and shoots the first slime twice (once armed by
// a tap, once by the key 1), the others close in; Escape drops the selection;
// Space ends the round. Round 3: the slimes have come; archer, knight and mage
// finish them. DUMP lines are filled in by the test.
inline constexpr const char* kFight = R"(idle
cell 1 4
cell 5 4
idle
cell 5 4
wait 0.3
click ZUIWinBattle.TransHeroActions/Skills/List/#0
DUMP armed
cell 7 4
idle
DUMP shot
key 1
cell 7 4
idle
cell 2 3
cell 5 3
idle
cell 1 2
cell 3 3
idle
cell 0 3
cell 2 4
idle
key escape
DUMP moved
key space
idle
DUMP enemies
cell 5 4
wait 0.3
click ZUIWinBattle.TransHeroActions/Skills/List/#0
cell 6 4
idle
key 1
cell 6 3
idle
cell 5 3
wait 0.3
key 2
cell 6 3
idle
cell 5 3
cell 6 3
idle
cell 6 3
wait 0.3
click ZUIWinBattle.TransHeroActions/Skills/List/#0
cell 7 3
idle
cell 3 3
wait 0.3
click ZUIWinBattle.TransHeroActions/Skills/List/#0
cell 7 3
idle
cell 3 3
wait 0.3
click ZUIWinBattle.TransHeroActions/Skills/List/#0
cell 7 3
idle
DUMP won
)";

} // namespace dktest
