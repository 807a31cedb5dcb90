#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

// The requests the views of audio files make of the main window above
// them, which connects to these signals when it is made; without a main
// window nobody answers. Main thread.
class TWaveViewWindowSignaler : public QObject
{
  Q_OBJECT
public:
  static TWaveViewWindowSignaler& Instance();

signals:
  // The view changed what it shows (zoom, scroll position).
  void SignalViewChanged(QWidget* view);
  // The status bar's indicators: the sample attributes window and the
  // audio properties of the focused file, run as the window's commands.
  void SignalShowSampleAttributes();
  void SignalEditWaveProperties();
  // The audio-file editor's preferences on a page.
  void SignalShowWavePreferences(int page);
  // The sequencer link's edit of the file ends.
  void SignalCancelSequencerEdit(const QString& path);
  // Shows the markers window, with the marker selected there (0: none).
  void SignalRevealMarkersWindow(qint32 markerId);
  // The markers window, when there is one, selects every row of its
  // audio-file table (the markers follow the table).
  void SignalSelectAllListedMarkers();
  // The main window's menu of markers to insert, at the global point; it
  // inserts at the active document's context position.
  void SignalShowInsertMarkerMenu(QPoint global);
  // The master section was switched on or off for all playback; relayed
  // from the master-section window by the main window.
  void SignalMasterSectionOnOff();
};
