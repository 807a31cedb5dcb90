#pragma once

#include "foundation/core/TUndoable.h"
#include "gui/envelopeeditor/EEnvelopeValueMode.h"
#include "gui/envelopeeditor/TEnvelopeHit.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/EnvelopeGeometry.h"
#include "gui/waveview/EnvelopeOverlay.h"
#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveLayout.h"
#include "model/audio/TEnvelopeSet.h"

#include <QFrame>
#include <QUuid>

#include <memory>

class TAppPixmaps;
class TMouseAction;
class TMouseActionChanceEvent;
class TMouseObserver;
class TVerticalRulerControl;
class TWave;
class TWaveEnvelopeControl;

// The drawing and mouse surface of the envelope editor: the selected range
// of the active audio file as a waveform with the hosting dialog's envelopes
// over it. The user creates, deletes, selects and drags points and segments;
// the buttons of the control run the commands. Every change is announced by
// SignalEnvelopeChange, and every completed edit that changed the envelopes
// is one step of the scene's own undo history. Main thread.
class TWaveEnvelopeScene : public QFrame, public TUndoable
{
  Q_OBJECT
public:
  explicit TWaveEnvelopeScene(QWidget* parent = nullptr);
  ~TWaveEnvelopeScene() override;

  // The dialog's envelopes, not owned.
  void SetEnvelopes(TEnvelopeSet* envelopes);
  TEnvelopeSet* GetEnvelopes() const { return m_envelopes; }
  void SetMode(int mode) { m_mode = mode; }
  int GetMode() const { return m_mode; }
  // The scale of the display values (semitones, level factor, percentage).
  void SetValueRange(double range) { m_valueRange = range; }
  double GetValueRange() const { return m_valueRange; }
  void SetVerticalRuler(TVerticalRulerControl* ruler) { m_ruler = ruler; }
  TVerticalRulerControl* GetVerticalRuler() const { return m_ruler; }
  TWaveEnvelopeControl* GetControl() const { return m_control; }

  void SetCurvesDirty() { m_curvesDirty = true; }
  void SetWaveformDirty() { m_waveformDirty = true; }
  bool IsWaveformDirty() const { return m_waveformDirty; }
  bool IsEditable() const { return m_editable; }

  // The source as the control last took it over from the active file.
  int GetSourceUndoCount() const { return m_sourceUndoCount; }
  // A changed count empties the peak buffer: the file's audio changed.
  void SetSourceUndoCount(int count);
  TFrameRange GetSourceRange() const { return m_sourceRange; }
  void SetSourceRange(TFrameRange range) { m_sourceRange = range; }
  quint64 GetSourceChannels() const { return m_sourceChannels; }
  void SetSourceChannels(quint64 channels) { m_sourceChannels = channels; }

  // Geometry of the last paint.
  const TWaveLayout& Layout() const { return m_layout; }
  const TViewZoom& Zoom() const { return m_zoom; }
  frame_t DisplayStart() const { return m_displayStart; }
  frame_t DisplayEnd() const { return m_displayEnd; }
  // Frames of the shown range: the length the envelopes are stretched to.
  frame_t DisplayLength() const { return m_displayLength; }
  bool HasTwoLanes() const { return m_twoLanes; }
  const std::vector<TEnvelopePolyline>& DisplayCurves() const { return m_displayCurves.records; }
  // The lane the envelope of that index is drawn in.
  TEnvelopeLane LaneOf(int envelope) const;
  // The last frame an envelope point may take.
  double PositionLimit() const;

  TEnvelopeHit HitTest(QPoint point) const;
  // Frames covered by a horizontal distance in pixels.
  double FramesOfPixels(int pixels) const;

  // Keeps the state before as one undo step when it differs from after.
  // True when the lists differ, so that a step was recorded.
  bool RegisterUndo(const TEnvelopeSet& before, const TEnvelopeSet& after);
  // Smoothing of every envelope on or off, as the first envelope's first
  // section has it now.
  void ToggleSmoothing();

  // Curves dirty and repainted.
  void Refresh();
  // Hands the hit to the control's information text.
  void ShowInfo(const TEnvelopeHit& hit);

  static const QString& NoSourceText();

signals:
  void SignalEnvelopeChange();

public slots:
  void _Undo();
  void _Redo();
  void _DeselectPoints();
  void _DeleteSelectedPoints();
  void _ResetSelectedPoints();
  void _ResetWholeEnvelope();
  void _FlipVertically();
  void _FlipHorizontally();
  void _SmoothEnvelope();
  void _NewWave();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

  std::unique_ptr<TUndoMemento> RestoreUndoMemento(TUndoMemento& memento, bool redo) override;

private:
  void ComputeLayout();
  TMouseAction* CreateMouseAction(const TMouseActionChanceEvent& chance);
  // One command over every envelope: a copy first, the change, one step.
  template <typename TChange> void RunCommand(TChange change);
  bool FindCurveItem(QPoint point, TEnvelopeHit& hit) const;
  QCursor CursorOf(const TEnvelopeHit& hit, Qt::KeyboardModifiers modifiers) const;
  void PaintNoSource(QPainter& painter);
  void PaintSource(QPainter& painter, TWave& wave, const QRect& update);
  void UpdateColorSchemes();

  TEnvelopeSet* m_envelopes = nullptr;
  double m_valueRange = 1.0;
  TWaveColorScheme m_scheme;
  TWaveColorScheme m_disabledScheme;
  bool m_curvesDirty = true;
  bool m_twoLanes = false;
  bool m_editable = false;
  int m_sourceUndoCount = -1;
  TEnvelopeCache m_displayCurves;
  bool m_waveformDirty = true;
  QString m_title;
  TFrameRange m_sourceRange{0, -1};
  quint64 m_sourceChannels = 0;
  int m_mode = kEnvelopeLevel;
  TWaveEnvelopeControl* m_control = nullptr;
  TPeakBuffer m_peaks;
  QUuid m_peakId; // the file whose columns the peak buffer holds
  TWaveLayout m_layout;
  TViewZoom m_zoom;
  frame_t m_displayStart = 0;
  frame_t m_displayEnd = -1;
  frame_t m_displayLength = 0;
  TVerticalRulerControl* m_ruler = nullptr;
  TMouseObserver* m_mouse = nullptr;
  std::unique_ptr<TAppPixmaps> m_ownPixmaps;
};
