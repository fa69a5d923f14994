#pragma once
// The host's sample drawing: the store's text styles and layers applied to
// a drawing, with a line and its name for the first rows of the layer
// standard, a circle and a dimension.
class CKivraOptionStd;
class CKresta;

// Empties the drawing and draws the sample with the store as it is now.
void DrawSample(CKivraOptionStd& store, CKresta& dom);
