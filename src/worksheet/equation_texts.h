#pragma once

// The published equation's captions and messages are kept with the
// summary worksheet's, in one header.

#include "worksheet_texts.h"
