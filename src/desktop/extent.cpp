/*
 * Adds up what neighbouring parts need and divides the room among them, starting from their wanted
 * sizes.
 */
#include "desktop/extent.h"

#include <algorithm>

namespace zelvor::desktop {

void Extent::include(const Extent& other) {
  least = std::max(least, other.least);
  wanted = std::max(wanted, other.wanted);
  share = std::max(share, other.share);
}

Extent in_sequence(const std::vector<Extent>& parts, int gap) {
  Extent whole;
  for (const Extent& part : parts) {
    whole.least += part.least;
    whole.wanted += part.wanted;
    whole.share = std::max(whole.share, part.share);
  }
  // Three parts have two gaps; no parts must not yield a negative one.
  return parts.empty() ? whole : whole.plus(gap * (static_cast<int>(parts.size()) - 1));
}

std::vector<int> distribute(const std::vector<Extent>& parts, int gap, int room) {
  const Extent whole = in_sequence(parts, gap);
  // Less room than the least counts as the least, so the sizes may then exceed the room.
  int difference = std::max(room, whole.least) - whole.wanted;
  const auto weight = [grows = difference > 0](const Extent& part) {
    return grows ? part.share : part.wanted - part.least;
  };
  int weights = 0;
  for (const Extent& part : parts) weights += weight(part);

  std::vector<int> sizes;
  for (const Extent& part : parts) {
    // Dividing what remains by the weights that remain loses no pixel to rounding: 10 over three
    // equal shares gives 3, 3 and 4.
    const int change = weights > 0 ? difference * weight(part) / weights : 0;
    sizes.push_back(part.wanted + change);
    difference -= change;
    weights -= weight(part);
  }
  return sizes;
}

}  // namespace zelvor::desktop
