/*
 * Shows and edits the gain, pan, pan law and gain position of the chain that m_model reports as
 * shown. A control's slot converts the widget's value and submits it to the montage; apart from
 * the pre/post button, it then runs UpdateFromChain, which reads the place again and rewrites the
 * controls from it. During that rewrite the value controls' signals are blocked, so it cannot
 * start another edit, and m_editSource names the control being used, which is left alone. m_range
 * scales the slider, the spin box, the menu and the published fader range together, so it changes
 * only through SetGainRange.
 */
#include "gui/montage/TLevelPanWidget.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/montage/PanLawNames.h"
#include "gui/montage/TDspUnitModel.h"
#include "model/audio/LevelMath.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/MontageRemote.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TrackOperations.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDial>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Must stay in ascending order: RangeForGain takes the first entry that fits, and the index is
// what m_range and the menu actions hold.
constexpr int kRangeMaxima[TLevelPanWidget::kRangeCount] = {3, 6, 12, 18, 24, 32, 40, 48, 56, 64};
constexpr double kFloorDb = -144.0;

// The gain's size in dB, as the range menu compares it (to 0.01 dB).
double RoundedAbsDb(double gain)
{
  // The rounding keeps a gain set at the very end of a range inside it: 12 dB turned into a float
  // gain and back may come out as 12.0000003, which would otherwise call for the 18 dB range. The
  // sign is dropped because the ranges are symmetric.
  return std::round(std::fabs(GainToDb(gain, kFloorDb)) * 100.0) / 100.0;
}

QToolButton* SelectorButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                            const char* icon)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setText(text);
  button->setToolTip(tip);
  button->setIcon(Icon(QLatin1String(icon)));
  return button;
}

// A theme without the icon still shows the button, by its short text.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& tip, const char* icon,
                        const QString& shortText = QString())
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setToolTip(tip);
  const QIcon image = icon ? Icon(QLatin1String(icon)) : QIcon();
  if (!image.isNull())
    button->setIcon(image);
  else if (!shortText.isEmpty())
    button->setText(shortText);
  return button;
}

// Restores the edit source on every way out.
template <typename T> class TEditSourceScope
{
public:
  // The old value is copied in the initializer list, before the body overwrites it, so nested
  // scopes unwind to the value each one found.
  TEditSourceScope(T& source, T now) : m_source(source), m_old(source) { source = now; }
  ~TEditSourceScope() { m_source = m_old; }
  TEditSourceScope(const TEditSourceScope&) = delete;
  TEditSourceScope& operator=(const TEditSourceScope&) = delete;

private:
  // A reference, so the variable must outlive the scope.
  T& m_source;
  T m_old;
};

} // namespace

int TLevelPanWidget::RangeMaximum(int range)
{
  // An index outside the table is clamped to its nearest end, so -1 gives 3 and 10 gives 64.
  return kRangeMaxima[qBound(0, range, kRangeCount - 1)];
}

int TLevelPanWidget::RangeForGain(double gain)
{
  // A gain of 2 is about 6.02 dB, just over the 6 dB range, so it yields index 2 (12 dB); a gain
  // of 0.5 is about -6.02 dB and yields the same.
  const double dB = RoundedAbsDb(gain);
  for (int range = 0; range < kRangeCount - 1; ++range)
    if (dB <= kRangeMaxima[range])
      return range;
  // The last range is not tested by the loop: it takes whatever exceeds 56 dB, even a size beyond
  // its own 64.
  return kRangeCount - 1;
}

// Builds the controls with neutral values first and connects them last, so that filling the combo
// box and setting the sliders reaches no slot.
TLevelPanWidget::TLevelPanWidget(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("MontageLevelPan"));
  auto* top = new QGridLayout(this);
  top->setObjectName(QStringLiteral("gridLayout_2"));
  top->setHorizontalSpacing(2);
  top->setVerticalSpacing(3);
  top->setContentsMargins(0, 3, 0, 3);

  m_gainSection = new QWidget(this);
  m_gainSection->setObjectName(QStringLiteral("m_gainSection"));
  m_gainSection->setMinimumHeight(40);
  auto* gainGrid = new QGridLayout(m_gainSection);
  gainGrid->setHorizontalSpacing(0);
  gainGrid->setVerticalSpacing(2);
  gainGrid->setContentsMargins(0, 3, 0, 2);
  auto* gainButtons = new QWidget(m_gainSection);
  auto* gainButtonsLayout = new QVBoxLayout(gainButtons);
  gainButtonsLayout->setSpacing(0);
  gainButtonsLayout->setContentsMargins(0, 0, 0, 0);
  m_gainRangeButton = ToolButton(gainButtons, "m_gainRangeButton", tr("Gain Range"), nullptr);
  m_gainRangeButton->setText(QStringLiteral("12"));
  m_gainRangeButton->setPopupMode(QToolButton::InstantPopup);
  m_gainRangeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // A dynamic property, read by whoever draws the button; Qt itself gives it no meaning.
  m_gainRangeButton->setProperty("_zid_ForceNoPopupMenuArrow", true);
  m_gainRangeButton->setWhatsThis(
      tr("To increase the slider precision, you can change the gain range. If the "
         "current gain is outside a certain gain range, you cannot select this range."));
  auto* rangeMenu = new QMenu(m_gainRangeButton);
  for (int range = 0; range < kRangeCount; ++range) {
    QAction* action = rangeMenu->addAction(QStringLiteral("%1 dB").arg(kRangeMaxima[range]));
    // The range index is captured by value, since the loop variable is gone by the time the action
    // fires.
    connect(action, &QAction::triggered, this, [this, range] { _RangeGain(range); });
  }
  m_gainRangeButton->setMenu(rangeMenu);
  m_prePostGain = ToolButton(gainButtons, "m_prePostGain", tr("Pre/Post Effects"), nullptr);
  m_prePostGain->setCheckable(true);
  QIcon prePost;
  prePost.addPixmap(Icon(QStringLiteral("gain_pre 16")).pixmap(16), QIcon::Normal, QIcon::On);
  prePost.addPixmap(Icon(QStringLiteral("gain_post 16")).pixmap(16), QIcon::Normal, QIcon::Off);
  // Without either pixmap the icon stays null, and the button falls back to text so that it never
  // appears blank.
  if (prePost.isNull())
    m_prePostGain->setText(tr("Post"));
  else
    m_prePostGain->setIcon(prePost);
  m_prePostGain->setWhatsThis(
      tr("Specify whether you want the gain to be adjusted before or after the output effects."));
  m_resetGain = ToolButton(gainButtons, "m_resetGain", tr("Reset Gain to 0 dB"), "reset 10", tr("0 dB"));
  gainButtonsLayout->addWidget(m_gainRangeButton);
  gainButtonsLayout->addWidget(m_prePostGain);
  gainButtonsLayout->addWidget(m_resetGain);
  gainGrid->addWidget(gainButtons, 0, 0);
  gainGrid->setColumnStretch(1, 0);
  m_gainSlider = new QSlider(Qt::Horizontal, m_gainSection);
  m_gainSlider->setObjectName(QStringLiteral("m_gainSlider"));
  m_gainSlider->setMinimumSize(40, 30);
  // Position 1000 is 0 dB and the ends are minus and plus the range's maximum. One step of 10 is
  // thus a hundredth of the maximum, 0.12 dB in the 12 dB range, and a page is 1.2 dB.
  m_gainSlider->setRange(0, 2000);
  m_gainSlider->setSingleStep(10);
  m_gainSlider->setPageStep(100);
  m_gainSlider->setValue(1000);
  m_gainSlider->setTickPosition(QSlider::TicksBothSides);
  m_gainSlider->setTickInterval(100);
  m_gainSlider->setWhatsThis(tr("Edit the gain."));
  gainGrid->addWidget(m_gainSlider, 0, 2);
  m_gain = new QDoubleSpinBox(m_gainSection);
  m_gain->setObjectName(QStringLiteral("m_gain"));
  m_gain->setDecimals(2);
  // Holds only until a place is shown; UpdateFromChain then narrows or widens it to the current
  // range.
  m_gain->setRange(-60, 60);
  m_gain->setSuffix(QStringLiteral(" dB"));
  // valueChanged waits until the typing is finished; otherwise entering 12 would submit one change
  // for 1 and another for 12.
  m_gain->setKeyboardTracking(false);
  gainGrid->addWidget(m_gain, 1, 0, 1, 4);
  top->addWidget(m_gainSection, 0, 0);

  auto* selectors = new QWidget(this);
  auto* selectorsLayout = new QVBoxLayout(selectors);
  selectorsLayout->setSpacing(1);
  selectorsLayout->setContentsMargins(0, 0, 0, 0);
  m_clipButton = SelectorButton(selectors, "m_clipButton", tr("Clip"), tr("Display Clip Effects"), "clip 32");
  m_trackButton =
      SelectorButton(selectors, "m_trackButton", tr("Track"), tr("Display Track Effects"), "track 32");
  m_masterButton = SelectorButton(selectors, "m_masterButton", tr("Output"),
                                  tr("Display Montage Output Effects"), "track_master 32");
  for (QToolButton* button : {m_clipButton, m_trackButton, m_masterButton})
    selectorsLayout->addWidget(button);
  // Spans both rows beside gain and pan, so the selectors stay put when the pan section is hidden
  // for the output.
  top->addWidget(selectors, 0, 1, 2, 1);

  m_panSection = new QWidget(this);
  m_panSection->setObjectName(QStringLiteral("m_panSection"));
  auto* panLayout = new QVBoxLayout(m_panSection);
  panLayout->setSpacing(2);
  panLayout->setContentsMargins(0, 0, 0, 0);
  auto* panRow = new QHBoxLayout;
  panRow->setSpacing(0);
  m_resetPan = ToolButton(m_panSection, "m_resetPan", tr("Reset Pan to Center"), "reset 10", tr("C"));
  panRow->addWidget(m_resetPan);
  m_panSlider = new QDial(m_panSection);
  m_panSlider->setObjectName(QStringLiteral("m_panSlider"));
  m_panSlider->setFixedHeight(40);
  // Same 0 to 2000 scale as the gain slider, with 1000 for the centre, but independent of the gain
  // range.
  m_panSlider->setRange(0, 2000);
  m_panSlider->setSingleStep(10);
  m_panSlider->setPageStep(100);
  m_panSlider->setValue(1000);
  panRow->addWidget(m_panSlider, 1);
  panLayout->addLayout(panRow);
  m_panMode = new QComboBox(m_panSection);
  m_panMode->setObjectName(QStringLiteral("m_panMode"));
  // The law's number is stored as item data; reading and selecting go by that data and not by the
  // item's position.
  for (int law = 0; law < 4; ++law)
    m_panMode->addItem(PanLawName(law, false), law);
  panLayout->addWidget(m_panMode);
  top->addWidget(m_panSection, 1, 0);

  // The knob's tool tip is built on request with the current levels, so its ToolTip events are
  // caught in eventFilter.
  m_panSlider->installEventFilter(this);
  connect(m_gainSlider, &QSlider::valueChanged, this, &TLevelPanWidget::_GainSliderChanged);
  connect(m_panSlider, &QDial::valueChanged, this, &TLevelPanWidget::_PanSliderChanged);
  connect(m_resetGain, &QToolButton::clicked, this, &TLevelPanWidget::_ResetGain);
  connect(m_resetPan, &QToolButton::clicked, this, &TLevelPanWidget::_ResetPan);
  connect(m_prePostGain, &QToolButton::clicked, this, &TLevelPanWidget::_PrePostMode);
  connect(m_panMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &TLevelPanWidget::_PanModeChanged);
  connect(m_gain, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
          &TLevelPanWidget::_GainValueChanged);
  connect(m_clipButton, &QToolButton::clicked, this, &TLevelPanWidget::SignalShowClip);
  connect(m_trackButton, &QToolButton::clicked, this, &TLevelPanWidget::SignalShowTrack);
  connect(m_masterButton, &QToolButton::clicked, this, &TLevelPanWidget::SignalShowOutput);
  // m_range already has this value; the call is made to publish the matching fader range.
  SetGainRange(m_range);
  // No model is set yet, so this leaves the selectors and both sections disabled.
  UpdateFromChain();
}

TLevelPanWidget::~TLevelPanWidget()
{
  PublishMontageFaderRange({});
}

// Does not check the index, so callers must pass 0 to kRangeCount - 1. It leaves the controls
// alone: UpdateFromChain has to follow for the slider and the spin box to take the new scale.
void TLevelPanWidget::SetGainRange(int range)
{
  m_range = range;
  PublishMontageFaderRange({-double(kRangeMaxima[range]), double(kRangeMaxima[range])});
}

void TLevelPanWidget::SetModel(TDspUnitModel* model)
{
  // The pointer is kept and not owned; the model must outlive its use here or be replaced with
  // null first.
  m_model = model;
  UpdateFromChain();
}

// The chain is asked for anew on each call and may be null, also with a model set. A non-null
// result implies that m_model is set, which the callers rely on when they use it without a check.
TDspUnit* TLevelPanWidget::Place() const
{
  return m_model ? m_model->ShownChain() : nullptr;
}

// Tells the places apart by their dynamic type. A place that is neither clip nor audio track reads
// as 1.0, which is 0 dB.
float TLevelPanWidget::PlaceGain() const
{
  TDspUnit* place = Place();
  if (auto* clip = dynamic_cast<TClip*>(place))
    return clip->GetGain();
  if (auto* track = dynamic_cast<TAudioTrack*>(place))
    return track->GetGain();
  return 1.0f;
}

float TLevelPanWidget::PlacePan() const
{
  TDspUnit* place = Place();
  if (auto* clip = dynamic_cast<TClip*>(place))
    return clip->GetPanValue();
  // The kind is checked as well as the type, so a TAudioTrack shown as anything but a track chain
  // reads as centred.
  if (auto* track = dynamic_cast<TAudioTrack*>(place); track && place->GetKind() == TDspUnit::kTrackChain)
    return track->GetPan();
  // 1.0 is the centre on the pan scale used here, which runs from 0 to 2.
  return 1.0f;
}

int TLevelPanWidget::PlacePanLaw() const
{
  TDspUnit* place = Place();
  if (auto* clip = dynamic_cast<TClip*>(place))
    return clip->GetPanMode();
  if (auto* track = dynamic_cast<TAudioTrack*>(place))
    return track->GetPanMode();
  return 0;
}

// Brings the controls in line with the shown place. Call it after whatever may have changed the
// place or its values; it submits nothing to the montage, though it may widen m_range.
void TLevelPanWidget::UpdateFromChain()
{
  TDspUnit* place = Place();
  // The selectors stay usable while nothing is shown yet: they choose what
  // to show.
  for (QToolButton* button : {m_clipButton, m_trackButton, m_masterButton})
    button->setEnabled(m_model != nullptr);
  m_gainSection->setEnabled(place != nullptr);
  m_panSection->setEnabled(place != nullptr);
  // The disabled controls keep the values they showed last.
  if (!place)
    return;
  TMontage& montage = m_model->Montage();
  const int kind = place->GetKind();
  const QSignalBlocker blockClip(m_clipButton), blockTrack(m_trackButton), blockOutput(m_masterButton);
  m_clipButton->setChecked(kind == TDspUnit::kClipChain);
  // Overrides the general enabling above: clip effects can be chosen only while a clip has the
  // focus.
  m_clipButton->setEnabled(montage.GetFocusedClip() != nullptr);
  m_trackButton->setChecked(kind == TDspUnit::kTrackChain);
  m_masterButton->setChecked(kind == TDspUnit::kOutputChain);
  const bool output = kind == TDspUnit::kOutputChain;
  m_panSection->setVisible(!output);
  m_prePostGain->setVisible(output);
  if (output) {
    const QSignalBlocker block(m_prePostGain);
    m_prePostGain->setChecked(montage.GetProperties().masterGainPosition != 0);
  }

  const double gain = PlaceGain();
  // The range only grows here, and only when the gain no longer fits. With the 12 dB range, a gain
  // of 20 dB moves it to 24 dB, while a later return to 0 dB leaves it at 24. This has to come
  // before the menu, spin box and slider, which all use m_range.
  if (RoundedAbsDb(gain) > kRangeMaxima[m_range])
    SetGainRange(RangeForGain(gain));
  UpdateRangeMenu(gain);
  const int maximum = kRangeMaxima[m_range];
  const double dB = GainToDb(gain, kFloorDb);
  // Rewriting the spin box during its own edit would replace the number the user entered with its
  // round trip through the gain.
  if (m_editSource != kFromEdit) {
    const QSignalBlocker block(m_gain);
    // The range is set before the value, as the spin box would clamp the new value to the old
    // limits.
    m_gain->setRange(-maximum, maximum);
    m_gain->setValue(dB);
  }
  m_resetGain->setEnabled(gain != 1.0f);
  if (m_editSource != kFromSlider) {
    const QSignalBlocker block(m_gainSlider);
    // In the 12 dB range -6 dB gives 1000 - 500 = 500, which _GainSliderChanged turns back into
    // -6. Unity gain is put at exactly 1000, and QSlider clamps a result outside 0 to 2000.
    m_gainSlider->setValue(gain == 1.0f ? 1000 : 1000 + int(std::lround(dB * 1000.0 / maximum)));
  }
  if (output)
    return;
  const double pan = PlacePan();
  if (m_editSource != kFromKnob) {
    const QSignalBlocker block(m_panSlider);
    // The scale runs backwards: pan 1.0 gives 1000, pan 0.5 gives 1500 and pan 2.0 gives 0.
    // _PanSliderChanged holds the inverse, so the two must change together.
    m_panSlider->setValue(int(std::lround((1.0 - pan) * 1000.0 + 1000.0)));
  }
  {
    const QSignalBlocker block(m_panMode);
    // A law without an item gives index -1, which leaves the box with no selection; its data then
    // reads as 0.
    m_panMode->setCurrentIndex(m_panMode->findData(PlacePanLaw()));
  }
  m_resetPan->setEnabled(pan != 1.0f);
}

void TLevelPanWidget::UpdateRangeMenu(double gain)
{
  const double dB = RoundedAbsDb(gain);
  const QList<QAction*> actions = m_gainRangeButton->menu()->actions();
  // Disables the ranges too small for the current gain: at 10 dB the 3 and 6 dB entries go grey.
  // The second bound guards against a menu with fewer actions than ranges.
  for (int range = 0; range < kRangeCount && range < actions.size(); ++range)
    actions[range]->setEnabled(dB <= kRangeMaxima[range]);
  m_gainRangeButton->setText(QString::number(kRangeMaxima[m_range]));
}

// Submits a linear gain, not dB, for the shown place. The place's type or kind picks the
// operation: a clip value, a track value addressed by the track's index, or the montage's general
// gain for the rest.
void TLevelPanWidget::ChangeGain(double gain, EEditSource source)
{
  TDspUnit* place = Place();
  if (!place)
    return;
  // Must live until after the UpdateFromChain at the end, so that the refresh still knows which
  // control to leave alone.
  const TEditSourceScope scope(m_editSource, source);
  TMontage& montage = m_model->Montage();
  if (auto* clip = dynamic_cast<TClip*>(place))
    DoneElseShown(TOp_ChangeClipValue::Submit(montage, *clip, TOp_ChangeClipValue::EValue::kGain,
                                              gain)); // same gain: no step
  else if (place->GetKind() == TDspUnit::kTrackChain)
    DoneElseShown(TOp_ChangeTrackValue::Submit(montage, TOp_ChangeTrackValue::EValue::kGain,
                                               static_cast<TAudioTrack*>(place)->GetIndex(), false, gain));
  else
    DoneElseShown(montage.ChangeGeneralGain(float(gain))); // the same gain records nothing
  UpdateFromChain();
}

void TLevelPanWidget::ChangePan(double pan, EEditSource source)
{
  TDspUnit* place = Place();
  // The output has no pan. Past this check a place that is not a clip is taken to be a
  // TAudioTrack, which the static_cast below depends on.
  if (!place || place->GetKind() == TDspUnit::kOutputChain)
    return;
  const TEditSourceScope scope(m_editSource, source);
  TMontage& montage = m_model->Montage();
  // A refusal is shown; a step that changes nothing needs no message.
  if (auto* clip = dynamic_cast<TClip*>(place))
    DoneElseShown(TOp_ChangeClipValue::Submit(montage, *clip, TOp_ChangeClipValue::EValue::kPan, pan));
  else
    DoneElseShown(TOp_ChangeTrackValue::Submit(montage, TOp_ChangeTrackValue::EValue::kPan,
                                               static_cast<TAudioTrack*>(place)->GetIndex(), false, pan));
  UpdateFromChain();
}

void TLevelPanWidget::_GainSliderChanged()
{
  // The inverse of the slider position in UpdateFromChain: 1500 in the 24 dB range is 0.5 * 24 =
  // 12 dB.
  const double dB = (m_gainSlider->value() - 1000) / 1000.0 * kRangeMaxima[m_range];
  ChangeGain(DbToGain(dB), kFromSlider);
}

void TLevelPanWidget::_GainValueChanged(double dB)
{
  ChangeGain(DbToGain(dB), kFromEdit);
}

void TLevelPanWidget::_PanSliderChanged()
{
  // Turning the knob up lowers the value: position 1500 submits 0.5, position 0 submits 2.0.
  ChangePan(1.0 - (m_panSlider->value() - 1000) / 1000.0, kFromKnob);
  // Comes after the change, because the text reads the pan back from the place and not from the
  // knob.
  ShowPanLevels(true);
}

QString TLevelPanWidget::PanLevelsText() const
{
  // With no place, or for the output, the text is that of a centred pan.
  const double pan = Place() && Place()->GetKind() != TDspUnit::kOutputChain ? PlacePan() : 1.0;
  const int law = m_panMode->currentData().toInt();
  const auto level = [](double gain) {
    // A silent channel has no logarithm, so it is written as -inf and never shows the floor value.
    return gain <= 0.0 ? QStringLiteral("-inf") : QString::number(GainToDb(gain, kFloorDb), 'f', 1);
  };
  return QCoreApplication::translate("AudioMontage", "Left (%1) Right (%2)")
      .arg(level(PanToChannelGain(pan, law, true)), level(PanToChannelGain(pan, law, false)));
}

void TLevelPanWidget::ShowPanLevels(bool atKnob)
{
  // While the knob turns the text follows it; asked for a tool tip it stays
  // over the knob.
  const QPoint where = atKnob ? QPoint(10, 0) : m_panSlider->rect().center();
  QToolTip::showText(m_panSlider->mapToGlobal(where), PanLevelsText(), m_panSlider,
                     atKnob ? QRect() : m_panSlider->rect());
}

bool TLevelPanWidget::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_panSlider && event->type() == QEvent::ToolTip) {
    ShowPanLevels(false);
    // Reports the event as handled, so that Qt's own tool tip handling does not follow for the
    // knob.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The argument is the button's new checked state, stored as 1 or 0; UpdateFromChain checks the
// button again for a position other than 0.
void TLevelPanWidget::_PrePostMode(bool after)
{
  if (Place())
    DoneElseShown(
        m_model->Montage().ChangeGeneralGainPrePost(after ? 1 : 0)); // the same place records nothing
}

void TLevelPanWidget::_ResetGain()
{
  // With no source named, the refresh rewrites both the slider and the spin box, neither of which
  // has the new value yet.
  ChangeGain(1.0, kNoSource);
}

void TLevelPanWidget::_ResetPan()
{
  ChangePan(1.0, kNoSource);
}

void TLevelPanWidget::_PanModeChanged()
{
  TDspUnit* place = Place();
  // The box is hidden for the output, but a call from code can still arrive here.
  if (!place || place->GetKind() == TDspUnit::kOutputChain)
    return;
  TMontage& montage = m_model->Montage();
  const int law = m_panMode->currentData().toInt();
  // A refusal is shown; a step that changes nothing needs no message.
  if (auto* clip = dynamic_cast<TClip*>(place))
    DoneElseShown(TOp_ChangeClipValue::Submit(montage, *clip, TOp_ChangeClipValue::EValue::kPanMode, law));
  else
    DoneElseShown(TOp_ChangeTrackValue::Submit(montage, TOp_ChangeTrackValue::EValue::kPanMode,
                                               static_cast<TAudioTrack*>(place)->GetIndex(), false, law));
  UpdateFromChain();
}

void TLevelPanWidget::_RangeGain(int range)
{
  SetGainRange(qBound(0, range, kRangeCount - 1));
  // May widen the range again at once: asking for 6 dB while the gain is 10 dB ends at 12 dB.
  UpdateFromChain();
}
