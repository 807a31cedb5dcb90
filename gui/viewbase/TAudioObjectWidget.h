#pragma once

#include "foundation/core/TChiefOperator.h"
#include "foundation/core/TTimeMetrics.h"
#include "gui/appkit/TStatusBarProgressControl.h"
#include "gui/appkit/TView.h"
#include "model/audio/TTimeFormat.h"

#include <QByteArray>

#include <utility>

class QToolButton;
class TActionRegistry;
struct TPlaybackHints;
class TAudioObject;
class TTabGroup;

// The common base of the views that show audio, the audio-file view and
// the montage view: the tab icon that turns into a speaker while the
// document plays, the blinking edit cursor, the blinking indicator of a
// bypassed master section, the status-bar progress, the play toggle, the
// new-time-format signal, and the operations that the transport, the
// remote control and the main window call on whichever audio view is
// active. Each view keeps its own undo history of view changes, apart from
// the document's. Main thread.
class TAudioObjectWidget : public TView, public TChiefOperator
{
  Q_OBJECT
public:
  TAudioObjectWidget(QWidget* parent, TAudioObject* document);
  ~TAudioObjectWidget() override;

  TAudioObject* GetAudioObject() const { return m_audioObject; }

  QIcon TabIcon() const override;

  // One blink tick (on) or the end of blinking (off).
  virtual void BlinkCursor(bool on);
  // The playback hints the transport computes; bit 1 range, bit 2 anchor.
  virtual void SetPlaybackHints(const TPlaybackHints& hints, int parts) {}
  // Mode below 0 centres the position, 0 brings it 20 pixels inside the
  // left edge, above 0 inside the right edge; true when it scrolled.
  virtual bool ScrollIntoView(frame_t position, int mode) = 0;
  // A remote-control cursor move: direction 1 forwards, 2 backwards;
  // unit 0 pixels, 1 cursor steps, 2 ten steps.
  virtual void MoveCursorByController(int direction, int unit, double amount) = 0;
  // Redraws what shows the edit cursor.
  virtual void Repaint() {}
  // Redraws the edit cursor alone, which is all that a blink changes: a
  // move of the cursor repaints where it was and where it is on its own.
  virtual void RepaintCursor() { Repaint(); }
  virtual QToolButton* MasterSectionButton() const { return nullptr; }

  bool IsCursorVisible() const { return m_blinkPhase > 0; }
  void RestartCursorBlink(bool on);
  // phase alternates with the main window's blink timer.
  void UpdateMasterSectionIndicator(bool phase);
  // True while the indicator alternates its looks: the master section is
  // off for all playback or bypassed for this document.
  bool MasterSectionIndicatorBlinks() const;
  int BlinkPhase() const { return m_blinkPhase; }

  TStatusBarProgressControl& ProgressControl() { return m_progress; }
  // The tab group and the index of the file tab that holds the view; null
  // and -1 when the view sits in none.
  std::pair<TTabGroup*, int> OwnTab() const;

  // The pixels a remote-control move of unit 1 covers: a tenth of the
  // width, from 5 to 30.
  static int CursorStepPixels(int width);

signals:
  void SignalNewTimeFormat(ETimeFormat format, const TTimeMetrics& metrics);
  // An update of the indicator found that it started or stopped blinking,
  // so the blink timer runs only while there is something to blink.
  void SignalMasterSectionIndicatorBlinks(bool blinks);

public slots:
  void _ActPlayToggle(const TActionRegistry* ar);

private:
  int m_blinkPhase = 0;
  TStatusBarProgressControl m_progress;
  TAudioObject* m_audioObject;
  QByteArray m_indicatorIcon;
  bool m_indicatorBlinks = false;
};

// The speaker icon of tabs whose document plays: built once for the
// process and again after a theme change.
QIcon GetTabSpeakerIcon();
// The view of the focused audio document, when it is an audio view.
TAudioObjectWidget* ActiveAudioObjectWidget();
// The same, falling back to the last active audio view without focus.
TAudioObjectWidget* CurrentAudioObjectWidget();
// One tick of the edit cursor's blink, from the application's periodic
// notification: the active audio view blinks, and the view that blinked
// at the tick before stops drawing its cursor when it is another one.
void BlinkAudioObjectViews();
