/*
 * Builds an editor of standard controls for a parameter set and keeps rows, controls and set in
 * step. The constructor clones the set and picks the rows; BuildPluginView later chooses a control
 * for each visible row and wires it through signal mappers that carry the row number. A user's
 * change goes into the cloned set first, then to the display and the running element. Outside
 * values enter through _UpdateControls and RestoreState, and SaveState copies the set out. Row
 * numbers and parameter indices are different things, because parameters that are not shown get no
 * row.
 */
#include "gui/pluginwindow/TGenericPluginUi.h"

#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPlugin.h"
#include "engine/processors/builtin/TLevelerOpcodes.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "foundation/core/Notes.h"
#include "framework/runtime/TEnterKeyGuard.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/pluginwindow/GenericEditorLayout.h"
#include "gui/pluginwindow/TParameterSlider.h"
#include "gui/pluginwindow/TPluginParameterValue.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSignalMapper>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The value controls carry their parameter index under this name, and FindParameterAt looks for
// it.
constexpr char kParamIdProperty[] = "_zid_ParamId";

bool IsShownKind(int kind)
{
  return kind == TGenericPluginUi::kKindInteger || kind == TGenericPluginUi::kKindContinuous ||
         kind == TGenericPluginUi::kKindTextValue || kind == TGenericPluginUi::kKindTextList;
}

bool HasSetText(int kind)
{
  // For these kinds the set words the value itself; the others are formatted as numbers in
  // DisplayRow.
  return kind == TGenericPluginUi::kKindTextValue || kind == TGenericPluginUi::kKindTextList;
}

// What the editor assumes before it asks the set about a parameter.
TParameterInfo PrefilledInfo()
{
  TParameterInfo info;
  info.kind = TGenericPluginUi::kKindContinuous;
  info.minimum = 0.0;
  info.maximum = 1.0;
  info.step = 1.0;
  info.flag = 0;
  info.hidden = false;
  return info;
}

// The set's text of the value; as the editor shows at most 79 bytes of it.
QString SetTextOf(TOpcodes* set, int index)
{
  QByteArray bytes = set->GetValueText(index).toUtf8();
  if (bytes.size() > 79) {
    bytes.truncate(79);
    // Never cut a character in two.
    while (!bytes.isEmpty() && (quint8(bytes.back()) & 0xC0) == 0x80)
      bytes.chop(1);
    // A lead byte left at the end has lost its continuation bytes. With 78 ASCII bytes before an
    // "é", the cut at 79 leaves 0xC3 alone; it goes here and 78 bytes remain.
    if (!bytes.isEmpty() && quint8(bytes.back()) >= 0xC0)
      bytes.chop(1);
  }
  const int zero = bytes.indexOf('\0');
  return QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes);
}

// A step that truncates to nothing counts as one: every value is listed.
int WholeStep(double step)
{
  // 0.5 becomes 1 and 2.9 becomes 2. The result is at least 1, so ValueCount can divide by it.
  return std::max(1, int(std::trunc(step)));
}

// The number of values of a stepped parameter.
int ValueCount(double minimum, double maximum, double step)
{
  // Both ends count: 0 to 10 in steps of 3 gives 10 / 3 = 3, plus one, so the four values 0, 3, 6
  // and 9. A maximum below the minimum still counts as one value.
  return std::max(0, int(std::trunc(maximum - minimum)) / WholeStep(step)) + 1;
}

bool IsOffText(const QString& text)
{
  // An empty text passes here and in IsOnText alike, so a parameter for which no texts were
  // fetched becomes a plain switch.
  return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("0.0") ||
         text.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0;
}

bool IsOnText(const QString& text)
{
  return text.isEmpty() || text == QLatin1String("1") || text == QLatin1String("1.0") ||
         text.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
}

bool IsDigitsOnly(const QString& text)
{
  // A sign, point or blank is no digit, so "-3" fails. An empty text passes, which is why
  // ChooseControl rules it out first.
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Lists and switches show their value themselves.
template <class TRow> void HideValueWidgets(const TRow& row)
{
  // A row has either a value label or a value button, depending on whether typing is allowed, so
  // one of these is null.
  for (QWidget* widget : {static_cast<QWidget*>(row.valueLabel), static_cast<QWidget*>(row.valueButton),
                          static_cast<QWidget*>(row.unitLabel)})
    if (widget)
      widget->hide();
}

bool ShowsNumber(const QString& text)
{
  // Infinite levels ("-inf", "-oo") keep their unit too.
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d|[.,]\\d|inf|oo|\\x{221E})"),
                                         QRegularExpression::CaseInsensitiveOption);
  // The pattern is anchored at the start alone: "-3.5 dB" and ".5" count as numbers whatever
  // follows them.
  return number.match(text).hasMatch();
}

bool UnitIs(const QString& unit, const char* name)
{
  return unit.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

TGenericPluginUi::TGenericPluginUi(TRefOpcodes* parameters, const TPluginRef& ref)
    : TPluginEditorHost(ref, kGeneratedEditor, true)
{
  TOpcodes* source = TOpcodes::From(parameters);
  if (!source)
    return;
  // The editor works on its own copy, so the caller's set stays unchanged by edits. The destructor
  // releases the copy.
  m_params = source->Clone();
  m_opcodes = TOpcodes::From(m_params);
  if (!m_opcodes)
    return;
  const int count = m_opcodes->GetCount();
  m_rows.reserve(count);
  for (int p = 0; p < count; ++p) {
    // A skipped parameter gets no row. If parameter 1 of 0 to 3 is skipped, rows 0, 1 and 2 stand
    // for parameters 0, 2 and 3, and row.index keeps that link.
    if (!m_opcodes->IsDefaultSelected(p))
      continue;
    TParameterInfo info = PrefilledInfo();
    m_opcodes->GetParameterInfo(p, info);
    if (!IsShownKind(info.kind))
      continue;
    TRow row;
    row.kind = info.kind;
    // Decides in BuildRow between a plain label and a button that opens the typing dialog.
    row.typingDisabled = info.flag == 1;
    row.minimum = float(info.minimum);
    row.maximum = float(info.maximum);
    row.step = float(info.step);
    row.value = m_opcodes->GetValue(p);
    if (HasSetText(row.kind))
      row.valueText = SetTextOf(m_opcodes, p);
    row.index = p;
    row.name = m_opcodes->GetParameterName(p);
    row.unit = info.unit;
    m_rows.append(row);
  }
}

TGenericPluginUi::~TGenericPluginUi()
{
  ReleaseSet(m_params);
  m_params = nullptr;
  m_opcodes = nullptr;
}

TPlugin* TGenericPluginUi::Element() const
{
  // The editor's own handle goes before the linked one, and a handle without an element counts as
  // none. Callers treat null as "nothing running" and then change the copied set alone.
  TPlugin* handle = GetOwnHandle() ? GetOwnHandle() : GetHandleLink();
  return handle && handle->element ? handle : nullptr;
}

TOpcodes* TGenericPluginUi::Own() const
{
  return m_opcodes;
}

TRefOpcodes* TGenericPluginUi::CreateDefaultSet() const
{
  // Gives a set with default values that can be probed without disturbing the edited one; the
  // caller hands it to ReleaseSet. Null when there is no audio engine.
  TAudioEngine* engine = GetAudioEngine();
  return engine ? engine->CreateOpcodes(m_pluginRef, nullptr, nullptr, 0) : nullptr;
}

void TGenericPluginUi::ReleaseSet(TRefOpcodes* set)
{
  if (TOpcodes* opcodes = TOpcodes::From(set))
    opcodes->Release();
}

bool TGenericPluginUi::IsLeveler() const
{
  // The temporary set is made once just to learn its reference; later calls compare keys only.
  static const TPluginRef leveler = TLevelerOpcodes().GetRef().ref;
  return m_pluginRef.HasSameKey(leveler);
}

bool TGenericPluginUi::IsMasterResampler() const
{
  // The same resampler outside the master section is an ordinary editor, and so is one that has no
  // window yet.
  static const TPluginRef resampler = TResamplerOpcodes().GetRef().ref;
  return m_pluginRef.HasSameKey(resampler) && m_window &&
         m_window->GetContext() == PluginUiContext::kMasterSection;
}

int TGenericPluginUi::RowOfParameter(int index) const
{
  for (int r = 0; r < m_rows.size(); ++r)
    if (m_rows[r].index == index)
      return r;
  // The parameter has no row, because its kind is not shown or it was not selected.
  return -1;
}

double TGenericPluginUi::ToDisplayUnits(int row, double value) const
{
  // Frequencies are held as fractions of the sample rate: 0.25 at 48000 shows as 12000 Hz or 12
  // kHz. Percentages are held as fractions of one, so 0.5 shows as 50. A row out of range yields a
  // default row, whose value passes unchanged.
  const QString unit = m_rows.value(row).unit;
  if (UnitIs(unit, "kHz"))
    return value * m_unitSampleRate / 1000.0;
  if (UnitIs(unit, "Hz"))
    return value * m_unitSampleRate;
  if (UnitIs(unit, "%"))
    return value * 100.0;
  return value;
}

double TGenericPluginUi::FromDisplayUnits(int row, double value) const
{
  // The inverse of ToDisplayUnits: 12 typed for kHz at 48000 gives 12 * 1000 / 48000 = 0.25.
  const QString unit = m_rows.value(row).unit;
  // Without a sample rate a frequency cannot be a fraction of it: the
  // value then stays as it was.
  if (UnitIs(unit, "kHz"))
    return m_unitSampleRate > 0 ? value * 1000.0 / m_unitSampleRate : m_rows.value(row).value;
  if (UnitIs(unit, "Hz"))
    return m_unitSampleRate > 0 ? value / m_unitSampleRate : m_rows.value(row).value;
  if (UnitIs(unit, "%"))
    return value / 100.0;
  return value;
}

QString TGenericPluginUi::UnitOf(int row) const
{
  const TRow shown = m_rows.value(row);
  // The label goes first because DisplayRow empties it while the value is a word; the answer then
  // matches what is on screen.
  return shown.unitLabel ? shown.unitLabel->text() : shown.unit;
}

QString TGenericPluginUi::ValueTextOf(int row) const
{
  const TRow* found = row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
  if (!found)
    return {};
  // A check box row has neither button nor label and answers an empty text.
  if (found->valueButton)
    return found->valueButton->text();
  return found->valueLabel ? found->valueLabel->text() : QString();
}

QSize TGenericPluginUi::GetViewSize()
{
  QWidget* view = GetViewWidget();
  return view ? view->minimumSizeHint() : QSize(-1, -1);
}

void TGenericPluginUi::SetStreamFormat(int sampleRate, int channelCount, int channelLayout)
{
  TPluginEditorHost::SetStreamFormat(sampleRate, channelCount, channelLayout);
  // The Hz and kHz conversions use this rate from the next display or edit on.
  m_unitSampleRate = float(sampleRate);
  m_elementChannels = channelCount;
}

void TGenericPluginUi::BuildPluginView(void*, QSize*, void**, void**, bool, const QPoint&)
{
  if (TPlugin* element = Element()) {
    m_unitSampleRate = float(element->Dispatch(kOpGetSampleRate));
    m_elementChannels = element->Dispatch(kOpGetOutputChannels);
    m_channelLayout = element->Dispatch(kOpGetFlags);
    // Counts the output samples beyond full scale from here on, for the
    // window's overload display.
    element->Dispatch(kOpOutputOversOn, nullptr, 1);
  } else {
    // Without a running element the conversions still need a rate, so 0.5 of a kHz parameter reads
    // as 22.05.
    m_unitSampleRate = 44100.0f;
    m_elementChannels = 1;
    m_channelLayout = 0;
  }
  QWidget* view = GetViewWidget();
  if (!view)
    return;
  QGridLayout* grid = LayGenericEditorGrid(view, int(m_rows.size()));
  // An empty first column that keeps the rows at the top of the view.
  auto* keeper = new QVBoxLayout;
  auto* hidden = new QLabel(view);
  hidden->hide();
  keeper->addWidget(hidden);
  keeper->addSpacerItem(new QSpacerItem(0, 100, QSizePolicy::Minimum, QSizePolicy::Expanding));
  grid->addLayout(keeper, 0, 0, 2, 1);

  const QFont font = view->font();
  const int nameWidth = GenericRowNameWidth(view);
  // The mappers must exist before BuildRow runs, since it connects the controls to them. They turn
  // a control's signal into its row number.
  m_changeMapper = new QSignalMapper(this);
  m_resetMapper = new QSignalMapper(this);
  m_editMapper = new QSignalMapper(this);
  for (int r = 0; r < m_rows.size(); ++r)
    BuildRow(r, view, grid, font, nameWidth);
  // The slots are joined after the rows stand, so nothing a control emits while it is being built
  // can reach them.
  connect(m_changeMapper, &QSignalMapper::mappedInt, this, &TGenericPluginUi::_ValueChanged);
  connect(m_resetMapper, &QSignalMapper::mappedInt, this, &TGenericPluginUi::_SliderReset);
  connect(m_editMapper, &QSignalMapper::mappedInt, this, &TGenericPluginUi::_EditValue);
  // Fills the fresh controls from the set; DisplayRow blocks or avoids their change signals, so
  // this does not count as an edit.
  Display(-1, true);
}

void TGenericPluginUi::BuildRow(int r, QWidget* view, QGridLayout* grid, const QFont& font, int nameWidth)
{
  TRow& row = m_rows[r];
  TParameterInfo info = PrefilledInfo();
  // Whether a parameter is hidden is asked here and not in the constructor, so a hidden one still
  // has a row that can be read and set by its index.
  Own()->GetParameterInfo(row.index, info);
  // A hidden parameter keeps its row number but shows nothing.
  if (info.hidden)
    return;
  QHBoxLayout* box = nullptr;
  QGridLayout* inner = nullptr;
  QFrame* frame = NewGenericRowFrame(view, &box, &inner);
  row.nameLabel = new QLabel(frame);
  row.nameLabel->setFont(font);
  row.nameLabel->setMinimumWidth(nameWidth);
  inner->addWidget(row.nameLabel, 0, 0, 1, 2);
  if (!row.typingDisabled) {
    row.valueButton = new QToolButton(frame);
    row.valueButton->setAutoRaise(true);
    row.valueButton->setFont(font);
    row.valueButton->setObjectName(QStringLiteral("ParameterValue%1").arg(r));
    row.valueButton->setToolTip(QCoreApplication::translate("TGenericPluginUi", "Click to type a value"));
    // The click travels through the edit mapper to _EditValue with this row's number.
    connect(row.valueButton, &QToolButton::clicked, m_editMapper, qOverload<>(&QSignalMapper::map));
    m_editMapper->setMapping(row.valueButton, r);
    inner->addWidget(row.valueButton, 1, 0);
  } else {
    row.valueLabel = new QLabel(frame);
    row.valueLabel->setFont(font);
    row.valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    inner->addWidget(row.valueLabel, 1, 0);
  }
  row.unitLabel = new QLabel(frame);
  row.unitLabel->setFont(font);
  inner->addWidget(row.unitLabel, 1, 1);

  switch (ChooseControl(row)) {
  case EControl::kListBox:
    AddListBox(row, r, frame, box);
    break;
  case EControl::kTwoState:
    // A switch throws the given frame away and returns a new one, so the result has to replace the
    // variable before the grid takes it below.
    frame = AddTwoState(row, r, frame, box, grid);
    break;
  case EControl::kSlider:
    AddSlider(row, r, frame, box);
    break;
  }
  grid->addWidget(frame, r, 1);
}

TGenericPluginUi::EControl TGenericPluginUi::ChooseControl(const TRow& row) const
{
  // The limits are stored as floats, but 0 and 1 are exact in them, so comparing for equality is
  // reliable.
  const bool zeroOneByOne = row.minimum == 0 && row.maximum == 1 && row.step == 1;
  switch (row.kind) {
  case kKindInteger:
    // The driver standard's audio inputs pick their number from a list;
    // no processor of this program is one.
    return zeroOneByOne ? EControl::kTwoState : EControl::kSlider;
  case kKindTextValue:
    return zeroOneByOne ? EControl::kTwoState : EControl::kSlider;
  case kKindTextList:
    break;
  default:
    return EControl::kSlider;
  }
  const int values = ValueCount(row.minimum, row.maximum, row.step);
  // Two values need no probing; AddTwoState decides between a check box and two radio buttons.
  if (values == 2)
    return EControl::kTwoState;
  // The probing below writes values, so it runs on a set of its own and not on the one being
  // edited.
  TRefOpcodes* fresh = CreateDefaultSet();
  TOpcodes* set = TOpcodes::From(fresh);
  EControl choice = EControl::kSlider;
  if (!set)
    return choice;
  // A set that asks for lists, or brings a value list for this parameter, gets one whatever its
  // texts look like.
  if (set->GetEditorKind() == 1 || !set->GetValueList(row.index).isEmpty()) {
    choice = EControl::kListBox;
  } else if (values <= kMostListedValues) {
    // A list when one of the texts is a word rather than a number.
    for (int j = 0; j < values; ++j) {
      // Walks through the values by their texts: "1", "2", "3" leave the slider, while one "Hall"
      // among them is enough for a list.
      set->SetValue(row.index, row.minimum + j * WholeStep(row.step));
      const QString text = SetTextOf(set, row.index);
      if (!text.isEmpty() && !IsDigitsOnly(text)) {
        choice = EControl::kListBox;
        break;
      }
    }
  }
  ReleaseSet(fresh);
  return choice;
}

void TGenericPluginUi::AddSlider(TRow& row, int r, QFrame* frame, QHBoxLayout* box)
{
  box->addSpacerItem(new QSpacerItem(80, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto* slider = new TParameterSlider(frame);
  slider->setObjectName(QStringLiteral("ParameterSlider%1").arg(r));
  slider->setMinimumWidth(200);
  slider->setTickPosition(QSlider::TicksBothSides);
  // _ValueChanged multiplies the position by 0.001, so this upper end and that factor belong
  // together.
  slider->setRange(0, kSliderRange);
  // A range of less than one step still gets ticks: one at each end.
  const int steps = row.step > 0 ? int(std::trunc((row.maximum - row.minimum) / row.step)) : 0;
  // A range of 8 with step 2 gives 4 intervals; 50 steps are held to 20. The lower limit of 1 also
  // keeps the division from meeting zero.
  slider->setTickInterval(kSliderRange / std::clamp(steps, 1, 20));
  slider->setSingleStep(10);
  slider->setPageStep(100);
  slider->setProperty(kParamIdProperty, row.index);
  connect(slider, &QSlider::valueChanged, m_changeMapper, qOverload<>(&QSignalMapper::map));
  m_changeMapper->setMapping(slider, r);
  // A reset request takes its own mapper to _SliderReset, which fetches the default instead of
  // reading the slider.
  connect(slider, &TParameterSlider::SignalResetValueRequest, m_resetMapper,
          qOverload<>(&QSignalMapper::map));
  m_resetMapper->setMapping(slider, r);
  box->addWidget(slider, 1);
  row.slider = slider;
}

void TGenericPluginUi::AddListBox(TRow& row, int r, QFrame* frame, QHBoxLayout* box)
{
  TRefOpcodes* fresh = CreateDefaultSet();
  TOpcodes* set = TOpcodes::From(fresh);
  // A list supplied by the set takes precedence; an empty one means the values are stepped through
  // from minimum to maximum.
  const TParameterValueList list = set ? set->GetValueList(row.index) : TParameterValueList();
  const int count = list.isEmpty() ? ValueCount(row.minimum, row.maximum, row.step) : int(list.size());
  box->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
  row.listBox = new QComboBox(frame);
  row.listBox->setObjectName(QStringLiteral("ParameterList%1").arg(r));
  row.listBox->setMaxVisibleItems(20);
  row.listBox->setProperty(kParamIdProperty, row.index);
  if (!list.isEmpty() && row.kind == kKindTextList) {
    // The item data holds the parameter value, which _ValueChanged reads and DisplayRow selects
    // by. The item's position says nothing about the value.
    for (const auto& [value, text] : list)
      row.listBox->addItem(text, int(value));
  } else {
    // Frequencies are listed in the order of their numbers, after the rest.
    QMultiMap<qint64, QPair<QString, int>> frequencies;
    for (int j = 0; j < count; ++j) {
      const int v = int(std::trunc(row.minimum + j * WholeStep(row.step)));
      QString text = QString::number(v);
      // Integer parameters, and any parameter when no default set could be made, are listed by
      // their plain number.
      if (row.kind != kKindInteger && set) {
        set->SetValue(row.index, v);
        text = SetTextOf(set, row.index);
      }
      if (!text.contains(QLatin1String("hz"), Qt::CaseInsensitive)) {
        row.listBox->addItem(text, v);
        continue;
      }
      const int blank = text.indexOf(u' ');
      if (blank < 0)
        continue;
      // Sorted by the number times 100, so 22.05 and 22.1 stay apart as 2205 and 2210. The multi
      // map keeps entries with equal numbers.
      frequencies.insert(std::llround(text.left(blank).toDouble() * 100), {text, v});
    }
    for (auto it = frequencies.cbegin(); it != frequencies.cend(); ++it)
      row.listBox->addItem(it.value().first, it.value().second);
  }
  // Connected after filling, because a combo box selects its first item as it is added and would
  // report that as a change.
  connect(row.listBox, qOverload<int>(&QComboBox::currentIndexChanged), m_changeMapper,
          qOverload<>(&QSignalMapper::map));
  m_changeMapper->setMapping(row.listBox, r);
  box->addWidget(row.listBox, 1);
  HideValueWidgets(row);
  ReleaseSet(fresh);
}

QFrame* TGenericPluginUi::AddTwoState(TRow& row, int r, QFrame* frame, QHBoxLayout* box, QGridLayout* grid)
{
  QString offText, onText;
  // Integers have no texts to fetch. Both stay empty, which passes the two tests below and leads
  // to the check box.
  if (row.kind != kKindInteger) {
    TRefOpcodes* fresh = CreateDefaultSet();
    if (TOpcodes* set = TOpcodes::From(fresh)) {
      set->SetValue(row.index, row.minimum);
      offText = SetTextOf(set, row.index).trimmed();
      set->SetValue(row.index, row.maximum);
      onText = SetTextOf(set, row.index).trimmed();
    }
    ReleaseSet(fresh);
  }
  // "Off" and "On", or "0" and "1", make a check box; "Mono" and "Stereo" make two radio buttons
  // with those texts.
  if (IsOffText(offText) && IsOnText(onText)) {
    // A switch: only a check box, named after the parameter.
    delete frame;
    // These widgets were children of the deleted frame. DisplayRow tests the pointers before use,
    // so they must be null from here on.
    row.nameLabel = nullptr;
    row.valueLabel = nullptr;
    row.valueButton = nullptr;
    row.unitLabel = nullptr;
    QHBoxLayout* ownBox = nullptr;
    QFrame* own = NewGenericRowFrame(GetViewWidget(), &ownBox, nullptr);
    row.checkBox = new QCheckBox(own);
    row.checkBox->setObjectName(QStringLiteral("ParameterSwitch%1").arg(r));
    row.checkBox->setProperty(kParamIdProperty, row.index);
    // clicked comes from the user and not from setChecked, so showing a value does not start
    // another change.
    connect(row.checkBox, &QCheckBox::clicked, m_changeMapper, qOverload<>(&QSignalMapper::map));
    m_changeMapper->setMapping(row.checkBox, r);
    ownBox->addWidget(row.checkBox);
    return own;
  }
  row.offButton = new QRadioButton(offText, frame);
  row.onButton = new QRadioButton(onText, frame);
  // Both buttons map to the same row; _ValueChanged then looks at which one is checked.
  for (QRadioButton* button : {row.offButton, row.onButton}) {
    button->setProperty(kParamIdProperty, row.index);
    connect(button, &QRadioButton::clicked, m_changeMapper, qOverload<>(&QSignalMapper::map));
    m_changeMapper->setMapping(button, r);
  }
  box->addSpacerItem(new QSpacerItem(80, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
  box->addWidget(row.offButton, 1);
  box->addWidget(row.onButton, 1);
  HideValueWidgets(row);
  Q_UNUSED(grid);
  return frame;
}

void TGenericPluginUi::DestroyPluginView()
{
  // The rows outlive the view with their values, so pointers to its widgets are cleared first. A
  // later Display then finds no controls, and the view can be built again.
  for (TRow& row : m_rows) {
    row.nameLabel = row.valueLabel = row.unitLabel = nullptr;
    row.valueButton = nullptr;
    row.slider = nullptr;
    row.offButton = row.onButton = nullptr;
    row.checkBox = nullptr;
    row.listBox = nullptr;
  }
  TPluginEditorHost::DestroyPluginView();
}

int TGenericPluginUi::SliderPosition(const TRow& row) const
{
  const double range = row.maximum - row.minimum;
  // A parameter with equal limits would divide by zero; its slider rests at the left end.
  if (range == 0)
    return 0;
  // With limits -60 and 0, the value -15 lies at 45 / 60, three quarters of the slider's way.
  // Values outside the limits stop at its ends.
  return std::clamp(int(std::lround((row.value - row.minimum) / range * kSliderRange)), 0, kSliderRange);
}

void TGenericPluginUi::Display(int row, bool updateControls)
{
  if (m_rows.isEmpty() || !Own())
    return;
  // A negative row means the whole table. A row past the end makes first greater than last, and
  // the loop does nothing.
  const int first = row < 0 ? 0 : row;
  const int last = row < 0 ? int(m_rows.size()) - 1 : std::min(row, int(m_rows.size()) - 1);
  for (int r = first; r <= last; ++r)
    DisplayRow(m_rows[r], r, updateControls);
}

void TGenericPluginUi::ShowMasterResamplerRate(TRow& row)
{
  const int rate = int(std::trunc(Own()->GetValue(row.index)));
  if (!row.listBox || rate != 0)
    return;
  // 0 follows the audio connection: one item with its rate.
  const TAudioStreamingConfig* connection = CurrentAudioStreamingConfig();
  const QString text = connection
                           ? QStringFromFrequency(connection->m_preferredSampleRate, 16, nullptr, 257, 440)
                           : SetTextOf(Own(), row.index);
  // Clearing and refilling would otherwise report a change and write a value back into the set.
  const QSignalBlocker blocker(row.listBox);
  row.listBox->clear();
  row.listBox->addItem(Icon(QStringLiteral("speaker 16")), text, 0);
  row.listBox->setCurrentIndex(0);
  // A filled text tells DisplayRow that the rate was handled here, so it does not ask the set for
  // its own wording.
  row.valueText = row.listBox->itemText(0);
}

void TGenericPluginUi::DisplayRow(TRow& row, int r, bool updateControls)
{
  QString valueText;
  if (!HasSetText(row.kind)) {
    // Numeric kinds are read afresh from the set. Text kinds refresh their text below, while their
    // value is the one the caller stored in the row.
    row.value = Own()->GetValue(row.index);
    valueText = row.kind == kKindInteger ? QString::asprintf("%d", int(std::trunc(row.value)))
                                         : QString::asprintf("%.2f", ToDisplayUnits(r, row.value));
  } else {
    // Emptied as a marker: if the text is still empty after the resampler's special case, the set
    // supplies it.
    row.valueText.clear();
    if (r == 0 && IsMasterResampler())
      ShowMasterResamplerRate(row);
    if (row.valueText.isEmpty())
      row.valueText = SetTextOf(Own(), row.index);
    valueText = row.valueText;
  }
  if (row.nameLabel)
    row.nameLabel->setText(row.name);
  // Radio buttons and lists show the value themselves, and their value widgets are hidden.
  if (!row.offButton && !row.listBox) {
    if (row.valueLabel)
      row.valueLabel->setText(valueText);
    if (row.valueButton)
      row.valueButton->setText(valueText);
  }
  // A set that answers a word instead of a number ("LINKED") has no unit.
  if (row.unitLabel)
    row.unitLabel->setText(ShowsNumber(valueText) ? row.unit : QString());
  if (!updateControls)
    return;
  if (row.slider) {
    // Without the block, setValue would come back through _ValueChanged and replace an exact value
    // with the nearest slider position.
    const QSignalBlocker blocker(row.slider);
    row.slider->setValue(SliderPosition(row));
  }
  if (row.offButton) {
    const QSignalBlocker off(row.offButton);
    const QSignalBlocker on(row.onButton);
    // A value that rounds to neither 0 nor 1 leaves both buttons clear.
    const long b = std::lround(row.value);
    // Exclusive buttons cannot both be cleared by one of them.
    row.offButton->setAutoExclusive(false);
    row.onButton->setAutoExclusive(false);
    row.offButton->setChecked(b == 0);
    row.onButton->setChecked(b == 1);
    row.offButton->setAutoExclusive(true);
    row.onButton->setAutoExclusive(true);
  }
  if (row.checkBox) {
    const QSignalBlocker blocker(row.checkBox);
    row.checkBox->setChecked(std::lround(row.value) != 0);
    row.checkBox->setText(row.name);
  }
  if (row.listBox) {
    const QSignalBlocker blocker(row.listBox);
    // Selects by the value stored with the item, not by its position in the list.
    ComboBox::SelectFromInt(row.listBox, int(std::trunc(row.value)));
  }
}

void TGenericPluginUi::_ValueChanged(int row)
{
  if (row < 0 || row >= m_rows.size() || !Own())
    return;
  TRow& entry = m_rows[row];
  double value = entry.value;
  // A row has one kind of control, and the first one present gives the value. A slider at 250 with
  // limits 0 and 8 means 8 * 250 * 0.001 = 2.
  if (entry.slider)
    value = entry.minimum + (entry.maximum - entry.minimum) * entry.slider->value() * 0.001;
  else if (entry.listBox)
    value = ComboBox::GetSelectedInt(entry.listBox, 0);
  else if (entry.checkBox)
    value = entry.checkBox->isChecked() ? 1 : 0;
  else if (entry.offButton)
    value = entry.offButton->isChecked() ? 0 : 1;
  entry.value = value;
  Own()->SetValue(entry.index, value);
  // Read back, because the set may hold something else than it was given; the display below then
  // moves the control to the value in force.
  entry.value = Own()->GetValue(entry.index);
  Display(row, true);
  // The leveler's parameters follow each other.
  if (IsLeveler())
    Display(-1, true);
  // The element gets the whole set with the index of the change, so this must follow the write to
  // the set.
  if (TPlugin* element = Element())
    element->SetParameter(m_params, entry.index);
  emit SignalParameterChange(m_params);
}

void TGenericPluginUi::ApplyValue(int row, double value)
{
  // The common path of typed, reset and remotely set values. It neither checks the row nor limits
  // the value; callers do that beforehand.
  TRow& entry = m_rows[row];
  entry.value = value;
  Own()->SetValue(entry.index, value);
  if (TPlugin* element = Element())
    element->SetParameter(m_params, entry.index);
  Display(row, true);
}

void TGenericPluginUi::_EditValue(int row)
{
  EditValue(row, nullptr);
}

void TGenericPluginUi::EditValue(int row, const std::function<int(TPluginParameterValue&)>& answer)
{
  if (row < 0 || row >= m_rows.size() || !Own() || !m_window)
    return;
  const TRow& entry = m_rows[row];
  TPluginParameterValue dialog(m_window);
  TDecimalNumberEditControl* field = dialog.Field();
  // Whole-number kinds take no decimals; the others take three.
  const bool whole = entry.kind == kKindInteger || entry.kind == kKindTextList;
  field->SetDecimals(whole ? 0 : 3);
  field->SetSuffix(entry.unit.trimmed());
  // The field works in display units throughout: limits of 0 and 0.5 on a kHz parameter at 44100
  // become 0 and 22.05.
  const double low = ToDisplayUnits(row, entry.minimum);
  const double high = ToDisplayUnits(row, entry.maximum);
  // Ordered by size, in case a parameter's limits run downwards.
  field->SetMinMax(std::min(low, high), std::max(low, high));
  field->SetInitValue(ToDisplayUnits(row, entry.value));
  field->selectAll();
  field->setFocus(Qt::PopupFocusReason);
  int result = 0;
  {
    // The dialog takes the Enter key, not the application.
    const TEnterKeyGuard enterKeyToTheDialog;
    // A given function takes the place of the modal run and must answer with a dialog result code.
    result = answer ? answer(dialog) : RunModalDialog(dialog);
  }
  // The row is checked again because other code may have run while the dialog was open.
  if (result != QDialog::Accepted || row >= m_rows.size())
    return;
  // Back from display units to the set's own scale before the value is stored.
  ApplyValue(row, FromDisplayUnits(row, field->GetSafeValue()));
}

void TGenericPluginUi::_SliderReset(int row)
{
  if (row < 0 || row >= m_rows.size() || !Own())
    return;
  TRefOpcodes* fresh = CreateDefaultSet();
  TOpcodes* set = TOpcodes::From(fresh);
  if (!set)
    return;
  // The default comes from a freshly made set, as the rows do not remember what they started with.
  const double preset = set->GetValue(m_rows[row].index);
  ReleaseSet(fresh);
  ApplyValue(row, preset);
}

void TGenericPluginUi::_UpdateControls(const TRefOpcodes* parameters)
{
  if (!parameters || !Own())
    return;
  // Takes over the parameters without rows as well. Neither the element nor the change signal is
  // involved, so an outside change is not echoed back to its sender.
  Own()->CopyFrom(*parameters);
  for (TRow& row : m_rows) {
    row.value = Own()->GetValue(row.index);
    if (HasSetText(row.kind))
      row.valueText = SetTextOf(Own(), row.index);
  }
  Display(-1, true);
}

void TGenericPluginUi::RestoreState(TRefOpcodes* parameters)
{
  TOpcodes* source = TOpcodes::From(parameters);
  if (!source || !Own())
    return;
  {
    // SaveState takes the same lock, so it cannot copy a set that is half restored. The display is
    // refreshed after the lock is released.
    std::lock_guard<std::recursive_mutex> guard(Lock());
    for (TRow& row : m_rows) {
      // Goes through the rows alone; parameters that have none keep their present value, unlike in
      // _UpdateControls.
      row.value = source->GetValue(row.index);
      Own()->SetValue(row.index, row.value);
    }
  }
  Display(-1, true);
}

void TGenericPluginUi::SaveState(TRefOpcodes* parameters)
{
  TOpcodes* target = TOpcodes::From(parameters);
  if (!target || !m_params)
    return;
  // Keeps RestoreState from writing values into the set during the copy.
  std::lock_guard<std::recursive_mutex> guard(Lock());
  target->CopyFrom(*m_params);
}

QByteArray TGenericPluginUi::FindParameterAt(const QPoint&, QWidget* widgetUnderMouse, int)
{
  // Climbs from the widget under the mouse towards the view, so an inner part of a control still
  // leads to its parameter. Name labels carry no index and give an empty answer.
  for (QWidget* widget = widgetUnderMouse; widget && widget != GetViewWidget();
       widget = widget->parentWidget()) {
    const QVariant id = widget->property(kParamIdProperty);
    // Tests whether the property exists and not its value, since 0 is a proper parameter index.
    if (id.isValid())
      return QByteArray::number(id.toInt());
  }
  return {};
}

QByteArray TGenericPluginUi::FindParameterByTitle(const QString& title)
{
  for (const TRow& row : m_rows)
    if (row.name.trimmed().compare(title.trimmed(), Qt::CaseInsensitive) == 0)
      return QByteArray::number(row.index);
  return {};
}

double TGenericPluginUi::GetParameterValue(const QByteArray& id)
{
  bool ok = false;
  const int r = RowOfParameter(id.toInt(&ok));
  // An id that is no number converts to 0, which may well be a real parameter, so the conversion
  // flag has to be tested too.
  if (!ok || r < 0)
    return 0.0;
  const TRow& row = m_rows[r];
  const double range = row.maximum - row.minimum;
  // Scaled to 0 to 1: the value 2 between limits 0 and 8 gives 0.25. Equal limits give 0 instead
  // of a division by zero.
  return range != 0 ? std::clamp((row.value - row.minimum) / range, 0.0, 1.0) : 0.0;
}

void TGenericPluginUi::SetParameterValue(const QByteArray& id, double value)
{
  bool ok = false;
  const int r = RowOfParameter(id.toInt(&ok));
  if (!ok || r < 0 || !Own())
    return;
  const TRow& row = m_rows[r];
  const double normalized = std::clamp(value, 0.0, 1.0);
  // For limits 0 and 10 with step 3, an input of 0.5 gives 5; 5 / 3 rounds to 2, so the value set
  // is 6.
  double plain = row.minimum + (row.maximum - row.minimum) * normalized;
  // Stepped parameters land on a step.
  if (row.kind != kKindContinuous && row.step > 0)
    plain = row.minimum + std::round((plain - row.minimum) / row.step) * row.step;
  ApplyValue(r, plain);
  // Keeps the value the set really holds, which the next GetParameterValue and StepParameter start
  // from.
  m_rows[r].value = Own()->GetValue(row.index);
  emit SignalParameterChange(m_params);
}

void TGenericPluginUi::StepParameter(const QByteArray& id, double delta)
{
  // The delta is a share of the whole range: 0.25 on limits 0 and 8 adds 2. The sum stops at
  // either end.
  SetParameterValue(id, std::clamp(GetParameterValue(id) + delta, 0.0, 1.0));
}
