// Any image decoded at any destination reads only its own bytes and writes only video_ram
// (the sanitizers catch a stray read or write).
#include <algorithm>
#include <cstring>
#include <vector>

#include "console/video.h"
#include "screens/crunch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  int32_t destination;
  std::memcpy(&destination, data, sizeof destination);
  // Mostly near video memory, where the writes land; now and then anywhere at all.
  if (destination & 1 << 30) destination %= video_ram_size + 2 * video_row_bytes;
  const std::vector<uint8_t> image(data + 4, data + std::min<size_t>(size, 4 + 65535));
  screen_uncrunch(image.data(), destination, static_cast<uint16_t>(image.size()));
  return 0;
}
