/*
 * Lets the user enter a horizontal zoom in one of three measures and turns the entry into a single
 * factor, frames per screen point. The constructor builds the form, fills both editors from the
 * current factor and opens in the mode used last; a change of mode then swaps the visible editor
 * and resets its limits. Every close ends in done(), which computes the factor and turns an OK
 * without effect into a rejection. ExecZoomDialog() wraps this for callers and changes their
 * factor only on success.
 */
#include "gui/waveview/TZoomDialog.h"

#include "foundation/core/Rounding.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The mode the dialog opened in last time, for this run of the program.
int g_lastZoomMode = TZoomDialog::kModeTimeSpan;

} // namespace

// The form must exist before anything else here, since the later steps use its widgets. The sample
// rate is held at 1 or more because the time span is divided by it.
TZoomDialog::TZoomDialog(QWidget* parent, int width, int sampleRate, double currentFactor,
                         double largestFactor)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_current(currentFactor), m_largest(largestFactor), m_sampleRate(std::max(1, sampleRate)),
      m_width(width)
{
  BuildForm();
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // Both editors still count as visible here, so the fixed size has room for either and the dialog
  // does not jump when the mode changes.
  setFixedSize(sizeHint().expandedTo(size()));
  SetForcedOpenPosition(1);

  // A factor below 1 is shown as its reciprocal: 0.25 frames per point appears as 4.
  m_zoomFactor->SetInitValueInt64(RoundToClosestInteger64(m_current >= 1 ? m_current : 1 / m_current));
  // The time span the current zoom shows; below one frame per point the
  // deepest time span is the largest factor's.
  const double seconds = double(m_width) / m_sampleRate;
  // With 1000 points at 50000 Hz, a factor of 1 shows 0.02 s, so a largest factor of 500 limits
  // the field to 10000 ms.
  m_time->SetMaxMilliseconds(m_largest >= 1 ? m_largest * seconds * 1000 : 0);
  const double h = m_current >= 1 ? m_current : m_largest;
  m_time->SetMs(h < 1 ? 0 : qint64(std::llround(h * seconds * 1000)));
  // Read back from the field rather than taken from the computation, so that done() compares like
  // with like and recognises an untouched entry.
  m_initialSpanMs = double(m_time->GetMs());

  // A change of mode toggles two buttons, the old one off and the new one on; only the one
  // switched on refreshes the form.
  for (QAbstractButton* button : m_modes->buttons())
    connect(button, &QAbstractButton::toggled, this, [this](bool checked) {
      if (checked)
        _NewMode();
    });
  // Clicking a radio button that is already checked emits clicked but not toggled. This connection
  // makes such a click put the mode's starting value back into the factor field.
  connect(m_zoomSamplesPerPixel, &QAbstractButton::clicked, this, &TZoomDialog::_NewMode);
  connect(m_zoomPixelsPerSample, &QAbstractButton::clicked, this, &TZoomDialog::_NewMode);
  SelectMode(g_lastZoomMode);
  // Sets up the editors even when selecting the mode has toggled no button.
  _NewMode();
}

TZoomDialog::~TZoomDialog() = default;

void TZoomDialog::BuildForm()
{
  setObjectName(QStringLiteral("Zoom"));
  resize(310, 190);
  setProperty("WhatsThisButton", QStringLiteral("topRight"));
  setWindowTitle(tr("Zoom Factor"));
  auto* outer = new QGridLayout(this);
  outer->setObjectName(QStringLiteral("gridLayout_2"));
  auto* left = new QVBoxLayout;
  left->setObjectName(QStringLiteral("verticalLayout_2"));
  auto* mode = new QGroupBox(tr("Mode"), this);
  mode->setObjectName(QStringLiteral("m_mode"));
  mode->setFlat(true);
  left->addWidget(mode);
  left->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  outer->addLayout(left, 0, 0);
  auto* right = new QVBoxLayout;
  right->setObjectName(QStringLiteral("verticalLayout"));
  right->addItem(new QSpacerItem(20, 68, QSizePolicy::Minimum, QSizePolicy::Fixed));
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                     Qt::Vertical, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  right->addWidget(m_buttonBox);
  outer->addLayout(right, 0, 1);
  // QDialog's accept() and reject() both go through the virtual done(), so the result is worked
  // out there whichever way the dialog closes.
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* grid = new QGridLayout(mode);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setVerticalSpacing(9);
  auto radio = [&](const char* name, const QString& text, const QString& help, int row) {
    auto* button = new QRadioButton(text, mode);
    button->setObjectName(QLatin1String(name));
    button->setWhatsThis(help);
    grid->addWidget(button, row, 0);
    return button;
  };
  m_zoomTimeRange = radio("m_zoomTimeRange", tr("Set Time Range"),
                          tr("Allows you to specify the time range to display."), 0);
  m_zoomSamplesPerPixel =
      radio("m_zoomSamplesPerPixel", tr("Samples per Screen Point"),
            tr("Allows you to specify how many audio samples are summarized at each screen point."), 1);
  m_zoomPixelsPerSample = radio("m_zoomPixelsPerSample", tr("Screen Points per Sample"),
                                tr("Allows you to specify how many screen points are used to represent a "
                                   "single audio sample (deep zoom mode)."),
                                2);
  m_zoomFactor = new TDecimalNumberEditControl(mode);
  m_zoomFactor->setObjectName(QStringLiteral("m_zoomFactor"));
  m_zoomFactor->setMinimumWidth(100);
  m_zoomFactor->setProperty("min", 1);
  m_zoomFactor->setWhatsThis(tr("The meaning of this value depends on the mode selected above."));
  grid->addWidget(m_zoomFactor, 3, 0);
  m_time = new TTimeEditControl(mode);
  m_time->setObjectName(QStringLiteral("m_time"));
  m_time->SetFormat(TTimeEditControl::k_clock_sec_ms);
  m_time->SetTimeContext(TTimeEditControl::k_audioRange);
  grid->addWidget(m_time, 4, 0);

  // The button ids are the EMode values, which lets Mode() return the checked id directly. The
  // group is exclusive by default.
  m_modes = new QButtonGroup(this);
  m_modes->addButton(m_zoomTimeRange, kModeTimeSpan);
  m_modes->addButton(m_zoomSamplesPerPixel, kModeFramesPerPoint);
  m_modes->addButton(m_zoomPixelsPerSample, kModePointsPerFrame);
}

// checkedId() is -1 while no button is checked; that counts as 0, the time span mode.
int TZoomDialog::Mode() const
{
  return std::max(0, m_modes->checkedId());
}

// An id without a button leaves the selection as it is.
void TZoomDialog::SelectMode(int mode)
{
  if (QAbstractButton* button = m_modes->button(mode))
    button->setChecked(true);
}

void TZoomDialog::_NewMode()
{
  switch (Mode()) {
  case kModeFramesPerPoint:
    m_zoomFactor->setProperty("max", RoundToClosestInteger(m_largest));
    m_zoomFactor->SetInitValue(m_current);
    SetStartFocus(m_zoomFactor);
    break;
  case kModePointsPerFrame:
    // At most 32 points per frame, so the smallest factor this mode yields is 1/32.
    m_zoomFactor->setProperty("max", 32);
    m_zoomFactor->SetInitValue(1);
    SetStartFocus(m_zoomFactor);
    break;
  // The time field is not refilled, so a typed span survives a visit to another mode.
  default:
    SetStartFocus(m_time);
    break;
  }
  ShowModeControls();
}

void TZoomDialog::ShowModeControls()
{
  const bool span = Mode() == kModeTimeSpan;
  m_time->setVisible(span);
  m_zoomFactor->setVisible(!span);
}

// Computes the result for all three modes. Four points per frame give 0.25; 2000 ms at 50000 Hz
// over 1000 points give 2 * 50000 / 1000 = 100 frames per point.
void TZoomDialog::done(int result)
{
  if (result != QDialog::Accepted) {
    m_result = 0;
    TDialog::done(result);
    return;
  }
  const int mode = Mode();
  // Stored on OK even if the factor turns out unchanged below; Cancel leaves the remembered mode
  // alone.
  g_lastZoomMode = mode;
  double factor = 0;
  if (mode == kModePointsPerFrame) {
    const int n = m_zoomFactor->GetSafeValueInt();
    factor = n == 0 ? 0 : 1.0 / n;
  } else if (mode == kModeFramesPerPoint) {
    factor = m_zoomFactor->GetSafeValueInt();
  } else {
    const double ms = double(m_time->GetMs());
    // The span is compared in milliseconds because rounding spoils a comparison of factors: factor
    // 1 over 1000 points at 44100 Hz is 22.68 ms, shown as 23, which would convert back to about
    // 1.014.
    if (ms == m_initialSpanMs) {
      m_result = 0;
      TDialog::done(QDialog::Rejected);
      return;
    }
    factor = ms > 0 && m_width > 0 ? ms / 1000 * m_sampleRate / m_width : 0;
  }
  // A factor of 0 stands for an entry that gives no usable zoom and closes like Cancel.
  if ((mode != kModeTimeSpan && factor == m_current) || factor == 0) {
    m_result = 0;
    TDialog::done(QDialog::Rejected);
    return;
  }
  m_result = factor;
  TDialog::done(QDialog::Accepted);
}

// The factor goes in as the current zoom and is overwritten only when the answer is true.
bool ExecZoomDialog(QWidget* parent, double& factor, int width, int sampleRate, double largestFactor)
{
  TZoomDialog dialog(parent, width, sampleRate, factor, largestFactor);
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.ResultFactor() == 0)
    return false;
  factor = dialog.ResultFactor();
  return true;
}
