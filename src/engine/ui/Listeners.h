#pragma once
// A list of callbacks (a button's click listeners, a scroll bar's value
// listeners). Invoking calls each in the order added; one that throws is
// logged and the others still run. Adding or removing during an invocation
// takes effect from the next one.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    void AddListener(Callback cb) { callbacks_.push_back(std::move(cb)); }
    void RemoveAllListeners() noexcept { callbacks_.clear(); }
    std::size_t Count() const noexcept { return callbacks_.size(); }

    // `owner` names the source in the log line of a failing callback.
    void Invoke(const std::string& owner, Args... args) const {
        const std::vector<Callback> now = callbacks_;
        for (const Callback& cb : now) {
            try {
                cb(args...);
            } catch (const std::exception& e) {
                Log::Error("a listener of " + owner + " failed: " + e.what());
            } catch (...) {
                Log::Error("a listener of " + owner + " failed");
            }
        }
    }

private:
    std::vector<Callback> callbacks_;
};

} // namespace eng
