// The hover sound: a short whoosh of filtered noise.
#ifndef AUTORUN_TOOLS_MAKE_DEMO_DISC_SOUND_H
#define AUTORUN_TOOLS_MAKE_DEMO_DISC_SOUND_H

#include <cstdint>
#include <vector>

namespace autorun::demodisc {

constexpr std::uint32_t kWhooshRate = 22050;
std::vector<std::int16_t> SynthesiseWhoosh();

}  // namespace autorun::demodisc

#endif
