#pragma once
// A public header that includes a sibling the way internal files do, Qt, and an internal header.
#include "lower/Near.h"
#include <QWidget>
#include <kivraconfig/lower/Near.h>
#include <kivraconfig/lower/Public.h>
#include <vector>
