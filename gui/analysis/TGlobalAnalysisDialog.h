#pragma once
// The "Global Analysis" window: a modeless tool window over the active audio
// file. "Analyze" measures it (its selection, or the whole file), the pages
// show the results, a click on a result steps the file's cursor through its
// hot points, which can become temporary markers; "Focus" hides the pages
// and centres the view on each point. Several may be open, each with its
// own settings and results bound to the file it analysed.
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "gui/analysis/GlobalAnalysisForm.h"
#include "gui/offline/TWaveBaseDialog.h"

#include <QList>
#include <QPointer>

class TGlobalAnalysisDialog : public TWaveBaseDialog, public Ui::GlobalAnalysis
{
  Q_OBJECT
public:
  explicit TGlobalAnalysisDialog(QWidget* parent);
  ~TGlobalAnalysisDialog() override;

  TGlobalAnalysisConfig& Preset() { return config; }
  EHotPointKind CurrentKind() const { return currentKind; }
  // The open global analysis windows, the newest first.
  static const QList<TGlobalAnalysisDialog*>& OpenDialogs();

  void SelectHotPointKind(EHotPointKind kind);
  // The length of the current list; -1 for none.
  int HotPointCount() const;
  // The frame of the point and the channels it lies on; -1 beyond the list.
  frame_t HotPointPosition(int index, quint64& channelMask) const;
  // The value shown for the point: a level, the number of clipped samples,
  // or -1 (a glitch has no value to show, nor does an index outside the list).
  double HotPointValue(int index) const;
  // Puts the preset's results into the pages.
  void ShowResults();

protected:
  void LoadData() override;
  void SaveData() override;
  bool CanApply() const override { return ActiveWaveHasProcessRange(); }
  void Apply() override;
  void OnDestroyedWave(const QUuid& id) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
  void _Focus();
  void _JumpToHotPoint(int iPoint);
  void _CreateMarkers();

private:
  // The analysed document, when it is still open in a view.
  TWave* AnalysedWave() const;
  void RefreshNavigator();
  void UpdateValueLabel();
  QToolButton* KindButton(EHotPointKind kind) const;

  TGlobalAnalysisConfig config;
  // The audio file the results are of; null once it has closed.
  QPointer<TWave> analysed;
  EHotPointKind currentKind = EHotPointKind::kNone;
};

// A new global analysis window on the parent, shown and raised.
TGlobalAnalysisDialog* NewGlobalAnalysisDialog(QWidget* parent);
