#include "lower/Near.h"
