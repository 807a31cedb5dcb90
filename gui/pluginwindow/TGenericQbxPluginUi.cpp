/*
 * Builds a plain editor for a Qbx plug-in out of standard Qt controls, one framed row per
 * parameter. The constructors fill m_rows from either a Qbx3 plug-in or a Qbx2 effect, and nearly
 * every later method branches on which of the two is present. BuildPluginView then makes the
 * widgets, so the rows must exist before it runs. A user's change travels from the control through
 * _ValueChanged into the row and the plug-in; changes from elsewhere arrive through
 * OnUpdatedParameter or ReadAllValues. Both directions end in Display, which redraws from the
 * row's stored value, normally within 0..1.
 */
#include "gui/pluginwindow/TGenericQbxPluginUi.h"

#include "gui/pluginwindow/GenericEditorLayout.h"

#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVariant>

#include <cmath>

namespace {

// The effect's texts are 8-bit and short; a wide buffer guards against
// effects that write past the nominal length.
QString EffectText(AEffect* effect, std::int32_t opcode, int index)
{
  char buffer[256] = {};
  effect->dispatch(effect, opcode, index, 0, buffer, 0);
  // Ends the text at the last byte even when the effect has filled the whole buffer, so the
  // conversion below cannot run past it.
  buffer[sizeof buffer - 1] = 0;
  return QString::fromLatin1(buffer);
}

} // namespace

// A Qbx3 plug-in is tried first and gets its rows from AddQbx3Rows; otherwise the Qbx2 effect is
// asked directly. With neither present the editor has no rows, and Display returns at once.
TGenericQbxPluginUi::TGenericQbxPluginUi(const TPluginRef& ref, const QString& pluginFile,
                                         TRefOpcodes* existingSet, int context)
    : TQbxPluginUi(ref, pluginFile, existingSet, nullptr, false, context)
{
  m_resizeMode = kGeneratedEditor;
  m_buildsIntoParent = true;
  if (TQbx3Plugin* plugin = GetQbx3Plugin()) {
    AddQbx3Rows(*plugin);
    return;
  }
  AEffect* effect = GetQbx2Effect();
  if (!effect)
    return;
  // Held until the constructor ends, so the values, names and units of all rows are read under one
  // lock on the instance.
  std::lock_guard<std::recursive_mutex> guard(Shell().Instance()->Lock());
  // A negative count from the effect is treated as zero, since it sizes the vectors below.
  const int count = std::max(effect->parameterCount, 0);
  if (Shell().UsesChunks()) {
    // A chunk keeps no values of its own: the editor's set takes the
    // effect's current ones.
    QVector<float> values(count);
    for (int i = 0; i < count; ++i)
      values[i] = effect->getParameter ? effect->getParameter(effect, i) : 0.0f;
    if (TQbxOpcodes* own = OwnSet())
      own->SetParameterValues(values);
  }
  m_rows.resize(count);
  for (int i = 0; i < count; ++i) {
    TRow& row = m_rows[i];
    row.index = i;
    row.value = effect->getParameter ? effect->getParameter(effect, i) : 0.0f;
    row.name = EffectText(effect, QbxOpcode::kGetParameterName, i);
    row.unit = EffectText(effect, QbxOpcode::kGetParameterLabel, i);
  }
}

TGenericQbxPluginUi::TGenericQbxPluginUi(const TPluginRef& ref, TQbx3Plugin* plugin, int context)
    : TQbxPluginUi(ref, plugin, context)
{
  m_resizeMode = kGeneratedEditor;
  m_buildsIntoParent = true;
  if (plugin)
    AddQbx3Rows(*plugin);
}

// Adds a row for each parameter the plug-in reports as visible. Hidden ones are skipped, so a
// row's position and its parameter index can differ: with parameters 0, 1 and 2 and 1 hidden, row
// 1 holds index 2.
void TGenericQbxPluginUi::AddQbx3Rows(TQbx3Plugin& plugin)
{
  // Without a controller there is nothing to show.
  if (!plugin.EnsureController())
    return;
  for (int i = 0; i < plugin.GetParameterCount(); ++i) {
    Qbx::ParameterInfo info{};
    if (!plugin.GetVisibleParameterInfo(i, info))
      continue;
    TRow row;
    row.index = i;
    // The id is kept as decimal text, the form in which the plug-in's value calls take it;
    // OnUpdatedParameter turns it back into a number to compare.
    row.id = QByteArray::number(info.id);
    row.steps = info.stepCount;
    row.value = plugin.GetParameterValue(row.id);
    const QString shortTitle = QString::fromUtf16(info.shortTitle);
    // The short title is preferred because the name sits in a narrow column; the full title stands
    // in when the short one is empty.
    row.name = shortTitle.isEmpty() ? QString::fromUtf16(info.title) : shortTitle;
    row.unit = QString::fromUtf16(info.units);
    m_rows.append(row);
  }
}

// Asks the plug-in for the text of a normalized value, which need not be the current one:
// AddControl uses this to learn the texts of all steps in advance. Call it only with a Qbx3
// plug-in present, as the pointer is not checked.
QString TGenericQbxPluginUi::Qbx3Text(const TRow& row, double normalized, const QString& fallback) const
{
  const QString text = GetQbx3Plugin()->GetParameterValueString(row.id, QString(), normalized);
  return text.isEmpty() ? fallback : text;
}

QString TGenericQbxPluginUi::ValueTextOf(int row) const
{
  const TRow* found = row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
  return found && found->valueLabel ? found->valueLabel->text() : QString();
}

void TGenericQbxPluginUi::BuildPluginView(void*, QSize*, void**, void**, bool, const QPoint&)
{
  QWidget* view = GetViewWidget();
  if (!view)
    return;
  QGridLayout* grid = LayGenericEditorGrid(view, int(m_rows.size()));
  const int nameWidth = GenericRowNameWidth(view);
  for (int r = 0; r < m_rows.size(); ++r) {
    TRow& row = m_rows[r];
    QHBoxLayout* box = nullptr;
    QGridLayout* inner = nullptr;
    QFrame* frame = NewGenericRowFrame(view, &box, &inner);
    // The frame is the Qt parent of the labels and controls and deletes them with itself; the row
    // only borrows the pointers.
    auto* name = new QLabel(row.name, frame);
    name->setMinimumWidth(nameWidth);
    inner->addWidget(name, 0, 0, 1, 2);
    // Values are not typed here: the value is a label.
    row.valueLabel = new QLabel(frame);
    row.valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    inner->addWidget(row.valueLabel, 1, 0);
    inner->addWidget(new QLabel(row.unit, frame), 1, 1);
    AddControl(r, frame, box);
    grid->addWidget(frame, r, 1);
  }
  // The controls were made without values, so every row is drawn once from its stored value.
  Display(-1, true);
  SubscribeToDisplay();
}

// Chooses the control from the step count. A Qbx2 parameter counts as having no steps and so gets
// the continuous slider; the branches that call Qbx3Text are reached with a Qbx3 plug-in only. The
// connections capture the row number r, so m_rows must keep its order and size while the view
// exists.
void TGenericQbxPluginUi::AddControl(int r, QFrame* frame, QHBoxLayout* box)
{
  TRow& row = m_rows[r];
  const bool qbx3 = GetQbx3Plugin() != nullptr;
  const int steps = qbx3 ? row.steps : 0;
  auto addSlider = [&](int maximum, int tick, int single, int page) {
    box->addSpacerItem(new QSpacerItem(80, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row.slider = new QSlider(Qt::Horizontal, frame);
    row.slider->setObjectName(QStringLiteral("ParameterSlider%1").arg(r));
    row.slider->setMinimumWidth(200);
    row.slider->setTickPosition(QSlider::TicksBothSides);
    row.slider->setRange(0, maximum);
    row.slider->setTickInterval(tick);
    row.slider->setSingleStep(single);
    row.slider->setPageStep(page);
    connect(row.slider, &QSlider::valueChanged, this, [this, r] { _ValueChanged(r); });
    box->addWidget(row.slider, 1);
    return row.slider;
  };
  QWidget* control = nullptr;
  if (steps == 1) {
    const QString off = Qbx3Text(row, 0.0, QStringLiteral("Off"));
    const QString on = Qbx3Text(row, 1.0, QStringLiteral("On"));
    const bool plainOff = off.isEmpty() || off == QLatin1String("0") || off == QLatin1String("0.0");
    const bool plainOn = on.isEmpty() || on == QLatin1String("1") || on == QLatin1String("1.0");
    // Bare "0" and "1" tell the user no more than a tick does, so a check box with the parameter's
    // name is enough. Any other wording, such as "Off" and "On", is shown on a pair of radio
    // buttons.
    if (plainOff && plainOn) {
      row.checkBox = new QCheckBox(row.name, frame);
      connect(row.checkBox, &QCheckBox::clicked, this, [this, r] { _ValueChanged(r); });
      box->addWidget(row.checkBox, 1);
      control = row.checkBox;
    } else {
      row.offButton = new QRadioButton(off, frame);
      row.onButton = new QRadioButton(on, frame);
      // Both buttons share the frame as parent, which makes Qt treat them as exclusive. The
      // clicked signal comes from the user's action and not from setChecked, so redrawing does not
      // report a change.
      for (QRadioButton* button : {row.offButton, row.onButton}) {
        connect(button, &QRadioButton::clicked, this, [this, r] { _ValueChanged(r); });
        box->addWidget(button, 1);
      }
      control = row.onButton;
    }
  } else if (steps >= 2 && steps <= kMostListedSteps) {
    // A list when every step has a text of words; a stepped slider when
    // one of them is empty or a plain number.
    QStringList texts;
    bool listed = true;
    // A step count of n means n + 1 values: with 4 steps the texts are asked for at 0, 0.25, 0.5,
    // 0.75 and 1. The loop stops at the first text that rules a list out.
    for (int j = 0; j <= steps && listed; ++j) {
      const QString text = Qbx3Text(row, double(j) / steps, QString());
      bool digitsOnly = !text.isEmpty();
      for (QChar c : text)
        digitsOnly = digitsOnly && c.isDigit();
      listed = !text.isEmpty() && !digitsOnly;
      texts << text;
    }
    if (listed) {
      box->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
      row.listBox = new QComboBox(frame);
      row.listBox->setMaxVisibleItems(20);
      // The step number is stored as item data; _ValueChanged reads it back and Display searches
      // for it.
      for (int j = 0; j < texts.size(); ++j)
        row.listBox->addItem(texts[j], j);
      connect(row.listBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
              [this, r] { _ValueChanged(r); });
      box->addWidget(row.listBox, 1);
      control = row.listBox;
    } else {
      control = addSlider(steps, steps > 20 ? 20 : 1, 1, 1);
    }
  } else if (steps > kMostListedSteps) {
    control = addSlider(steps, 20, 1, 1);
  } else {
    // The continuous range 0..1 in steps of 0.001, in at most 20 ticks.
    control = addSlider(kSliderRange, kSliderRange / 20, 10, 100);
  }
  // Lists, radio pairs and check boxes show their value themselves.
  if ((row.listBox || row.offButton || row.checkBox) && row.valueLabel)
    row.valueLabel->hide();
  // Tags the control with its parameter: the id text for Qbx3, the index for Qbx2.
  control->setProperty("_zid_ParamId", qbx3 ? QVariant(row.id) : QVariant(row.index));
  // For a radio pair `control` is the On button, so the Off button needs its own tag. A pair
  // exists for Qbx3 rows only, hence the id without a check.
  if (row.offButton)
    row.offButton->setProperty("_zid_ParamId", QVariant(row.id));
}

// Clears the borrowed widget pointers before the base class takes the view down, so that a later
// Display or ValueTextOf finds null instead of a deleted widget. Names and values stay in the
// rows, ready for another BuildPluginView.
void TGenericQbxPluginUi::DestroyPluginView()
{
  for (TRow& row : m_rows) {
    row.valueLabel = nullptr;
    row.slider = nullptr;
    row.checkBox = nullptr;
    row.offButton = row.onButton = nullptr;
    row.listBox = nullptr;
  }
  TPluginEditorHost::DestroyPluginView();
}

// Without a view the result is an invalid QSize.
QSize TGenericQbxPluginUi::GetViewSize()
{
  QWidget* view = GetViewWidget();
  return view ? view->minimumSizeHint() : QSize(-1, -1);
}

// Redraws one row, or all of them when `row` is negative; a row past the end draws nothing. The
// value text is always refreshed, the control only with updateControls.
void TGenericQbxPluginUi::Display(int row, bool updateControls)
{
  AEffect* effect = GetQbx2Effect();
  TQbx3Plugin* plugin = GetQbx3Plugin();
  if (m_rows.isEmpty() || (!effect && !plugin))
    return;
  const int first = row < 0 ? 0 : row;
  const int last = row < 0 ? int(m_rows.size()) - 1 : row;
  for (int r = first; r <= last && r < m_rows.size(); ++r) {
    TRow& entry = m_rows[r];
    if (entry.valueLabel)
      entry.valueLabel->setText(plugin ? Qbx3Text(entry, entry.value, QString())
                                       : EffectText(effect, QbxOpcode::kGetParameterText, entry.index));
    if (!updateControls)
      continue;
    const int steps = plugin ? entry.steps : 0;
    // Turns the normalized value into a control position, the reverse of _ValueChanged. With 4
    // steps 0.5 gives position 2; on the continuous slider 0.437 gives 437. Rounding matters, as a
    // fraction such as 0.29 may land just below its whole position and would otherwise be cut to
    // the one before.
    const int position = steps == 1  ? int(std::lround(entry.value))
                         : steps > 0 ? int(std::lround(steps * entry.value))
                                     : int(std::lround(entry.value * kSliderRange));
    if (entry.slider) {
      // Without the blocker, setValue would emit valueChanged and lead back into _ValueChanged,
      // which itself calls Display.
      const QSignalBlocker blocker(entry.slider);
      entry.slider->setValue(position);
    }
    if (entry.checkBox) {
      const QSignalBlocker blocker(entry.checkBox);
      entry.checkBox->setChecked(position != 0);
      entry.checkBox->setText(entry.name);
    }
    if (entry.offButton) {
      const QSignalBlocker off(entry.offButton);
      const QSignalBlocker on(entry.onButton);
      // Qt ignores unchecking the checked button of an exclusive pair; checking the other one is
      // what moves the mark, so both calls together work in either direction.
      entry.offButton->setChecked(position == 0);
      entry.onButton->setChecked(position == 1);
    }
    if (entry.listBox) {
      const QSignalBlocker blocker(entry.listBox);
      entry.listBox->setCurrentIndex(entry.listBox->findData(position));
    }
  }
}

// Carries a control's position into the row and the plug-in, then redraws the row so that its text
// follows.
void TGenericQbxPluginUi::_ValueChanged(int row)
{
  if (row < 0 || row >= m_rows.size())
    return;
  TRow& entry = m_rows[row];
  if (TQbx3Plugin* plugin = GetQbx3Plugin()) {
    int position = 0;
    if (entry.slider)
      position = entry.slider->value();
    else if (entry.listBox)
      position = entry.listBox->currentData().toInt();
    else if (entry.checkBox)
      position = entry.checkBox->isChecked() ? 1 : 0;
    else if (entry.offButton)
      position = entry.offButton->isChecked() ? 0 : 1;
    // A stepped position is divided by the step count, so position 1 of 4 gives 0.25; a continuous
    // one counts thousandths, so 437 gives 0.437.
    entry.value = entry.steps != 0 ? double(position) / entry.steps : float(position * 0.001);
    // The wrapper tells the controller and edits through the component
    // handler, as the plug-in's own editor would.
    plugin->SetParameterValue(entry.id, entry.value);
    Display(row, true);
    return;
  }
  AEffect* effect = GetQbx2Effect();
  if (!effect || !entry.slider)
    return;
  {
    // The lock covers both the effect and the editor's own set, so the two change together; it is
    // released before the redraw.
    std::lock_guard<std::recursive_mutex> guard(Shell().Instance()->Lock());
    entry.value = float(entry.slider->value() * 0.001);
    if (effect->setParameter)
      effect->setParameter(effect, entry.index, float(entry.value));
    if (TQbxOpcodes* own = OwnSet(); own && !own->IsChunk()) {
      // The set takes its values as a whole: they are copied out, one entry is changed and all are
      // written back. An index beyond the stored values leaves the set as it was.
      QVector<float> values = own->ParameterValues();
      if (entry.index < values.size()) {
        values[entry.index] = float(entry.value);
        own->SetParameterValues(values);
      }
    }
  }
  // The effect hears of the change itself: nothing goes to the element.
  Display(row, true);
}

// Reads every row afresh from the plug-in and redraws them all, for changes that may touch any
// number of parameters at once.
void TGenericQbxPluginUi::ReadAllValues()
{
  if (TQbx3Plugin* plugin = GetQbx3Plugin()) {
    for (TRow& row : m_rows)
      row.value = plugin->GetParameterValue(row.id);
    Display(-1, true);
    return;
  }
  AEffect* effect = GetQbx2Effect();
  if (!effect)
    return;
  {
    // Takes the host's lock before the instance's; code that needs both must keep this order, or
    // two threads could block each other. Both are released before the redraw.
    std::lock_guard<std::recursive_mutex> hostGuard(Lock());
    std::lock_guard<std::recursive_mutex> guard(Shell().Instance()->Lock());
    for (TRow& row : m_rows)
      row.value = effect->getParameter ? effect->getParameter(effect, row.index) : 0.0f;
  }
  Display(-1, true);
}

void TGenericQbxPluginUi::RestoreState(TRefOpcodes* parameters)
{
  // The base class must restore first, since the values are then read back from the plug-in.
  TQbxPluginUi::RestoreState(parameters);
  ReadAllValues();
}

// Takes over a value reported from outside without sending it back to the plug-in. `index` is
// matched against the parameter id for Qbx3 and the parameter index for Qbx2; a parameter without
// a row is ignored.
void TGenericQbxPluginUi::OnUpdatedParameter(int index, double value)
{
  for (int r = 0; r < m_rows.size(); ++r)
    if ((GetQbx3Plugin() ? m_rows[r].id.toInt() : m_rows[r].index) == index) {
      m_rows[r].value = value;
      Display(r, true);
      return;
    }
}

// A handled menu command may have changed any parameter, so all rows are read again; an unhandled
// one leaves them alone.
bool TGenericQbxPluginUi::ExecPresetMenu(int slotIndex, QWidget* parent, const QRect* buttonRect)
{
  const bool handled = TQbxPluginUi::ExecPresetMenu(slotIndex, parent, buttonRect);
  if (handled)
    ReadAllValues();
  return handled;
}
