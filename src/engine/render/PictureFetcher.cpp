/*
 * Runs drawing jobs one at a time, in the order they were added, on a thread started by the first
 * accepted Add. A job passes from queue_ to running_ to done_, where Take collects it. mutex_
 * guards these lists and stop_, and the worker lets go of it while drawing, so callers are not
 * held up by a slow picture.
 */
#include "engine/render/PictureFetcher.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "engine/render/ImageSource.h"

namespace eng {

PictureFetcher::~PictureFetcher() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Results nobody took still own their surfaces; with the worker joined, done_ needs no lock.
    for (Done& d : done_) SDL_FreeSurface(d.surface);
}

void PictureFetcher::Add(std::shared_ptr<const ImageSource> copy, std::uint64_t image, std::uint64_t revision,
                         const TextureRequest& request) {
    if (!copy) return;
    {
        const std::lock_guard lock(mutex_);
        if (Known(image, request)) return;
        queue_.push_back({std::move(copy), image, revision, request});
        if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
}

bool PictureFetcher::Pending(std::uint64_t image, const TextureRequest& request) const {
    const std::lock_guard lock(mutex_);
    return Known(image, request);
}

// The revision is not compared: a changed picture asked for with an equal request counts as known
// until Take removes the earlier result.
bool PictureFetcher::Known(std::uint64_t image, const TextureRequest& request) const {
    const auto same = [&](const auto& j) { return j.image == image && j.request == request; };
    return std::any_of(queue_.begin(), queue_.end(), same) || std::any_of(running_.begin(), running_.end(), same) ||
           std::any_of(done_.begin(), done_.end(), same);
}

std::vector<PictureFetcher::Done> PictureFetcher::Take() {
    const std::lock_guard lock(mutex_);
    std::vector<Done> out;
    out.swap(done_);
    return out;
}

void PictureFetcher::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_.empty(); });
}

void PictureFetcher::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        running_.push_back(std::move(queue_.front()));
        queue_.pop_front();
        // Stays valid while unlocked, since only this thread changes running_.
        const Job& job = running_.back();
        lock.unlock();
        Done done{job.image, job.revision, job.request, nullptr, {}};
        try {
            done.surface = draw_(*job.copy, job.request);
        } catch (const std::exception& e) {
            // A failure is still delivered, with a null surface and the message, so the request
            // stops being pending once taken.
            done.error = e.what();
        }
        lock.lock();
        running_.clear();
        // The destructor may have set stop_ during the drawing.
        if (stop_) SDL_FreeSurface(done.surface);
        else done_.push_back(std::move(done));
        if (queue_.empty()) idle_.notify_all();
    }
}

} // namespace eng
