#pragma once

// What the ribbon's montage tabs need of a montage and its clips. The
// montage document comes with a later subsystem: its classes implement
// these interfaces, and the hook answers for the montage views.

#include "foundation/base/THook.h"
#include "model/audio/TEnvelope.h"

#include <QColor>
#include <QList>
#include <QString>

class QObject;
class TEventPublisher;

// One effect slot of a clip's effect chain.
struct TRibbonEffectSlot
{
  QString pluginKey; // empty when the slot holds no plug-in
  QString displayName;
  int bus = 0;
};

class IRibbonMontage;

class IRibbonClip
{
public:
  virtual ~IRibbonClip() = default;
  virtual IRibbonMontage* Montage() const = 0;
  // 0 for an audio clip.
  virtual int ClipType() const = 0;
  // The function code of the envelope selected for editing; 0 when none.
  virtual qint32 SelectedEnvelopeFunction() const = 0;
  virtual bool HasEnvelope(qint32 function) const = 0;
  // Both answer whether the selection changed.
  virtual bool DeselectEnvelopes() = 0;
  virtual bool SelectEnvelope(qint32 function, int subIndex, int mode) = 0;
  // The first slots of the clip's effect chain, in order.
  virtual QList<TRibbonEffectSlot> EffectSlots() const = 0;
  // The pan law 0 ... 3.
  virtual int PanLaw() const = 0;
};

class IRibbonMontage
{
public:
  virtual ~IRibbonMontage() = default;
  // The focused clip, as last found (no new search); null when none.
  virtual IRibbonClip* GetFocusedClip() const = 0;
  virtual QList<IRibbonClip*> Clips() const = 0;
  // The envelope kind the montage's views edit.
  virtual void SetEditedEnvelopeKind(qint32 function, int subIndex) = 0;
  virtual void SendNotification(int code, IRibbonClip* clip) = 0;
  virtual TEventPublisher& Publisher() = 0;
  // Submits the undoable change of the clip's pan law.
  virtual void ChangeClipPanMode(IRibbonClip* clip, int law) = 0;
};

// What the clip envelope commands that save presets capture: the curve and
// the fade length in milliseconds (0 for an envelope); a negative length
// means that nothing was captured. Main thread only.
struct TClipEnvelopeCaptureSlot
{
  TEnvelope envelope;
  float length = -1;
};
TClipEnvelopeCaptureSlot& ClipEnvelopeCaptureSlot();

// "Channel Damp | 0 dB" ... for the pan laws 0 to 3; with level false the name alone.
QString PanLawName(int law, bool withLevel);

// The montage notification codes the ribbon follows.
enum ERibbonMontageNotification : int
{
  kMontageEnvelopeSetChanged = 41,
  kMontageClipChanged = 42,
  kMontageActiveClipChanged = 54,
  kMontageChanged = 63,
  kMontageEnvelopeSelectionChanged = 80,
  kMontageClipFadeChanged = 105,
};

// The montage's side of the ribbon; the neutral answer has no montage.
class IRibbonMontageHook
{
public:
  virtual ~IRibbonMontageHook() = default;
  // The montage a document is, or null.
  virtual IRibbonMontage* MontageOfDocument(QObject* document) const;
  // The montage of the active montage view, or null.
  virtual IRibbonMontage* ActiveMontage() const { return nullptr; }
  // Its focused clip, as the montage last found it; null when none.
  IRibbonClip* ActiveMontageFocusedClip() const;
  // The montages' scroll mode during playback (0 steady, 1 follow, 3 scroll).
  virtual int ScrollOnPlay() const { return 1; }
  // The user clip colours 1 to 20 of the current montage display style.
  virtual QList<QColor> ClipColors() const;
  // Colours the focused clip of the active montage view (0: no colour of its own).
  virtual void ApplyClipColor(int color) {}
  // Runs a clip envelope command on the montage's focused clip; false when
  // it failed. The save-preset commands fill the capture slot.
  virtual bool RunClipEnvelopeCommand(const QByteArray& key, IRibbonMontage& montage) { return false; }
  // Adds the audio files to the montage of the active montage view at its cursor.
  virtual void AddAudioFilesAtCursor(const QList<QObject*>& audioFiles) {}
  // Refreshes the Fade tab's shape controls for the clip.
  virtual void UpdateFadeShapeControls(IRibbonClip* clip) {}
};
// Main thread.
extern THook<IRibbonMontageHook> g_ribbonMontageHook;
