/*
 * The dialog loads its settings on first show and saves them in done() when accepted. Edits of
 * watched controls all end in _PresetChanged, which tells listeners, refreshes the preset box and
 * re-checks the apply button.
 */
#include "platform/zid/TDialog.h"

#include "platform/zid/TPresetBox.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>

TDialog::TDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void TDialog::WatchPresetChange(QObject* control)
{
  // The first matching class decides the signal. Line edits and combo boxes report only what the
  // user does, whereas sliders, text edits and toggles also report changes made by code. A control
  // of another class is not connected.
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    connect(button, &QAbstractButton::toggled, this, &TDialog::_PresetChanged);
  else if (auto* edit = qobject_cast<QLineEdit*>(control))
    connect(edit, &QLineEdit::textEdited, this, &TDialog::_PresetChanged);
  else if (auto* combo = qobject_cast<QComboBox*>(control))
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &TDialog::_PresetChanged);
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
    connect(spin, &QAbstractSpinBox::editingFinished, this, &TDialog::_PresetChanged);
  else if (auto* slider = qobject_cast<QAbstractSlider*>(control))
    connect(slider, &QAbstractSlider::valueChanged, this, &TDialog::_PresetChanged);
  else if (auto* group = qobject_cast<QGroupBox*>(control))
    connect(group, &QGroupBox::toggled, this, &TDialog::_PresetChanged);
  else if (auto* text = qobject_cast<QTextEdit*>(control))
    connect(text, &QTextEdit::textChanged, this, &TDialog::_PresetChanged);
}

void TDialog::_PresetChanged()
{
  emit SignalPresetChanged();
  if (m_presetBox)
    m_presetBox->UpdateTitleHL();
  _CheckCanApply();
}

void TDialog::_CheckCanApply()
{
  if (m_applyButton)
    m_applyButton->setEnabled(CanApply());
}

void TDialog::showEvent(QShowEvent* event)
{
  if (!m_loaded) {
    // Set before loading, so that a nested show event cannot load twice; hiding and showing again
    // keeps the user's edits.
    m_loaded = true;
    OnLoadConfig();
    _CheckCanApply();
  }
  QDialog::showEvent(event);
}

void TDialog::done(int result)
{
  if (result == Accepted) {
    // Returning without the base call leaves the dialog open and saves nothing. Results other than
    // Accepted skip this block and simply close.
    if (!CanApply() || !CommitData())
      return;
    SaveData();
    OnSaveConfig();
  }
  QDialog::done(result);
}
