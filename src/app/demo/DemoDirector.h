#pragma once
// Demo scene: loads a level next to itself, frames it with the camera and sets
// a crowd of creatures wandering over it, with music.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serial/FieldCodec.h"
#include "engine/task/Task.h"
#include "engine/world/GridCell.h"

namespace eng {
class Camera;
}

namespace dk {

class DemoWalker;

class DemoDirector : public eng::Component {
public:
    std::string Level = "100002";
    std::vector<eng::TemplateRef> Walkers;
    eng::Ref<eng::Camera> Camera;

    // True when a walker stands on or is walking to the cell.
    bool IsTaken(eng::GridCell cell) const;

protected:
    void Start() override;

private:
    eng::Task<void> Run();
    std::vector<eng::Ref<DemoWalker>> walkers_;
};

} // namespace dk
