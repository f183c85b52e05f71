/*
 * Maps a card's position to a guest row by offsetting from the first guest ID.
 */
#include "kitchen/KitchenGuests.h"

#include <cstdint>
#include <limits>

#include "config/ContentIDs.h"
#include "config/Tables.h"

namespace kitchen {

const cfg::Guest* GuestOnCard(const cfg::TbGuest& guests, std::size_t card) {
    // The largest offset that still fits: a card equal to it gives exactly INT32_MAX, so the
    // addition below cannot overflow.
    constexpr auto cards = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - cfg::FirstGuestID);
    if (card > cards) return nullptr;
    const std::int32_t id = cfg::FirstGuestID + static_cast<std::int32_t>(card);
    return guests.Contains(id) ? &guests[id] : nullptr;
}

} // namespace kitchen
