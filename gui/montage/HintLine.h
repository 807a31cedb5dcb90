#pragma once

// The legends of the track area's info line: what the mouse does in each
// zone, written with tokens for small icons ("{1}" a left click, "{C}"
// Ctrl, ...), and their rendering into rich text with the icons inline.

#include "gui/montage/TMouseZone.h"

#include <QString>

// Whether the info line shows legends and hints (the montage preference
// "InfoLine", which a run may switch off for itself).
bool InfoLineShown();
void SetInfoLineShown(bool shown);
// Whether value tips follow the pointer while envelope points are dragged
// (the montage preference "Envelope-FlyingTips", the same).
bool EnvelopeFlyingTipsShown();
void SetEnvelopeFlyingTipsShown(bool shown);

// The legend of a zone with the keys held; empty where there is none.
QString ZoneLegend(const TMouseZone& zone, Qt::KeyboardModifiers keys, bool hasTimeSelection);
// A legend as rich text: the gap before the first key, the keys in the
// order Alt before Ctrl, each token an inline icon, "|" a thin separator.
QString RenderLegend(const QString& legend);
