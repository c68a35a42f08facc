// A text box's placeholder read whole: QLineEdit cuts a placeholder wider than its room
// with an ellipsis, and the room is the box less its frame and margins.
#pragma once

class QLineEdit;

namespace telvane {

// The width `box` would give its placeholder at `width` pixels wide.
int PlaceholderRoom(const QLineEdit& box, int width);

// Makes `box` no narrower than its placeholder needs, where its usual width is too
// narrow; a placeholder that fits leaves the box as it is.
void WidenForPlaceholder(QLineEdit& box);

}  // namespace telvane
