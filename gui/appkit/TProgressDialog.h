#pragma once

#include "gui/appkit/TDialog.h"

#include <QString>

#include <array>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The window of a task that runs on another thread while the user waits:
// text lines that the task's owner sets, a bar (busy until a value is
// reported) and a Stop button. ExecuteOnTrigger runs it modally and polls
// until the task has ended. Closing the window or Escape counts as Stop;
// the window stays until the task has ended. Main thread only.
class TProgressDialog : public TDialog
{
  Q_OBJECT
public:
  static constexpr int kLabelCount = 2;
  static constexpr int kDefaultShowDelayMs = 500;

  // Called on every poll tick, before the poll, to refresh the texts.
  using TCallback = std::function<void(TProgressDialog&)>;

  TProgressDialog(QWidget* parent, const QString& title, TCallback callback = {});
  ~TProgressDialog() override;

  // The window appears once the task has lasted the delay, with the text
  // in its first line; a task that ends sooner shows nothing.
  void SetSimpleCase(int showDelayMs, const QString& text);
  // Line 0 or 1; long texts are shortened in the middle to fit.
  void SetText(int label, const QString& text);
  QString Text(int label) const;
  // The bar shows that work goes on until SetProgress reports a value.
  void SetUndefinedProgress();
  void SetProgress(int percent);
  void SetStopButton();
  bool IsStopPressed() const { return m_stopPressed; }
  QPushButton* StopButton() const { return m_stop; }

  // Runs until poll answers true: every interval the callback and then the
  // poll run. Until the window appears the user's input waits, while the
  // program keeps painting. Answers whether Stop was pressed.
  bool ExecuteOnTrigger(int intervalMs, const std::function<bool()>& poll);

signals:
  void SignalStopPressed();

public slots:
  void reject() override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void PressStop();
  void ShowTexts();

  TCallback m_callback;
  std::array<QLabel*, kLabelCount> m_labels{};
  std::array<QString, kLabelCount> m_texts;
  QProgressBar* m_bar;
  QPushButton* m_stop;
  int m_showDelayMs = kDefaultShowDelayMs;
  bool m_stopPressed = false;
};
