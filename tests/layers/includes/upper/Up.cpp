#include "../lower/Near.h"
