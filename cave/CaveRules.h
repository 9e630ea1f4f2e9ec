// The element handler table, filled once when a Cave is made.
#pragma once

#include "cave/Cave.h"

void FillHandlerTable(std::array<CellHandler, kHandlerSlotCount>& handlers);
