/*
 * Queues scene loads and unloads and carries them out in ProcessPending, reporting each outcome
 * through the SceneOperation shared with the requester. A load runs the installed builder, and
 * Adopt then adds the scene, marks it live and activates its roots; an unload destroys the roots
 * before dropping the scene. A separate persistent scene is live from construction, holds the
 * nodes moved by KeepAcrossLoads, and takes no part in name lookup or single loads.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/task/Scheduler.h"

namespace eng {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

std::shared_ptr<SceneOperation> SceneManager::LoadScene(std::string name, LoadMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = std::move(name);
    op->mode = mode;
    pending_.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadScene(std::string name) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = std::move(name);
    op->isLoad = false;
    pending_.push_back(op);
    return op;
}

void SceneManager::ProcessPending() {
    // Taken as a batch, so a request made while these run lands in pending_ for the next call and
    // does not disturb this loop.
    auto ops = std::move(pending_);
    pending_.clear();
    for (auto& op : ops) {
        try {
            if (op->isLoad) {
                if (!builder_) throw EngineError("no scene builder is installed");
                std::unique_ptr<Scene> scene;
                {
                    const FrameProfile::Scope parse(ProfilePhase::Parse);
                    // The build finishes before Adopt unloads anything, so a builder that throws
                    // leaves the loaded scenes in place.
                    scene = builder_(op->sceneName);
                }
                Adopt(std::move(scene), op->mode);
            } else if (Scene* scene = Find(op->sceneName)) {
                Unload(*scene);
            } else {
                throw EngineError("cannot unload scene \"" + op->sceneName + "\": it is not loaded");
            }
        } catch (const std::exception& e) {
            op->error = e.what();
            Log::Error(std::string(op->isLoad ? "loading" : "unloading") + " scene \"" + op->sceneName +
                       "\" failed: " + e.what());
        }
        // Set after a failure too, since Await waits on this flag and only then looks at the
        // error.
        op->done = true;
    }
}

Scene& SceneManager::Adopt(std::unique_ptr<Scene> scene, LoadMode mode) {
    if (mode == LoadMode::Single) {
        const FrameProfile::Scope unload(ProfilePhase::Unload);
        while (!scenes_.empty()) Unload(*scenes_.back());
    }
    const FrameProfile::Scope awake(ProfilePhase::Awake);
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    // Set before the roots wake, so that nodes and components added during activation find the
    // scene live.
    ref.live_ = true;
    // Waking one root may destroy others or change the root list, so the walk uses its own list of
    // Refs and skips those that no longer resolve.
    std::vector<Ref<Node>> roots;
    for (auto& r : ref.Roots()) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (Node* n = r.TryGet(); n && n->ActiveSelf()) Life().Activate(*n);
    return ref;
}

void SceneManager::Unload(Scene& scene) {
    // Tear the roots down while the scene is still live, last root first.
    while (!scene.roots_.empty()) Life().DestroyNow(*scene.roots_.back());
    scene.live_ = false;
    // This destroys the scene, so the caller's reference must not be used afterwards.
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void SceneManager::UnloadAll() {
    while (!scenes_.empty()) Unload(*scenes_.back());
    while (!persistent_->roots_.empty()) Life().DestroyNow(*persistent_->roots_.back());
    pending_.clear();
}

bool SceneManager::IsLoaded(std::string_view name) const noexcept { return Find(name) != nullptr; }

Scene* SceneManager::Find(std::string_view name) const noexcept {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

// A single load empties the list first, so its scene is at the front and additive ones follow.
Scene& SceneManager::ActiveScene() { return scenes_.empty() ? *persistent_ : *scenes_.front(); }

void SceneManager::KeepAcrossLoads(Node& node) {
    Node& root = node.Root();
    if (root.GetScene() == persistent_.get()) return;
    auto owned = root.DetachFromOwner();
    persistent_->AdoptRoot(std::move(owned));
}

Task<void> Await(std::shared_ptr<SceneOperation> op) {
    // A raw pointer: g++ 12 destroys a lambda of an awaited expression twice,
    // which would release a captured copy of `op` twice (docs/tweens.md).
    SceneOperation* operation = op.get();
    // The by-value parameter lives in the coroutine frame and keeps the operation alive while the
    // raw pointer is polled.
    co_await WaitUntil([operation] { return operation->done; });
    if (!op->error.empty()) throw EngineError(op->error);
}

} // namespace eng
