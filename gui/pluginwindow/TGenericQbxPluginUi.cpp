#include "gui/pluginwindow/TGenericQbxPluginUi.h"

#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "foundation/base/plugins/AEffect.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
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
  buffer[sizeof buffer - 1] = 0;
  return QString::fromLatin1(buffer);
}

} // namespace

TGenericQbxPluginUi::TGenericQbxPluginUi(const TPluginRef& ref, const QString& pluginFile,
                                         TRefOpcodes* existingSet, int context)
    : TQbxPluginUi(ref, pluginFile, existingSet, nullptr, false, context)
{
  m_resizeMode = kGeneratedEditor;
  m_buildsIntoParent = true;
  AEffect* effect = GetQbx2Effect();
  if (!effect)
    return;
  std::lock_guard<std::recursive_mutex> guard(Shell().Instance()->Lock());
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
  if (auto* frame = qobject_cast<QFrame*>(view))
    frame->setFrameShape(QFrame::StyledPanel);
  view->resize(100, 10);
  auto* grid = new QGridLayout(view);
  if (m_rows.size() == 1)
    grid->setRowStretch(0, 1);
  grid->setSpacing(1);
  grid->setContentsMargins(0, 0, 0, 0);
  const int nameWidth = QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("AAAAAAAAAAAAAA"));
  for (int r = 0; r < m_rows.size(); ++r) {
    TRow& row = m_rows[r];
    auto* frame = new QFrame(view);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* box = new QHBoxLayout(frame);
    box->setContentsMargins(2, 2, 2, 2);
    auto* inner = new QGridLayout;
    inner->setVerticalSpacing(0);
    box->addLayout(inner);
    auto* name = new QLabel(row.name, frame);
    name->setMinimumWidth(nameWidth);
    inner->addWidget(name, 0, 0, 1, 2);
    // A version 2 effect takes no typed values: its value is a label.
    row.valueLabel = new QLabel(frame);
    row.valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    inner->addWidget(row.valueLabel, 1, 0);
    inner->addWidget(new QLabel(row.unit, frame), 1, 1);
    box->addSpacerItem(new QSpacerItem(80, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row.slider = new QSlider(Qt::Horizontal, frame);
    row.slider->setObjectName(QStringLiteral("ParameterSlider%1").arg(r));
    row.slider->setMinimumWidth(200);
    row.slider->setTickPosition(QSlider::TicksBothSides);
    row.slider->setRange(0, kSliderRange);
    // The continuous range 0..1 in steps of 0.001, in at most 20 ticks.
    row.slider->setTickInterval(kSliderRange / 20);
    row.slider->setSingleStep(10);
    row.slider->setPageStep(100);
    row.slider->setProperty("_zid_ParamId", row.index);
    connect(row.slider, &QSlider::valueChanged, this, [this, r] { _ValueChanged(r); });
    box->addWidget(row.slider, 1);
    grid->addWidget(frame, r, 1);
  }
  Display(-1, true);
  SubscribeToDisplay();
}

void TGenericQbxPluginUi::DestroyPluginView()
{
  for (TRow& row : m_rows) {
    row.valueLabel = nullptr;
    row.slider = nullptr;
  }
  TPluginEditorHost::DestroyPluginView();
}

QSize TGenericQbxPluginUi::GetViewSize()
{
  QWidget* view = GetViewWidget();
  return view ? view->minimumSizeHint() : QSize(-1, -1);
}

void TGenericQbxPluginUi::Display(int row, bool updateControls)
{
  AEffect* effect = GetQbx2Effect();
  if (m_rows.isEmpty() || !effect)
    return;
  const int first = row < 0 ? 0 : row;
  const int last = row < 0 ? int(m_rows.size()) - 1 : row;
  for (int r = first; r <= last && r < m_rows.size(); ++r) {
    TRow& entry = m_rows[r];
    if (entry.valueLabel)
      entry.valueLabel->setText(EffectText(effect, QbxOpcode::kGetParameterText, entry.index));
    if (updateControls && entry.slider) {
      const QSignalBlocker blocker(entry.slider);
      entry.slider->setValue(int(std::lround(entry.value * kSliderRange)));
    }
  }
}

void TGenericQbxPluginUi::_ValueChanged(int row)
{
  AEffect* effect = GetQbx2Effect();
  if (!effect || row < 0 || row >= m_rows.size() || !m_rows[row].slider)
    return;
  TRow& entry = m_rows[row];
  {
    std::lock_guard<std::recursive_mutex> guard(Shell().Instance()->Lock());
    entry.value = float(entry.slider->value() * 0.001);
    if (effect->setParameter)
      effect->setParameter(effect, entry.index, entry.value);
    if (TQbxOpcodes* own = OwnSet(); own && !own->IsChunk()) {
      QVector<float> values = own->ParameterValues();
      if (entry.index < values.size()) {
        values[entry.index] = entry.value;
        own->SetParameterValues(values);
      }
    }
  }
  // The effect hears of the change itself: nothing goes to the element.
  Display(row, true);
}

void TGenericQbxPluginUi::ReadAllValues()
{
  AEffect* effect = GetQbx2Effect();
  if (!effect)
    return;
  {
    std::lock_guard<std::recursive_mutex> hostGuard(Lock());
    std::lock_guard<std::recursive_mutex> guard(Shell().Instance()->Lock());
    for (TRow& row : m_rows)
      row.value = effect->getParameter ? effect->getParameter(effect, row.index) : 0.0f;
  }
  Display(-1, true);
}

void TGenericQbxPluginUi::RestoreState(TRefOpcodes* parameters)
{
  TQbxPluginUi::RestoreState(parameters);
  ReadAllValues();
}

void TGenericQbxPluginUi::OnUpdatedParameter(int index, double value)
{
  for (int r = 0; r < m_rows.size(); ++r)
    if (m_rows[r].index == index) {
      m_rows[r].value = float(value);
      Display(r, true);
      return;
    }
}

bool TGenericQbxPluginUi::ExecPresetMenu(int slotIndex, QWidget* parent, const QRect* buttonRect)
{
  const bool handled = TQbxPluginUi::ExecPresetMenu(slotIndex, parent, buttonRect);
  if (handled)
    ReadAllValues();
  return handled;
}
