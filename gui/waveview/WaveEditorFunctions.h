#pragma once

// The audio-file editor's functions that other parts call: showing a
// found position, opening a file into the project, copying a range of a
// view's document to a new document, and the display-type query of the
// active audio-file view.

#include "framework/appkit/TFilePlacement.h"
#include "model/audio/AudioTypes.h"

#include <QUuid>

#include <memory>

class QString;
class QWidget;
class TMarkerSequence;
class TSamplePattern;
class TWave;
class TWaveView;

// Puts the cursor at the position (channelKind 1 left, 2 right, else both),
// shows a view of the document and, as one navigation step of its main
// control, zooms around the position (zoomIn) or centres it when it lies
// outside the view less its margins.
void ShowPositionInActiveView(TWave* document, frame_t position, int channelKind, bool zoomIn);

// Opens the file as a document of the project at the placement; null (and
// nothing kept) for an invalid name or any failure. The markers, when
// given, become the document's.
TWave* OpenWaveIntoProject(const QString& fileName, int mode, std::unique_ptr<TMarkerSequence> markers,
                           const TSamplePattern* pattern, const QUuid& originator,
                           const TFilePlacement& placement);

// A new document of the project holding the range (the source's own
// choice without one) of the channels; null for an empty source.
TWave* CopyRangeToNewDocument(QWidget* parent, TWave* source, int mode, int copyFlags,
                              const TFrameRange* range, bool changeChannels, bool subtract, quint64 channels,
                              const TFilePlacement& placement);
TWave* OpenRangeAsNewWave(TWaveView* view, const TFrameRange* range, quint64 channels, bool changeChannels,
                          bool subtract, const TFilePlacement& placement);

// The channel display of the main control of the active audio-file view
// (0 left/right, 1 mid/side); 0 when there is none.
int GetActiveWaveDisplayType();
