#pragma once

#include <QtGlobal>

class QWidget;
class TView;

// The active view of a document kind ("Wave", "AudioMontage") that shows a
// document, and the one of the kind active last; null when none.
TView* ActiveViewOfKind(const char* kind);
TView* LastViewOfKind(const char* kind);

// The editing widgets of the focused audio-file and montage views, read
// from the active views the document signalers keep; null when no such view
// is active (or it is gone, or a montage view shows no montage).
QWidget* GetFocusedWaveControl();
QWidget* GetFocusedOverviewWaveControl();
QWidget* GetFocusedMontageWidget();

// Reveals the markers window (made when needed) and, with a marker id other
// than 0, selects that marker in the list of the active audio file, else of
// the active montage.
void RevealMarkersWindow(int eyeCatcher, qint32 markerId);
