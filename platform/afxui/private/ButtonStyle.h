#pragma once
// The look of the layer's push buttons.
#include <QStyle>

namespace afxui {

// One style shared by every push button the layer creates: the
// application's style with a one-pixel frame and one pixel of padding
// beside the caption (template buttons are sized for the platform's narrow
// dialog font) and the style's focus frame inside it. Null when the
// application's style cannot be made again by name (a host's own style);
// the buttons then keep that style as it is.
QStyle* PushButtonStyle();

} // namespace afxui
