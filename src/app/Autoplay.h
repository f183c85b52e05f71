#pragma once
// `--autoplay N`: a player that plays N day/night cycles by itself. It looks
// at the game as a player looks at the screen (the state dump) and answers
// with script lines — clicks, cell taps, keys, waits — which the game runs
// through the same input path as a script. It never calls a game operation.
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dk {

class Autoplayer {
public:
    // Every this many cycles the party goes back to the title and starts anew.
    static constexpr int kTitleEvery = 4;
    // Battles fought in one night at most, when the boss is not reached.
    static constexpr int kBattlesPerNight = 4;
    // How often a day, and each visit to the night's map, looks into the bag.
    static constexpr int kBagLookPercent = 30;

    Autoplayer(std::uint64_t seed, int cycles) : random_(seed), cycles_(cycles) {}

    // The next few steps for what `view` (the state dump) shows; empty when done.
    std::vector<std::string> Next(const nlohmann::json& view);
    // A step that could not be done (a button not there, a cell off the screen): noted, not fatal.
    void NoteMissed() { ++missed_; }

    int CyclesDone() const noexcept { return done_; }
    int MissedSteps() const noexcept { return missed_; }
    int Battles() const noexcept { return battles_; }
    int Won() const noexcept { return won_; }
    int BagLooks() const noexcept { return bagLooks_; }
    bool Finished() const noexcept { return done_ >= cycles_; }

private:
    std::vector<std::string> Title();
    std::vector<std::string> Kitchen(const nlohmann::json& view);
    std::vector<std::string> WorldMap(const nlohmann::json& view);
    std::vector<std::string> Battle(const nlohmann::json& view);
    // Taps an item so that its description shows, and pages on and back when there are pages.
    std::vector<std::string> LookIntoBag(const nlohmann::json& bag, bool compacted);
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::mt19937_64 random_;
    int cycles_;
    int done_ = 0, missed_ = 0, battles_ = 0, won_ = 0, bagLooks_ = 0;
    int resultSeen_ = 0; // the battle whose result was counted
    // The day or night under way.
    enum class Part { None, Day, Night } part_ = Part::None;
    bool dayPlanned_ = false;
    int nightBattles_ = 0;
    bool nightOver_ = false;
    bool bossAhead_ = false;   // the battle under way is the boss's
    bool bagShownTonight_ = false; // the bag view of this night's scene was shown before
    bool titleDone_ = false;   // the return to the title of this cycle count was made
    // The hero round under way: heroes done, and what the current one does next.
    int round_ = -1;
    std::set<int> heroesDone_;
    int hero_ = -1;
    enum class Step { Select, Aim, Move, Moving, Reselect, AimAgain } step_ = Step::Select;
};

} // namespace dk
