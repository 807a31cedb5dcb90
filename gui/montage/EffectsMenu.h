#pragma once

// What the track headers and the clips' name fields offer of an effect
// chain: the "Effects" menu (its plug-ins, and "Add Effect", which shows the
// effects window ready to add one) and the tool tip that lists the chain's
// plug-ins with a link to the effects window. Main thread.

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class TDspUnit;

// The menu's entries, slot entries first, as the menu shows them.
QString EffectEntryText(const TDspUnit& chain, int slot);
void ShowEffectsMenu(TDspUnit& chain, QWidget* parent, const QPoint& globalPosition);

// The rich text of the tool tip; number is the clip id or the track index.
QString EffectsToolTipText(const TDspUnit& chain);
void ShowEffectsToolTip(const TDspUnit& chain, QWidget* widget, const QPoint& globalPosition,
                        const QRect& area, int number);

// Shows the effects window with the chain; with add, a free slot is made
// current and the plug-in menu opens on it.
void ShowChainInEffectsWindow(TDspUnit& chain, bool add);
