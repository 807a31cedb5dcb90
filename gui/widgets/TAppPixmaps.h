#pragma once

#include "model/audio/EMarkerType.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include <memory>

// The cursors in field order: field, image name, hot spot (-1: the centre).
#define SONMIRA_APP_CURSORS(X)                                                                               \
  X(insertLeftCursor, "InsertLeft", 4, -1)                                                                   \
  X(insertRightCursor, "InsertRight", 4, -1)                                                                 \
  X(insertMidCursor, "InsertMid", 4, -1)                                                                     \
  X(insertSideCursor, "InsertSide", 4, -1)                                                                   \
  X(copyClipCursor, "CopyClip", 0, 0)                                                                        \
  X(dragEndMarkerCursor, "DragEndMarker", 8, 7)                                                              \
  X(dragFrontierMarkerCursor, "DragFrontierMarker", 6, 6)                                                    \
  X(dragMarkerCursor, "DragMarker", 5, 11)                                                                   \
  X(dragStartMarkerCursor, "DragStartMarker", 3, 7)                                                          \
  X(markerDelCursor, "MarkerDel", 15, 14)                                                                    \
  X(markerEndDelCursor, "MarkerEndDel", 15, 14)                                                              \
  X(markerFrontierDelCursor, "MarkerFrontierDel", 15, 14)                                                    \
  X(markerStartDelCursor, "MarkerStartDel", 15, 14)                                                          \
  X(playFromCursor, "PlayFrom", 28, 15)                                                                      \
  X(playFromRevCursor, "PlayFromRev", 0, 15)                                                                 \
  X(arrowDragCrossCursor, "ArrowDragCross", 0, 0)                                                            \
  X(rubberEnvCursor, "RubberEnv", 0, 0)                                                                      \
  X(arrowButtonCursor, "ArrowButton", 0, 0)                                                                  \
  X(handMoveCursor, "HandMove", 16, 9)                                                                       \
  X(forbiddenCursor, "Forbidden", 15, 15)                                                                    \
  X(finderCursor, "Finder", 15, 16)                                                                          \
  X(newWinCursor, "NewWin", 16, 16)                                                                          \
  X(newWinGenCursor, "NewWinGen", 15, 15)                                                                    \
  X(newWin2Cursor, "NewWin2", 15, 15)                                                                        \
  X(pushLeftCursor, "PushLeft", 2, 18)                                                                       \
  X(pushRightCursor, "PushRight", 29, 18)                                                                    \
  X(crossfadeCursor, "Crossfade", 15, 14)                                                                    \
  X(playingCursor, "Playing", 15, 15)                                                                        \
  X(playingLeftCursor, "PlayingLeft", 15, 15)                                                                \
  X(playingRightCursor, "PlayingRight", 15, 15)                                                              \
  X(playFromLCursor, "PlayFromL", 30, 15)                                                                    \
  X(playFromRCursor, "PlayFromR", 30, 15)                                                                    \
  X(playFromMCursor, "PlayFromM", 30, 15)                                                                    \
  X(playFromSCursor, "PlayFromS", 30, 15)                                                                    \
  X(insertZoomCursor, "InsertZoom", 3, 15)                                                                   \
  X(crossZoomCursor, "CrossZoom", 9, 9)                                                                      \
  X(deleteWaveCursor, "DeleteWave", 13, 13)                                                                  \
  X(_0dbCursor, "_0db", 15, 15)                                                                              \
  X(dragWaveLCursor, "DragWaveL", 6, 12)                                                                     \
  X(cutWaveCursor, "CutWave", 11, 18)                                                                        \
  X(copyWaveCursor, "CopyWave", 3, 9)                                                                        \
  X(copyWaveThereLeftCursor, "CopyWaveThereLeft", 0, 12)                                                     \
  X(copyWaveThereRightCursor, "CopyWaveThereRight", 0, 13)                                                   \
  X(copyWaveThereLeftRightCursor, "CopyWaveThereLeftRight", 0, 14)                                           \
  X(copyWaveThereCursor, "CopyWaveThere", 0, 10)                                                             \
  X(moveWaveThereLeftCursor, "MoveWaveThereLeft", 0, 12)                                                     \
  X(moveWaveThereRightCursor, "MoveWaveThereRight", 0, 13)                                                   \
  X(moveWaveThereLeftRightCursor, "MoveWaveThereLeftRight", 0, 14)                                           \
  X(moveWaveThereCursor, "MoveWaveThere", 0, 10)                                                             \
  X(crossfadeLCursor, "CrossfadeL", 15, 15)                                                                  \
  X(crossfadeRCursor, "CrossfadeR", 15, 15)                                                                  \
  X(dragWave2Cursor, "DragWave2", 6, 12)                                                                     \
  X(dragWave3Cursor, "DragWave3", 6, 12)                                                                     \
  X(dragWave3PlusCursor, "DragWave3Plus", 6, 12)                                                             \
  X(dragWavePlusCursor, "DragWavePlus", 6, 12)                                                               \
  X(copyMwaveThereCursor, "CopyMwaveThere", 0, 10)                                                           \
  X(moveMwaveThereCursor, "MoveMwaveThere", 0, 10)                                                           \
  X(dragWaveRCursor, "DragWaveR", 6, 12)                                                                     \
  X(dragItemCursor, "DragItem", 5, 9)                                                                        \
  X(dragItemAddCursor, "DragItemAdd", 5, 9)                                                                  \
  X(dragItemManyCursor, "DragItemMany", 5, 9)                                                                \
  X(dragItemManyAddCursor, "DragItemManyAdd", 5, 9)                                                          \
  X(dragFolderCursor, "DragFolder", 5, 9)                                                                    \
  X(dragFolderAddCursor, "DragFolderAdd", 5, 9)                                                              \
  X(newWinSCursor, "NewWinS", 16, 16)                                                                        \
  X(newWin2SCursor, "NewWin2S", 16, 16)                                                                      \
  X(moveClipCursor, "MoveClip", 14, 11)                                                                      \
  X(slideClipCursor, "SlideClip", 14, 7)                                                                     \
  X(moveClipExCursor, "MoveClipEx", 15, 6)                                                                   \
  X(moveLeftClipEdgeLFCursor, "MoveLeftClipEdgeLF", 8, 8)                                                    \
  X(moveLeftClipEdgeRFCursor, "MoveLeftClipEdgeRF", 10, 8)                                                   \
  X(moveRightClipEdgeLFCursor, "MoveRightClipEdgeLF", 19, 8)                                                 \
  X(moveRightClipEdgeRFCursor, "MoveRightClipEdgeRF", 21, 8)                                                 \
  X(scissorCursor, "Scissor", 14, 2)                                                                         \
  X(dragCdTrackCursor, "DragCdTrack", 9, 3)                                                                  \
  X(lockCursor, "Lock", 10, 14)                                                                              \
  X(rubberClipCursor, "RubberClip", 0, 0)                                                                    \
  X(insertImageCursor, "InsertImage", 5, 5)                                                                  \
  X(insertTextCursor, "InsertText", 5, 5)                                                                    \
  X(insertListCursor, "InsertList", 5, 5)                                                                    \
  X(insertCircleCursor, "InsertCircle", 5, 5)                                                                \
  X(insertRoundedRectangleCursor, "InsertRoundedRectangle", 5, 5)                                            \
  X(insertRectangleCursor, "InsertRectangle", 5, 5)                                                          \
  X(insertLineCursor, "InsertLine", 5, 5)                                                                    \
  X(zoomInCursor, "zoomIn", 6, 6)                                                                            \
  X(moveXFadeCursor, "MoveXFade", 15, 6)                                                                     \
  X(resizeXFadeCursor, "ResizeXFade", 15, 6)

// The pixmaps, icons and mouse cursors that many views, models and dialogs
// share, loaded once for the whole program so that painters and item models
// never load images themselves. Copies share their image
// data. Readers use the fields directly; the arrays are indexed by marker
// type (0 to 16) and by range kind (0 to 5). An image that cannot be found
// leaves its field empty.
class TAppPixmaps
{
public:
  static constexpr int kMarkerTypes = kMarkerTypeCount;
  static constexpr int kRangeKinds = 6;
  // Marker flags on the time ruler are drawn at this size, unscaled.
  static constexpr int kMarkerPixmapSize = 13;

  TAppPixmaps();

  QPixmap anchorHint;
  QPixmap superClip;
  QPixmap superClipExt;
  QPixmap sequencerEdit;
  QPixmap truePeak;
  QPixmap ledRed;
  QPixmap ledBlue;
  QPixmap phase;
  QPixmap lockedHorizontal;
  QPixmap plugin;
  QPixmap pluginWhite;
  QIcon truePeakIcon;
  QIcon superClipIcon;
  QIcon superClipExtIcon;
  QIcon appIcon;
  QIcon waveIcon;
  QIcon montageIcon;
  QIcon podcastIcon;
  QIcon qbx3Icon;
  QIcon envHandle;
  QIcon envHandleFocus;
  QIcon envHandleSelected;
  QIcon envHandleJunction;
  QIcon envHandleJunctionFocus;

  // The named marker icons, in their load order.
  QIcon genericMarkerIcon;
  QIcon temporaryMarkerIcon;
  QIcon trackStartMarkerIcon;
  QIcon trackEndMarkerIcon;
  QIcon trackSpliceMarkerIcon;
  QIcon trackIndexMarkerIcon;
  QIcon loopStartMarkerIcon;
  QIcon loopEndMarkerIcon;
  QIcon exclusionStartMarkerIcon;
  QIcon exclusionEndMarkerIcon;
  QIcon errorStartMarkerIcon;
  QIcon errorEndMarkerIcon;
  QIcon correctionStartMarkerIcon;
  QIcon correctionEndMarkerIcon;
  QIcon playbackStartMarkerIcon;
  QIcon regionStartMarkerIcon;
  QIcon regionEndMarkerIcon;

  QIcon markerIcons[kMarkerTypes];
  QPixmap markerPixmaps[kMarkerTypes];
  QPixmap lockedMarkerPixmaps[kMarkerTypes];
  QIcon rangeEdgeIcons[kRangeKinds];
  QIcon regionEdgeIcon;
  QIcon loopEdgeIcon;
  QIcon trackEdgeIcon;
  QIcon muteEdgeIcon;
  QIcon errorEdgeIcon;
  QIcon correctionEdgeIcon;
  QIcon clockIcon;

  QPixmap soloOffActive;
  QPixmap soloOffNormal;
  QPixmap soloOnActive;
  QPixmap soloOnNormal;
  QPixmap muteOffActive;
  QPixmap muteOffNormal;
  QPixmap muteOnActive;
  QPixmap muteOnNormal;
  QIcon muteIcon;
  QIcon soloIcon;

#define SONMIRA_CURSOR_FIELD(field, name, x, y) QCursor field;
  SONMIRA_APP_CURSORS(SONMIRA_CURSOR_FIELD)
#undef SONMIRA_CURSOR_FIELD

  QPixmap playPixmap;
  QPixmap markerBindLeft;
  QPixmap markerBindRight;
  QPixmap markerBindAudio;

  // The cursor table: image name, hot spot as given (-1: the centre) and
  // the field, in field order.
  struct TCursorRow
  {
    const char* name;
    int x;
    int y;
    QCursor TAppPixmaps::*field;
  };
  static const TCursorRow* CursorRows(int* count);
  // The image names of the marker table, by marker type.
  static QString MarkerIconKey(int type);
  static QString LockedMarkerKey(int type);
};

// Brings the program's images in, for the image look-ups that name them;
// once is enough, again does nothing.
void RegisterAppImages();

// The shared record, loaded the first time it is asked for: loading every
// image costs the start a few milliseconds, and the first window needs none
// of them unless its file has markers. Main thread.
class TSharedAppPixmaps
{
public:
  // The images are in from here on; the record is not loaded yet.
  TSharedAppPixmaps();
  TSharedAppPixmaps(const TSharedAppPixmaps&) = delete;
  TSharedAppPixmaps& operator=(const TSharedAppPixmaps&) = delete;

  // Loads the record on the first call.
  const TAppPixmaps& Record();
  bool IsLoaded() const { return m_record != nullptr; }
  // The playback anchor's image, which every wave view draws: the record's,
  // or, before the record is loaded, the one image alone.
  const QPixmap& AnchorHint();

private:
  std::unique_ptr<TAppPixmaps> m_record;
  QPixmap m_anchorHint;
};

// The record the application object holds, for the views to read, loaded
// now if it was not yet; null before the application object made it, after
// it is gone and in a program without one. Main thread.
const TAppPixmaps* SharedAppPixmaps();
// The playback anchor's image of the shared record, without loading the
// rest; null where SharedAppPixmaps() is. Main thread.
const QPixmap* SharedAnchorHint();
// Whether SharedAppPixmaps() would answer a record without loading one:
// for painters that can do without the images until something needs them.
bool AreSharedAppPixmapsLoaded();
// Makes the holder that SharedAppPixmaps() reads while the caller keeps it.
std::shared_ptr<TSharedAppPixmaps> MakeSharedAppPixmaps();
