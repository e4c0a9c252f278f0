// A test lays out the records its case needs with the plain statements, in whatever order suits it and
// naming what it likes, as a data set being built is, past the rules the file managers keep. These are the
// plain statements so held; the code under test writes as it always does.
#pragma once
#include "platform/runtime/store/filedecl.h"

namespace support {

void ADD(const rt::FileDecl& file);
void PUT(const rt::FileDecl& file);
void DELETE(const rt::FileDecl& file);
void REMOVE(const rt::FileDecl& file);  // the file's table gone, as a keeper may leave it

}  // namespace support
