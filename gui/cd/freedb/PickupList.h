#pragma once

// A modal list of texts to pick one from. Main thread.

#include <QStringList>

class QWidget;

// The index of the chosen text, or -1 when the user cancelled; `current` is
// selected when the list opens, `label` (when not empty) stands above it.
int PickupList(QWidget* parent, const QString& title, const QStringList& texts, int current,
               const QString& label);
