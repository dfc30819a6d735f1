#pragma once
// Qt's offscreen display with a larger screen than its own 800 x 600, for
// windows dragged or maximised beyond that.
namespace vtest {
// Before Qt starts, in a program that runs offscreen (or names no display
// platform): the offscreen display gets one screen of this size. Any other
// display platform is left alone.
void UseOffscreenScreen(int width, int height);
}  // namespace vtest
