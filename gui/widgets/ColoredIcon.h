#pragma once

class QAbstractButton;
class QColor;

// Gives a button's icon the colours of the surrounding look: its picture
// in `normal` while the button is enabled (off and on) and in `disabled`
// while it is not; the button is marked as one with icon colours of its
// own (property "_zid_FixedIconColor").
void SetColoredIconForMode(QAbstractButton* button, const QColor& normal, const QColor& disabled);
