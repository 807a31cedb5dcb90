#pragma once

#include <QIcon>
#include <QString>

class QColor;

// The small icons of the audio-file view and its controls, loaded once for
// the program: every view shows the same ones, and reading an image from
// the resources costs more than the rest of a button. Cleared at a theme
// change; the developer's own images (external pixmaps) are never kept, so
// new artwork is seen at once. Main thread.
QIcon WaveViewIcon(const QString& name);
// An image by its resource address (":/icons/left_right 12.png").
QIcon WaveViewResourceIcon(const QString& address);
// A tool button's icon recoloured for the control's bar: tinted when off
// (and when on, if checkTint), black when on or active.
QIcon WaveViewTintedIcon(const QIcon& icon, const QColor& tint, bool checkTint);
