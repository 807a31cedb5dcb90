#pragma once

#include <QIcon>
#include <QString>

// The icons beside the fade shapes of menus and galleries. They have no
// image file: the name begins with "@", and the application draws the curve
// when the image lookup asks for it.

// "@fade_in_" or "@fade_out_" (any non-zero fadeOut), the shape's word
// ("linear" for unknown shapes), the curve option's suffix ("_mid" for
// 0xc0000, "_ep" for 0x80000, "_ea" for 0x40000, none for any other value),
// a blank and the size.
QString FadeShapeIconName(unsigned shape, int fadeOut, int size, int curveOption);
QIcon FadeShapeIcon(unsigned shape, int fadeOut, int size, int curveOption);
