#include "Near.h"
