#pragma once
// The title: every visit starts a new game, unless the player continues the
// saved run. "BtnEnter" (pointer bindings) leads to the kitchen behind the
// overlay, asking first when that would discard a save; "BtnContinue"
// (pointer bindings, shown while a save can be continued) takes the saved run
// there instead, and the line "Summary" above it (label "Text", outlined to
// read on the night sky) says which day, money and bosses defeated it holds; "BtnSettings" (a button) opens the settings window.
// Arriving by day, the sky turns back to night first.
#include <memory>

#include "engine/task/Task.h"
#include "framework/ui/ZUIWin.h"

struct ZDataPersist;

class ZUIWinTitle : public ZUIWin {
public:
    static constexpr const char* kTypeName = "ZUIWinTitle";
    void Init() override;

protected:
    void Start() override;

private:
    // Waits for the tables, then reads the save and shows what it holds.
    eng::Task<void> OfferSavedRun();
    void NewGame();
    void ContinueSaved();

    std::shared_ptr<ZDataPersist> saved_;
};
