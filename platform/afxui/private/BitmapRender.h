#pragma once
// Drawing bitmap templates, and the picture controls of dialog templates.
#include "platform/afxui/BitmapTemplate.h"
#include "platform/afxui/DialogTemplate.h"

#include <QImage>
#include <QWidget>

namespace afxui {

// The bitmap drawn in its 16 colours (an indexed image with that palette).
QImage RenderBitmap(const CBitmapTemplate& bitmap);
// A picture control: the bitmap named by the item's text at its own size,
// as the platform shows one; an empty frame when no such bitmap exists.
QWidget* CreatePictureWidget(const CDialogItem& item, QWidget* pParent);

} // namespace afxui
