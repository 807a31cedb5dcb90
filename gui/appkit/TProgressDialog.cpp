/*
 * Keeps a window with texts, a bar and a Stop button up to date while a task runs, by calling a
 * poll function from a local event loop. ExecuteOnTrigger drives it: a timer tick runs the
 * callback, then the poll, and shows the window once the delay has passed. Pressing Stop only sets
 * a flag and emits a signal; the loop ends when the poll answers true, so the task itself must
 * react.
 */
#include "gui/appkit/TProgressDialog.h"

#include "framework/appkit/TTranslator.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TProgressDialog::TProgressDialog(QWidget* parent, const QString& title, TCallback callback)
    : TDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_callback(std::move(callback))
{
  setWindowTitle(TTranslator::ReplaceTokenVariables(title));
  auto* layout = new QVBoxLayout(this);
  for (QLabel*& label : m_labels) {
    label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->hide();
    layout->addWidget(label);
  }
  m_bar = new QProgressBar(this);
  m_bar->setRange(0, 100);
  m_bar->setTextVisible(false);
  layout->addWidget(m_bar);
  auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
  m_stop = buttons->addButton(QCoreApplication::translate("TProgressDialog", "Stop"),
                              QDialogButtonBox::RejectRole);
  m_stop->hide();
  connect(m_stop, &QPushButton::clicked, this, &TProgressDialog::PressStop);
  layout->addWidget(buttons);
}

TProgressDialog::~TProgressDialog() = default;

void TProgressDialog::SetSimpleCase(int showDelayMs, const QString& text)
{
  // A negative delay becomes 0, which shows the window on the first tick unless the task has
  // already ended.
  m_showDelayMs = qMax(0, showDelayMs);
  SetText(0, text);
}

void TProgressDialog::SetText(int label, const QString& text)
{
  if (label < 0 || label >= kLabelCount)
    return;
  m_texts[size_t(label)] = TTranslator::ReplaceTokenVariables(text);
  ShowTexts();
}

QString TProgressDialog::Text(int label) const
{
  return label >= 0 && label < kLabelCount ? m_texts[size_t(label)] : QString();
}

void TProgressDialog::ShowTexts()
{
  for (size_t i = 0; i < m_labels.size(); ++i) {
    QLabel* label = m_labels[i];
    label->setVisible(!m_texts[i].isEmpty());
    // The minimum keeps a label that has no real width yet from shortening its text to almost
    // nothing; resizeEvent shortens it again for the final width.
    const int width = qMax(100, label->width());
    label->setText(label->fontMetrics().elidedText(m_texts[i], Qt::ElideMiddle, width));
    label->setToolTip(m_texts[i]);
  }
}

void TProgressDialog::resizeEvent(QResizeEvent* event)
{
  TDialog::resizeEvent(event);
  ShowTexts();
}

void TProgressDialog::SetUndefinedProgress()
{
  // An empty range makes QProgressBar show a busy bar; SetProgress has to set 0 to 100 again
  // before its value means anything.
  m_bar->setRange(0, 0);
}

void TProgressDialog::SetProgress(int percent)
{
  m_bar->setRange(0, 100);
  m_bar->setValue(qBound(0, percent, 100));
}

void TProgressDialog::SetStopButton()
{
  m_stop->show();
}

void TProgressDialog::PressStop()
{
  // The flag is not cleared again, so the signal comes at most once for a dialog, however often
  // Stop, Escape or close is used.
  if (m_stopPressed)
    return;
  m_stopPressed = true;
  m_stop->setEnabled(false);
  emit SignalStopPressed();
}

void TProgressDialog::reject()
{
  // The window goes when the task has ended, not before.
  PressStop();
}

bool TProgressDialog::ExecuteOnTrigger(int intervalMs, const std::function<bool()>& poll)
{
  QEventLoop loop;
  QTimer ticks;
  ticks.setInterval(qMax(1, intervalMs));
  QElapsedTimer started;
  started.start();
  bool finished = false;
  const auto tick = [&] {
    if (m_callback)
      m_callback(*this);
    if (poll()) {
      finished = true;
      loop.quit();
    } else if (!isVisible() && started.elapsed() >= m_showDelayMs) {
      // Modality must be set before show, as Qt does not apply a change to a window already
      // visible.
      setWindowModality(Qt::ApplicationModal);
      show();
      // The flags of a running exec are fixed, so the loop is left and entered again to let input
      // in.
      loop.quit(); // on again, now with the user's input
    }
  };
  connect(&ticks, &QTimer::timeout, &loop, tick);
  // The first tick runs at once, so a task that has already ended never enters the loop.
  tick();
  ticks.start();
  // The dialog's own loop while its task runs: it is modal while visible,
  // so input reaches only its Stop button (before it shows, no input is
  // taken at all); the task's end is a tick of this loop, never a command
  // of the caller's.
  while (!finished)
    loop.exec(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  ticks.stop();
  hide();
  setWindowModality(Qt::NonModal);
  return m_stopPressed;
}
