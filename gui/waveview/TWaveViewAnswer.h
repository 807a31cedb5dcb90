#pragma once

#include "framework/appkit/DocumentViewFactory.h"
#include "model/document/WaveDocumentHooks.h"

class QWidget;
class TView;
class TWave;

// The audio-file document's view services, answered by the view: the views
// of audio-file documents, the view snapshots kept with undo steps, the
// display type, the main control and scene of a view, its time format and
// scrolling.
class TWaveViewAnswer : public IWaveViewHook, public IDocumentViewFactory
{
public:
  std::unique_ptr<IWaveViewSnapshot> TakeSnapshot(const TWave& document) override;
  std::vector<std::unique_ptr<IWaveViewSnapshot>> TakeViewSnapshots(const TWave& document) override;
  std::unique_ptr<IWaveViewSnapshot> NewSnapshot() override;
  void ApplySnapshot(TWave& document, const IWaveViewSnapshot& snapshot) override;
  int GetDisplayType(const TWave& document) const override;
  IWaveDocumentView* GetVisibleCurrentView(TWave& document) override;
  bool ClipboardHasAudio() const override;
  // The main wave control of an audio-file view and its scene, whose
  // signals refresh the editor's commands and the relay.
  QObject* GetMainWaveControl(TView& view) const override;
  QObject* GetMainWaveScene(TView& view) const override;
  bool GetViewTimeFormat(TView& view, TTimeFormat& format) const override;
  void EnsurePositionVisible(TWave& document, frame_t position, bool force) override;
  void ScrollIntoView(TView& view, frame_t position, int side) override;
  // An audio-file view for an audio-file document; none for other kinds.
  TView* CreateView(TDocument& document, QWidget* parent) override;
};

// A new audio-file view of the document inside the parent.
TView* CreateWaveView(TWave& document, QWidget* parent);
