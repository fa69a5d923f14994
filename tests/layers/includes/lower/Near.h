#pragma once
// A header of the lower layer that sources beside it must still reach by path.
