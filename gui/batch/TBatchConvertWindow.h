#pragma once
// The batch conversion window: a modeless tool window around the panel,
// made once and shown again by each call of ShowBatchConversionWindow. It
// cannot close while a run is active.
#include <QMainWindow>

class TBatchConversionUi;

class TBatchConvertWindow : public QMainWindow
{
  Q_OBJECT
public:
  explicit TBatchConvertWindow(QWidget* parent = nullptr);
  TBatchConversionUi* Panel() const { return m_panel; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  TBatchConversionUi* m_panel;
};

// Creates the window when there is none (a closed window is made anew),
// shows it and raises it with activation.
TBatchConvertWindow* ShowBatchConversionWindow();
