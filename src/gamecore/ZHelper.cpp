#include "gamecore/ZHelper.h"

#include <atomic>

namespace ZHelper {
namespace {
std::atomic<std::uint32_t> guidCount{1000000}; // unsigned: wrap-around is defined
} // namespace

std::int32_t GUID() noexcept {
    return static_cast<std::int32_t>(guidCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

} // namespace ZHelper
