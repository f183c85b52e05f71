#pragma once
// The run's save as text: the persistent record as versioned JSON, with the
// records' own field names (the same shape as the script's dump) under
// "Persist". Reading checks everything before it hands back a record, so a
// broken or foreign save never becomes half a run.
#include <stdexcept>
#include <string>
#include <string_view>

#include "gamecore/ZDataPersist.h"

namespace cfg {
class Tables;
}

// Goes up when the format changes; a save from a later version is refused
// rather than misread.
inline constexpr int kSaveVersion = 1;

// Why a save cannot be continued; the text names the field.
struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The save of `persist`, stamped with `saveTime`. Ingredients left on the
// board go back into the bag in the saved copy: a continued day starts with
// an empty board, as every day does.
std::string SaveText(const ZDataPersist& persist, const std::string& saveTime);

// The record of a save. Throws SaveError when the text is not JSON, has
// another version, misses or mistypes a field, holds a battle, or names an
// item, hero or guest that `config` lacks.
ZDataPersist PersistFromSave(std::string_view text, const cfg::Tables& config);

// The current time as the save stamps it: "2026-12-25T13:30:00Z".
std::string SaveTimeNow();
