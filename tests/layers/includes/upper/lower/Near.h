#pragma once
// Shadows lower/Near.h for a file of upper/ that writes "lower/Near.h".
