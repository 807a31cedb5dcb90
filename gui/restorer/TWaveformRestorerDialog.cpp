/*
 * Runs a waveform restoration on a frame range and provides the window that picks its method. The
 * window fills its box from the bundle's methods, each row carrying the method's index, and that
 * index is what reaches RunWaveformRestoration on Apply. The wave, its selection and its channels
 * are not kept: they are read from the active wave whenever the label is refreshed or Apply runs.
 * The last chosen index lives outside the window, so a later window can start from it.
 */
#include "gui/restorer/TWaveformRestorerDialog.h"

#include "engine/restorer/RestorationTexts.h"
#include "engine/restorer/TWaveformRestorer.h"
#include "engine/restorer/WaveformRestoration.h"
#include "framework/appkit/TMessageBox.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

// Callers read and write the value through the returned reference. It holds a method's index in
// the bundle, as stored in the box's item data. INT_MAX matches no row, so findData gives -1 and
// FillMethods turns to its fallback.
int& RememberedRestorationMethod()
{
  static int method = INT_MAX;
  return method;
}

bool RunWaveformRestoration(TWaveformRestorer* restorer, TWave& wave, quint64 channels, frame_t first,
                            frame_t last, int methodIndex, int displayType)
{
  // Callers may hand over the result of GetWaveformRestorer() unchecked, so a null bundle ends
  // here without a message.
  if (!restorer)
    return false;
  if (!OkElseShown(wave.CanStartProcessing()))
    return false;
  TRestorationRequest request;
  request.channelMask = channels;
  request.first = first;
  request.last = last;
  request.methodIndex = methodIndex;
  request.midSide = displayType;
  const TResult<ERestorationOutcome> result = RestoreWaveform(restorer, wave, request);
  if (!result) {
    // A silent error still counts as a failure for the caller, but shows no message.
    if (!result.Error().IsSilent())
      ExclamMessage(result.Error().text);
    return false;
  }
  // A run without an error may still have changed nothing. It returns false like a failure, so
  // true means that something was corrected.
  if (result.Value() == ERestorationOutcome::kNothingCorrected) {
    AutoCloseMessage_Info(NothingCorrectedText(), 2000);
    return false;
  }
  return true;
}

TWaveformRestorerDialog::TWaveformRestorerDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("WaveformRestorer"),
                      QCoreApplication::translate("WaveformRestorer", "Waveform Restorer"))
{
  // May be null: FillMethods then leaves the box empty and CanApply refuses.
  m_restorer = GetWaveformRestorer();
  auto* layout = new QVBoxLayout(this);
  m_groupBox = new QGroupBox(tr("Restoration Method"), this);
  m_groupBox->setObjectName(QStringLiteral("m_groupBox"));
  m_groupBox->setWhatsThis(
      tr("Select the restoration method in the pop-up menu. A description is displayed below the pop-up."));
  auto* groupLayout = new QVBoxLayout(m_groupBox);
  m_method = new QComboBox(m_groupBox);
  m_method->setObjectName(QStringLiteral("m_method"));
  m_labelMethod = new QLabel(m_groupBox);
  m_labelMethod->setObjectName(QStringLiteral("m_labelMethod"));
  m_labelMethod->setWordWrap(true);
  groupLayout->addWidget(m_method);
  groupLayout->addWidget(m_labelMethod);
  layout->addWidget(m_groupBox);
  m_labelSelection = new QLabel(this);
  m_labelSelection->setObjectName(QStringLiteral("m_labelSelection"));
  layout->addWidget(m_labelSelection);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Help, this);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  m_apply = buttons->button(QDialogButtonBox::Apply);
  SetApplyButton(m_apply);
  connect(m_apply, &QAbstractButton::clicked, this, &TWaveformRestorerDialog::ApplyIfAllowed);
  layout->addWidget(buttons);
  setSizeGripEnabled(true);
  InitModeless();
  connect(m_method, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TWaveformRestorerDialog::_NewSelectedMethod);
  // The box is filled before CheckCanApply, because CanApply needs a current row. OnTargetChanged
  // is called by hand so that the selection label is right for a file that is already active.
  FillMethods();
  CheckCanApply();
  OnTargetChanged();
}

// Only the pointer is kept, so the bundle has to outlive its use here. The rows are rebuilt
// because their indexes belong to the former bundle.
void TWaveformRestorerDialog::SetRestorer(TWaveformRestorer* restorer)
{
  m_restorer = restorer;
  FillMethods();
  CheckCanApply();
}

void TWaveformRestorerDialog::FillMethods()
{
  // clear(), the first addItem() and setCurrentIndex() can all emit currentIndexChanged. While the
  // counter is above zero _NewSelectedMethod ignores them; otherwise row 0 would overwrite the
  // remembered choice during filling.
  ++m_filling;
  m_method->clear();
  m_labelMethod->clear();
  if (m_restorer) {
    for (const TRestorationMethod& method : m_restorer->Methods()) {
      const QString name = RestorationMethodName(method.id, m_restorer);
      m_method->addItem(name.isEmpty() ? method.name : name, method.index);
    }
  }
  // Before any choice in this run the box shows the method the correction
  // commands fall back on, never an empty box with Apply and no method.
  // It is not remembered as the user's choice.
  int shown = m_method->findData(RememberedRestorationMethod());
  // If the bundle lacks the usual method, IndexOfId gives a negative number and qMax turns it into
  // 0, the first method. Without a bundle shown stays -1, which leaves the box without a current
  // row.
  if (shown < 0 && m_restorer)
    shown = m_method->findData(qMax(0, m_restorer->IndexOfId(kUsualRestorationMethodId)));
  m_method->setCurrentIndex(shown);
  --m_filling;
  // The slot was blocked during filling, so the description has to be set here.
  ShowDescription();
}

void TWaveformRestorerDialog::_NewSelectedMethod()
{
  if (!m_restorer || m_filling > 0 || m_method->currentIndex() < 0)
    return;
  RememberedRestorationMethod() = m_method->currentData().toInt();
  ShowDescription();
}

void TWaveformRestorerDialog::ShowDescription()
{
  // With no current row the data is an invalid QVariant, whose toInt() is 0. The explicit -1 keeps
  // that from being taken for method 0.
  const int index = m_method->currentIndex() < 0 ? -1 : m_method->currentData().toInt();
  if (m_restorer && index >= 0 && index < int(m_restorer->Methods().size()))
    m_labelMethod->setText(RestorationMethodDescription(m_restorer->Methods()[index].id, m_restorer));
  m_labelMethod->adjustSize();
}

void TWaveformRestorerDialog::OnTargetChanged()
{
  TWave* wave = ActiveWave();
  if (!wave) {
    m_labelSelection->clear();
    return;
  }
  const TFrameRange selection = wave->GetSelection();
  // Both ends belong to the selection, so an empty one has its last frame before its first. First
  // 100 and last 149 give 50 samples; first 100 and last 99 give none.
  if (selection.last < selection.first) {
    m_labelSelection->setText(tr("No selection"));
    return;
  }
  const frame_t count = selection.last - selection.first + 1;
  m_labelSelection->setText(tr("%1 selected samples (%2)").arg(count).arg(LengthToText(count)));
}

bool TWaveformRestorerDialog::CanApply() const
{
  TWave* wave = ActiveWave();
  return wave && m_restorer && m_method->currentIndex() >= 0 && wave->HasSelection();
}

void TWaveformRestorerDialog::Apply()
{
  // Checked again at the moment of the run; this also guarantees that the active wave dereferenced
  // below is not null.
  if (!CanApply())
    return;
  TWave* wave = ActiveWave();
  // The result can be ignored, since RunWaveformRestoration has already shown its own messages.
  RunWaveformRestoration(m_restorer, *wave, wave->GetEditChannels(), wave->GetSelectionStart(),
                         wave->GetSelectionEnd(), m_method->currentData().toInt(), ActiveDisplayType());
}
