#pragma once
// Pictures rasterised on a worker thread ahead of the frame that shows them:
// a scene waiting under the loading overlay, the upright picture of one that
// may start to spin. The worker only rasterises copies of the pictures
// (ImageSource::Snapshot), so the pictures may change or go meanwhile; the
// texture cache checks what comes back and uploads it on its own thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PinnedFormats.h"
#include "engine/render/TextureCache.h"

struct SDL_Surface;

namespace eng {

class ImageSource;

class PictureFetcher {
public:
    // Rasterises a request (TextureCache's own drawing); may throw.
    using DrawFunction = std::function<SDL_Surface*(const ImageSource&, const TextureRequest&)>;
    struct Done {
        std::uint64_t image = 0, revision = 0; // of the picture asked for
        TextureRequest request;
        SDL_Surface* surface = nullptr;       // owned by the taker; null on failure
        std::string error;
    };

    explicit PictureFetcher(DrawFunction draw) : draw_(std::move(draw)) {}
    // Waits for the picture being rasterised; the rest are dropped.
    ~PictureFetcher();
    PictureFetcher(const PictureFetcher&) = delete;
    PictureFetcher& operator=(const PictureFetcher&) = delete;

    // Queues the request unless it is queued or being rasterised already.
    void Add(std::shared_ptr<const ImageSource> copy, std::uint64_t image, std::uint64_t revision,
             const TextureRequest& request);
    bool Pending(std::uint64_t image, const TextureRequest& request) const;
    // What the worker has finished since the last call.
    std::vector<Done> Take();
    // Blocks until the queue is empty and nothing is being rasterised.
    void WaitIdle();

private:
    struct Job {
        std::shared_ptr<const ImageSource> copy;
        std::uint64_t image, revision;
        TextureRequest request;
    };
    void Work();
    // Queued, being rasterised or finished and not yet taken; the lock is held.
    bool Known(std::uint64_t image, const TextureRequest& request) const;

    DrawFunction draw_;
    const PinnedFormats pinned_; // for as long as the worker may make surfaces
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Job> running_; // at most one: the worker's
    std::vector<Done> done_;
    bool stop_ = false;
    std::thread worker_; // started with the first job
};

} // namespace eng
