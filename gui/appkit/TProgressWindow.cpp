/*
 * Wraps a QProgressDialog as the progress display that an operation reports to, scaling its
 * fraction to whole steps.
 */
#include "gui/appkit/TProgressWindow.h"

#include "gui/appkit/TApplication.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

class TProgressWindow : public IProgressDisplay
{
public:
  explicit TProgressWindow(const TProgressStart& start)
  {
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setLabelText(start.text);
    m_dialog.setRange(0, kSteps);
    // QProgressDialog would otherwise wait out its own delay on top of the operation's.
    m_dialog.setMinimumDuration(0);
    if (!start.canCancel)
      m_dialog.setCancelButton(nullptr);
    m_dialog.show();
  }
  void SetText(const QString& text) override { m_dialog.setLabelText(text); }
  // QProgressDialog counts in int; long operations are scaled down.
  void SetDone(double done) override { m_dialog.setValue(int(done * kSteps)); }
  bool WasCancelled() const override { return m_dialog.wasCanceled(); }

private:
  // A fraction of 0.25 becomes step 2500. For a modal dialog setValue also processes events, which
  // is how a click on Cancel gets noticed.
  static constexpr int kSteps = 10000;
  QProgressDialog m_dialog;
};

} // namespace

std::unique_ptr<IProgressDisplay> ShowProgressWindow(const TProgressStart& start)
{
  // QProgressDialog is a widget and needs a QApplication, so the caller must cope with null.
  if (!TApplication::HasGui() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return nullptr;
  return std::make_unique<TProgressWindow>(start);
}
