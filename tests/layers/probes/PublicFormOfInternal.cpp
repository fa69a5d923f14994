// Refused: an internal header has no public form, so no public header can include it.
#include <kivraconfig/store/StoreFields.h>
