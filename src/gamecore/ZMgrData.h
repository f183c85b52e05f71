#pragma once
// Data manager: owns the configuration tables and the two game state records,
// and loads the tables at start-up. It lives for the whole run.
#include <memory>
#include <string>

#include "config/Tables.h"
#include "gamecore/Types.h"
#include "gamecore/ZDataPersist.h"
#include "gamecore/ZDataTemp.h"
#include "gamecore/ZSingleton.h"
#include "engine/task/Task.h"

class ZMgrData : public ZSingleton<ZMgrData> {
public:
    // No world cell: both coordinates the smallest 32-bit integer.
    static const Int2 Vec2IntMin;

    // Null until the start-up load has finished; never replaced afterwards.
    std::shared_ptr<const cfg::Tables> Config;
    // Why the start-up load failed (file, row, field), or empty. The program
    // stops on it instead of waiting for tables that never come.
    std::string ConfigError;
    // Why the last level could not set up its battle (its file named), or empty.
    // The game goes on on the map; an unattended run stops on it.
    std::string LevelError;
    std::shared_ptr<ZDataPersist> Persist = std::make_shared<ZDataPersist>();
    std::shared_ptr<ZDataTemp> Temp = std::make_shared<ZDataTemp>();

    // Fresh records; the creature identity counter goes on.
    void ResetData();
    // Takes over a saved run (fresh temporary record); its next arrival in
    // the kitchen is the saved morning, not a new day.
    void ContinueRun(std::shared_ptr<ZDataPersist> saved);
    // The party arrives in the kitchen: a new day begins (unless the run was
    // just continued), and the run is saved.
    void ArriveInKitchen();
    // Writes the run to the save as it stands; false when no save is kept or the disk refused.
    bool SaveRun();
    // Reads the seven table files at once and builds Config from them.
    eng::Task<void> LoadConfig();

protected:
    void AwakeForGame() override;

private:
    bool continued_ = false;
};
