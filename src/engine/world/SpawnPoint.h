#pragma once
// On each node below a level's "Points": where a creature starts. SpawnID 0 is
// a hero slot (filled in party order, in child order); any other value is the
// enemy table ID placed there. FaceTo is None, Up, Right, Down or Left.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace eng {

class ComponentRegistry;

class SpawnPoint final : public Component {
public:
    static constexpr const char* kTypeName = "SpawnPoint";
    static void RegisterType(ComponentRegistry& registry);
    static bool IsFacing(std::string_view faceTo) noexcept;

    int SpawnID = 0;
    std::string FaceTo = "None";
    // The object's class in Tiled (written "type" before Tiled 1.9); free for level makers.
    std::string Class;

protected:
    // Level files are checked when read; this catches a bad FaceTo from a scene file.
    void Awake() override;
};

} // namespace eng
