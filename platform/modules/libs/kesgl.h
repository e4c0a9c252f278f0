// KESGL, the general-ledger module library: the procedures other libraries call without parameters.
#pragma once

namespace mods {

// LOOKUPENTITIES: the entity lookup. Its callers hand it nothing and read nothing back; the stand-in
// counts the calls (per process) so that a caller's use of it can be seen.
void LOOKUPENTITIES();
int entityLookups();
void clearEntityLookups();

}  // namespace mods
