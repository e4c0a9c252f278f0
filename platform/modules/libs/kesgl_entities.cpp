// LOOKUPENTITIES: the entity lookup, recorded.
#include <atomic>

#include "platform/modules/libs/kesgl.h"

namespace mods {

namespace {
std::atomic<int> lookups{0};
}  // namespace

void LOOKUPENTITIES() { ++lookups; }

int entityLookups() { return lookups.load(); }

void clearEntityLookups() { lookups = 0; }

}  // namespace mods
