#pragma once
// Event payloads of the bus: plain values, one type per event.
#include <cstdint>

#include "gamecore/Types.h"
#include "gamecore/ZDataBCreature.h"

struct ZEStruct {
    // Frame the battle cell; (-9999, -9999, -9999) means no cell.
    struct RefreshCellFrame {
        Int3 Cell;
    };
    // A round starts; the listener's result is the awaitable round banner.
    struct RefreshBRoundNew {};
    // Redraw hero list, satiety and money.
    struct RefreshBBase {};
    struct BHPBarRefresh {
        ZCreatureRef battleCreature; // the live record, not a copy
    };
    struct BHPBarHide {
        ZCreatureRef battleCreature;
    };
    struct BFloatingNumShow {
        Int3 Cell;
        std::int32_t Num = 0; // signed change of HP
    };
    // Choose this cell as if tapped; (0, 0, -1) drops the choice.
    struct BCellChoose {
        Int3 Cell;
    };
    struct BattleOver {};
    // The cancel key (Escape) while no settings window is open. A listener
    // that uses the key itself (dropping a selection) returns true, and the
    // settings window does not open.
    struct KeyCancel {};
};
