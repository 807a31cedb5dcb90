/*
 * Asks for a sample rate in a modal dialog and resamples a whole document to it. ConvertSampleRate
 * first turns away documents that are missing, empty or busy, then lets AskSampleRate run the
 * dialog. The pick travels from the combo box through a callback into m_rate, and comes back
 * through the reference argument only when it was accepted and lies within the limits.
 */
#include "gui/offline/TSampleRateDialog.h"

#include "engine/offline/SampleRateConversion.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/widgets/SampleRateMenu.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// The rate chosen last, for the process (0 until the first conversion).
int g_lastConversionRate = 0;

} // namespace

TSampleRateDialog::TSampleRateDialog(QWidget* parent, int rate, const QString& label)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_rate(rate)
{
  setObjectName(QStringLiteral("SampleRate"));
  setWindowTitle(QCoreApplication::translate("SampleRate", "Sample Rate"));
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  m_label = new QLabel(label, this);
  m_label->setObjectName(QStringLiteral("m_label"));
  grid->addWidget(m_label, 0, 1);
  m_sampleRate = new QComboBox(this);
  m_sampleRate->setObjectName(QStringLiteral("m_sampleRate"));
  m_sampleRate->setMaxVisibleItems(30);
  grid->addWidget(m_sampleRate, 1, 1);
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  buttons->setCenterButtons(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 3, 0, 1, 3);
  // Rate() reads m_rate and not the combo box, so this callback is what carries a pick out of the
  // dialog. Until it runs, m_rate holds the proposed rate.
  SetupSampleRateCombo(m_sampleRate, rate, [this](int picked) { m_rate = picked; });
  SelectSampleRateInCombo(m_sampleRate, rate, true);
}

bool TSampleRateDialog::AskSampleRate(QWidget* parent, int& rate, const QString& label)
{
  TSampleRateDialog dialog(parent, rate, label);
  // An accepted rate outside the limits ends like Cancel: the result is false and the caller's
  // rate is untouched.
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.Rate() < kLowestConversionRate ||
      dialog.Rate() > kHighestConversionRate)
    return false;
  rate = dialog.Rate();
  return true;
}

void ConvertSampleRate(QWidget* parent, TWave* document)
{
  if (!document || document->GetLength() == 0)
    return;
  // A file that another operation processes is refused before the question.
  if (!ShowIfFailed(document->CanStartProcessing()))
    return;
  // Filled before the question, so the value stays even when the user cancels: after a cancelled
  // question on a 44100 Hz file, a 48000 Hz file is offered 44100.
  if (g_lastConversionRate == 0)
    g_lastConversionRate = document->GetSampleRate();
  int rate = g_lastConversionRate;
  if (!TSampleRateDialog::AskSampleRate(parent, rate,
                                        QCoreApplication::translate("SampleRate", "Audio File Sample Rate")))
    return;
  // Stored before the conversion runs, so a conversion that fails still leaves the rate as the
  // next proposal.
  g_lastConversionRate = rate;
  ShowIfFailed(ConvertWaveSampleRate(*document, rate, WaveEditorPreferences().sampleRateQuality));
}
