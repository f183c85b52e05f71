/*
 * Binds the fields of the two level components to their names in scene files, and stops a spawn
 * point with an unknown facing when it awakes.
 */
#include "engine/Errors.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/world/LevelInfo.h"
#include "engine/world/SpawnPoint.h"

namespace eng {

void LevelInfo::RegisterType(ComponentRegistry& registry) {
    registry.Register<LevelInfo>(kTypeName).Field("RoundLimit", &LevelInfo::RoundLimit);
}

void SpawnPoint::RegisterType(ComponentRegistry& registry) {
    registry.Register<SpawnPoint>(kTypeName)
        .Field("SpawnID", &SpawnPoint::SpawnID)
        .Field("FaceTo", &SpawnPoint::FaceTo)
        .Field("Class", &SpawnPoint::Class);
}

void SpawnPoint::Awake() {
    if (!IsFacing(FaceTo))
        throw EngineError(Describe() + ": FaceTo \"" + FaceTo + "\" is not None, Up, Right, Down or Left");
}

// The match is exact, so "up" or an empty string is refused. The level builder asks here too,
// which keeps both paths to the same words.
bool SpawnPoint::IsFacing(std::string_view faceTo) noexcept {
    return faceTo == "None" || faceTo == "Up" || faceTo == "Right" || faceTo == "Down" || faceTo == "Left";
}

} // namespace eng
