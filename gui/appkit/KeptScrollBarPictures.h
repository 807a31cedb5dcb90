#pragma once

class QPainter;
class QStyleOptionSlider;
class QWidget;

// Draws a scroll bar at rest (no part pressed or under the pointer) as the
// option describes it in the widget's style, from a kept picture where a bar
// of the same look was drawn before: every view shows vertical bars and an
// overview bar that look alike, and a style paints a long bar's gradients
// pixel by pixel. A picture is kept only when the style painted every pixel
// opaque, so it does not depend on what lies below it. False, with nothing
// drawn, where the style's bar lets what lies below show or animates; the
// caller then paints the bar itself.
bool DrawKeptScrollBarPicture(QPainter& painter, const QWidget& bar, const QStyleOptionSlider& option);
