/*
 * Asks how to erase a disc, then runs the erasing task on its own thread while a progress window
 * polls it. The remembered choices in EraseChoices link the dialog to later dialogs: it reads them
 * when it opens and writes them in SaveData. Progress and cancelling pass through a relay that is
 * registered as the global receiver for the duration of the task. EraseDisc must therefore
 * register it before the task starts and remove it only after the thread has ended.
 */
#include "gui/cd/device/TEraseCdDialog.h"

#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdProgressRelay.h"
#include "engine/cd/device/TEraseCdTask.h"
#include "engine/cd/device/TOpenCdr.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TProgressDialog.h"
#include "gui/cd/device/FormObjectNames.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("EraseCdDialog", text);
}

// How often the progress window asks whether the task has ended, in milliseconds.
constexpr int kPollMs = 100;
constexpr unsigned kTaskStackBytes = 1048576;

} // namespace

TEraseCdDialog::TEraseCdDialog(QWidget* parent) : TDialog(parent)
{
  setObjectName(QStringLiteral("EraseCdDialog"));
  resize(365, 155);
  setProperty("WhatsThisButton", QStringLiteral("bottomLeft"));
  setWindowTitle(Tr("Erase Optical Media"));
  auto* layout = Named(new QGridLayout(this), "gridLayout_2");
  auto* method = Named(new QGroupBox(Tr("Method"), this), "m_method");
  auto* form = Named(new QFormLayout(method), "formLayout");
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_quickErase = Named(new QRadioButton(Tr("Quick Erase"), method), "m_quickErase");
  m_quickErase->setWhatsThis(Tr("This option only erases the disc's table of contents."));
  m_fullErase = Named(new QRadioButton(Tr("Full Erase"), method), "m_fullErase");
  m_fullErase->setWhatsThis(Tr("This option erases all parts of the disc. This is slow."));
  m_forceErase =
      Named(new QCheckBox(Tr("Force Erasing Even If a Disk Appears to Be Blank"), method), "m_forceErase");
  m_forceErase->setWhatsThis(Tr(
      "This option forces to erase a disc that is already declared as blank. This option can be used to make "
      "sure the entire surface of a disc that was partially or minimally erased, becomes fully erased."));
  m_forceErase->setEnabled(false);
  // Connected before the remembered method is applied below, so that checking Full Erase there
  // also enables this box. It starts disabled because Quick Erase may be checked without a toggle
  // of Full Erase.
  connect(m_fullErase, &QRadioButton::toggled, m_forceErase, &QCheckBox::setEnabled);
  form->addRow(m_quickErase);
  form->addRow(m_fullErase);
  form->addRow(m_forceErase);
  auto* buttons = Named(
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this),
      "m_buttonBox");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(method, 0, 0);
  layout->addWidget(buttons, 1, 0);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // Held until the destructor, hence also through the erasing: EraseDisc keeps its dialog object
  // alive until it returns.
  AcquireCdKitUser();
  const TEraseChoices& remembered = EraseChoices();
  (remembered.method == 1 ? m_fullErase : m_quickErase)->setChecked(true);
  // Set even while the box is disabled, so the choice is still there when the user switches to
  // Full Erase.
  m_forceErase->setChecked(remembered.force);
}

TEraseCdDialog::~TEraseCdDialog()
{
  ReleaseCdKitUser();
}

// Force is stored as checked, whatever the method, so a quick erase can carry force = true as
// well.
void TEraseCdDialog::SaveData()
{
  EraseChoices().method = m_fullErase->isChecked() ? 1 : 0;
  EraseChoices().force = m_forceErase->isChecked();
}

// Blocks the caller until the erasing is over, while the progress window keeps handling events.
// The result is empty on success, cancelled when the user gave up, or an error with text.
TStatus EraseDisc(QWidget* parent, const TCdrEntry& entry)
{
  TEraseCdDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted)
    return TError::Cancelled();

  // One progress bar, read below as index 0. The relay is declared before the window and the task,
  // so it outlives both: the window's callbacks hold a reference to it.
  TCdProgressRelay relay(1);
  TProgressDialog progress(parent, QCoreApplication::translate("Cd", "Erasing optical disc"),
                           [&relay](TProgressDialog& shown) {
                             shown.SetProgress(relay.Bar(0));
                             const QString status = relay.StatusText(0);
                             if (!status.isEmpty())
                               shown.SetText(1, status);
                           });
  progress.SetSimpleCase(TProgressDialog::kDefaultShowDelayMs,
                         QCoreApplication::translate("Cd", "Erasing optical disc"));
  progress.SetStopButton();
  QObject::connect(&progress, &TProgressDialog::SignalStopPressed, &relay, [&relay] {
    // Stopping midway can leave the disc unusable: the user confirms it.
    if (YesNo(QCoreApplication::translate(
                  "Cd",
                  "Are you sure you want to cancel the operation?\nYour optical disc might become unusable."),
              {}, false))
      relay.Cancel();
  });

  TEraseCdTask task(entry);
  // Registered before the thread starts, so that the first progress report already finds its
  // receiver.
  SetCdProgressReceiver(&relay);
  task.SetupAndRun(QThread::NormalPriority, kTaskStackBytes);
  // Returns once a poll sees the task ended. The wait after it makes sure that the thread is
  // finished before its results are read.
  progress.ExecuteOnTrigger(kPollMs, [&task] { return task.HasEnded(); });
  task.WaitForEnd();
  const bool cancelled = relay.IsCancelled();
  // The relay is a local object, so the global pointer to it must be cleared before this function
  // returns.
  SetCdProgressReceiver(nullptr);
  // Success is tested before cancelling: when the user confirms the stop too late and the erase
  // still completes, the result is success.
  if (task.Succeeded())
    return {};
  if (cancelled)
    return TError::Cancelled();
  // The kit's report follows after a blank line; without a report the sentence stands alone.
  QString text = QCoreApplication::translate("Cd", "Nothing was erased.");
  if (!task.ErrorText().isEmpty())
    text += QStringLiteral("\n\n") + task.ErrorText();
  return TError{text};
}
