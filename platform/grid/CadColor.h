#pragma once
// The grid's colour cells use the drawing library's colour index table.
#include "platform/kresta/CadColorIndex.h"
