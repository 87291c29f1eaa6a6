#pragma once

#include <vector>

namespace zelvor::desktop {

// What something needs along one direction, in pixels.
struct Extent {
  static Extent fixed(int size) { return {size, size}; }

  Extent plus(int pixels) const { return {least + pixels, wanted + pixels, share}; }
  // Makes room for the other as well, in the same place.
  void include(const Extent& other);

  int least = 0;
  int wanted = 0;
  // Of the spare room.
  int share = 0;
};

// One after another, with a gap between each two.
Extent in_sequence(const std::vector<Extent>& parts, int gap);

// The size of each part. Spare room goes by shares; when there is too little, each gives up what it can in proportion.
std::vector<int> distribute(const std::vector<Extent>& parts, int gap, int room);

}  // namespace zelvor::desktop
