#pragma once
// Loaded scenes, in load order, plus the scene of nodes kept across loads.
// Loads and unloads requested during a frame finish in the scene phase of the
// next frame; a load as the only scene unloads every other scene then.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

namespace eng {

enum class LoadMode { Single, Additive };

// Progress of one load or unload; awaitable by flows.
struct SceneOperation {
    std::string sceneName;
    bool isLoad = true;
    LoadMode mode = LoadMode::Single;
    bool done = false;
    std::string error; // empty on success
};

class SceneManager {
public:
    // Builds the scene of that name from its file; throws AssetError when it cannot.
    using SceneBuilder = std::function<std::unique_ptr<Scene>(const std::string& name)>;

    SceneManager();
    ~SceneManager();

    void SetBuilder(SceneBuilder builder) { builder_ = std::move(builder); }

    std::shared_ptr<SceneOperation> LoadScene(std::string name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneOperation> UnloadScene(std::string name);
    // Finishes the operations requested before this frame.
    void ProcessPending();
    bool HasPending() const noexcept { return !pending_.empty(); }

    // Loaded by name and not unloaded; the kept-nodes scene does not count.
    bool IsLoaded(std::string_view name) const noexcept;
    Scene* Find(std::string_view name) const noexcept;
    // Loaded scenes in load order (the kept-nodes scene excluded).
    std::vector<Scene*> Loaded() const;
    // The same without a copy, for walks that run every frame.
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const noexcept { return scenes_; }
    // Where new root nodes go: the scene loaded as the only scene, else the kept-nodes scene.
    Scene& ActiveScene();
    // Moves the node's root into the scene that is never unloaded.
    void KeepAcrossLoads(Node& node);
    Scene& PersistentScene() noexcept { return *persistent_; }

    // Adds an already built scene and brings it to life (tests and the loader use it).
    Scene& Adopt(std::unique_ptr<Scene> scene, LoadMode mode);
    // Tears every scene down, kept nodes included (engine shutdown).
    void UnloadAll();

private:
    void Unload(Scene& scene);

    SceneBuilder builder_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::shared_ptr<SceneOperation>> pending_;
};

// Awaits the end of a scene operation; a failed load raises its error in the flow.
Task<void> Await(std::shared_ptr<SceneOperation> op);

} // namespace eng
