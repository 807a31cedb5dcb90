#pragma once

#include "framework/shell/TSonmiraApplication.h"
#include "gui/appkit/TMouseAction.h"
#include "gui/appkit/TMouseObserver.h"
#include "gui/waveview/LevelRulerLabels.h"
#include "gui/waveview/TWaveControl.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

// The narrow ruler at the left of a wave control: the amplitude scale of
// each lane in one of five units. A double click optimises or resets the
// vertical zoom, a sideways drag zooms, a right click opens its menu, and
// files dropped on it go to the start of the file while the view shows the
// start. Its look comes from the control's colour scheme. Main thread.
class TLevelRuler : public QWidget
{
  Q_OBJECT
public:
  explicit TLevelRuler(QWidget* parent = nullptr);
  ~TLevelRuler() override;

  // The unit without repainting (at attach), and the unit commands' form.
  void InitUnit(int unit);
  void SetUnit(int unit);
  int GetUnit() const { return m_unit; }
  TWaveControl* GetControl() const { return m_control; }
  // The labels of a lane, as painting lays them out, and a label's text as
  // drawn (the unit's prefix before zero and minus infinity).
  std::vector<TLevelLabel> LaneLabels(int lane) const;
  QString ShownText(const TLevelLabel& label) const;
  // Texts as wide as the unit's widest labels; the ruler is at least as
  // wide as they are plus kLabelMargins.
  static QStringList WidestLabels(int unit);
  static constexpr int kLabelMargins = 8; // left of the text, and the ticks right of it

public slots:
  void _UpdatedWaveStyle(TSonmiraApplication::EChange change);

protected:
  void paintEvent(QPaintEvent* event) override;
  void customEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void ApplyStyle();
  int TextHeight() const;

  TWaveControl* m_control;
  std::vector<TLevelLabel> m_labels;
  int m_unit = 0;
  TMouseObserver m_mouseObserver;
};

// The ruler's mouse action: a double click optimises a reset vertical zoom
// (or resets a zoomed one); dragging sideways moves the vertical zoom wheel
// by half the pixels moved. One navigation step for the whole gesture.
class TVertZoomingAction : public TMouseAction
{
public:
  TVertZoomingAction(TWaveControl* control, QPoint press);
  void OnStart() override;
  void OnMove() override;
  int OnEnd() override { return ClickCount() != 0 ? 1 : 0; }

private:
  TWaveControlUpdateGuard m_guard;
  TWaveControl* m_control;
  int m_startValue;
};
