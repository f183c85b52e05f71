#pragma once
// Which guest each of the kitchen's cards offers.
#include <cstddef>

namespace cfg {
struct Guest;
class TbGuest;
}

namespace kitchen {

// Card `card` (from 0) offers guest FirstGuestID + card; nullptr when the
// table has no such row, and the card stays hidden rather than the kitchen stuck.
const cfg::Guest* GuestOnCard(const cfg::TbGuest& guests, std::size_t card);

} // namespace kitchen
