#pragma once
// The mouse cursor's visibility.

namespace gyre {

/// Shows or hides the mouse cursor over the window (no effect without a window).
void SetCursorVisible(bool visible);
/// Whether the cursor is shown (true without a window).
bool CursorVisible();

}  // namespace gyre
