#pragma once

// The questions the montage asks before it edits a locked track, takes a
// montage dropped into a montage, inserts an unsaved montage or replaces
// the source of a clip that links to a sub-montage; and the labels and help
// of the pan laws that level and pan controls offer.

#include <QString>

class QWidget;
class TClip;
class TDocument;
class TMontage;

// The label of a pan law (0 to 3): its name with the level text, or the
// level text alone; empty for another index.
QString PanLawLabel(int index, bool withName);
// The tooltip and What's This help of a pan law control.
void SetPanLawHelp(QWidget* widget);

// True when the operation must stop: the track is locked and the user
// keeps the lock.
bool PromptUnlockTrack(TMontage* montage, int track);
// Whether a montage dropped into a montage may go on (it is saved first).
bool CheckMontageDrop(QWidget* parent, TDocument* document);
// Whether the operation may go on: the document has a name chosen by the
// user, or the user saves it now.
bool EnsureMontageSaved(QWidget* parent, TDocument* document);
// Whether replacing the clip's source may go on.
bool ConfirmLoseSubMontageLink(const TClip& clip);
