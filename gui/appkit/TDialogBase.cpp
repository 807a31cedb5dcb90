/*
 * Runs the load, edit and accept steps of a dialog on the widget given to the constructor. The
 * first show loads settings and data with change notices suspended; later edits of watched
 * controls reach ControlChanged(), which notifies, refreshes the preset title and re-checks the
 * apply button. Accepting commits first and saves after.
 */
#include "gui/appkit/TDialogBase.h"

#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/TitleFit.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>

TDialogBase::TDialogBase(QWidget* widget) : m_widget(widget) {}

TDialogBase::~TDialogBase() = default;

void TDialogBase::WatchPresetChange(QObject* control)
{
  // Line edits and combo boxes report only the user's actions here, but toggled, valueChanged and
  // textChanged also fire when code sets the control, which is why loading suspends changes. A
  // control of another type is ignored.
  const auto changed = [this] { ControlChanged(); };
  if (auto* group = qobject_cast<QGroupBox*>(control))
    QObject::connect(group, &QGroupBox::toggled, m_widget, changed);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    QObject::connect(button, &QAbstractButton::toggled, m_widget, changed);
  else if (auto* edit = qobject_cast<QLineEdit*>(control))
    QObject::connect(edit, &QLineEdit::textEdited, m_widget, changed);
  else if (auto* combo = qobject_cast<QComboBox*>(control))
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), m_widget, changed);
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
    QObject::connect(spin, &QAbstractSpinBox::editingFinished, m_widget, changed);
  else if (auto* slider = qobject_cast<QAbstractSlider*>(control))
    QObject::connect(slider, &QAbstractSlider::valueChanged, m_widget, changed);
  else if (auto* text = qobject_cast<QTextEdit*>(control))
    QObject::connect(text, &QTextEdit::textChanged, m_widget, changed);
}

void TDialogBase::WatchPresetChangeG(QGroupBox* group)
{
  WatchPresetChange(group);
}

void TDialogBase::SetMainPresetBox(TPresetBox* box)
{
  m_presetBox = box;
  if (box)
    QObject::connect(box, &TPresetBox::SignalLoadedPreset, m_widget, [this] {
      // Controls filled from a preset must not count as edits. ControlChanged() returns early
      // meanwhile, hence the explicit check at the end.
      TSuspendChanges suspend(*this);
      AfterLoadPreset();
      CheckCanApply();
    });
}

void TDialogBase::SetCommonButtonIcons()
{
  QStyle* style = m_widget->style();
  for (QDialogButtonBox* box : m_widget->findChildren<QDialogButtonBox*>()) {
    for (QAbstractButton* button : box->buttons()) {
      // Buttons without a standard role answer NoButton and keep their own icon.
      switch (box->standardButton(button)) {
      case QDialogButtonBox::Ok:
        button->setIcon(style->standardIcon(QStyle::SP_DialogOkButton));
        break;
      case QDialogButtonBox::Cancel:
        button->setIcon(style->standardIcon(QStyle::SP_DialogCancelButton));
        break;
      case QDialogButtonBox::Help:
        button->setIcon(style->standardIcon(QStyle::SP_DialogHelpButton));
        break;
      default:
        break;
      }
    }
  }
}

// Copies the text once, so the buddies' help must be set before this runs.
void TDialogBase::SetLabelsWhatsThis()
{
  for (QLabel* label : m_widget->findChildren<QLabel*>())
    if (label->buddy() && label->whatsThis().isEmpty())
      label->setWhatsThis(label->buddy()->whatsThis());
}

void TDialogBase::HideCloseButton()
{
  for (QDialogButtonBox* box : m_widget->findChildren<QDialogButtonBox*>())
    if (QAbstractButton* close = box->button(QDialogButtonBox::Close))
      close->hide();
}

void TDialogBase::SetFixedHeight()
{
  // Brings the layout up to date first, so that the size hint counts widgets just added or hidden.
  if (QLayout* layout = m_widget->layout())
    layout->activate();
  m_widget->setFixedHeight(m_widget->sizeHint().height());
}

// Qt applies a changed modality when the window is next shown, so call this before showing it.
void TDialogBase::InitModelessSys()
{
  m_widget->setWindowModality(Qt::NonModal);
  m_widget->setAttribute(Qt::WA_ShowModal, false);
  m_modelessSet = true;
}

void TDialogBase::CheckCanApply()
{
  if (m_applyButton)
    m_applyButton->setEnabled(CanApply());
}

void TDialogBase::ControlChanged()
{
  // A suspended change is dropped, not queued; whoever suspends has to call CheckCanApply()
  // afterwards.
  if (m_suspended > 0)
    return;
  OnPresetChanged();
  if (m_presetBox)
    m_presetBox->UpdateTitleHL();
  CheckCanApply();
}

void TDialogBase::RunFirstShow()
{
  if (m_loaded)
    return;
  // Set before loading, so a show event during the load cannot start a second one; hiding and
  // showing again does not reload.
  m_loaded = true;
  {
    TSuspendChanges suspend(*this);
    OnLoadConfig();
    LoadData();
  }
  CheckCanApply();
  FitWidthToTitle(*m_widget);
  // Centring follows the resizing, as it needs the final size: a frame 400 wide over a parent 1000
  // wide at x 100 lands at x 400.
  if (m_openPosition == 1) {
    const QWidget* parent = m_widget->parentWidget() ? m_widget->parentWidget()->window() : nullptr;
    const QRect area = parent ? parent->frameGeometry() : m_widget->screen()->availableGeometry();
    QRect frame = m_widget->frameGeometry();
    frame.moveCenter(area.center());
    m_widget->move(frame.topLeft());
  }
  if (m_startFocus)
    m_startFocus->setFocus();
  QPointer<QWidget> widget(m_widget);
  // The zero timeout runs AfterShow() from the event loop, once the current show event has been
  // handled.
  QTimer::singleShot(0, m_widget, [this, widget] {
    if (widget)
      AfterShow();
  });
}

bool TDialogBase::RunAccept()
{
  // CommitData() runs only if CanApply() agrees, and a refusal by either leaves data and settings
  // unsaved.
  if (!CanApply() || !CommitData())
    return false;
  SaveData();
  OnSaveConfig();
  return true;
}

bool TDialogBase::CommitData()
{
  // A number typed into a field that still has the focus counts.
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
    if (m_widget->isAncestorOf(edit))
      emit edit->editingFinished();
  return true;
}

// A widget without an object name gets an empty key, which means its size is neither read nor
// stored; dialogs of the same name share one size.
QString TDialogBase::GeometryKey() const
{
  const QString name = m_widget->objectName();
  return name.isEmpty() ? QString() : QStringLiteral("DialogSize/") + name;
}

void TDialogBase::OnLoadConfig()
{
  const QString key = GeometryKey();
  // Equal limits mean a fixed size. After SetFixedHeight() alone the widths still differ, so the
  // width is restored.
  if (key.isEmpty() || m_widget->minimumSize() == m_widget->maximumSize())
    return;
  const QSize size = TAppSettings::OpenStartupStore()->value(key).toSize();
  // A missing key gives an invalid size and changes nothing. Each side is raised separately: 300
  // by 500 with a minimum of 400 by 200 becomes 400 by 500.
  if (size.isValid())
    m_widget->resize(size.expandedTo(m_widget->minimumSize()));
}

// Reached through RunAccept(), so a resize followed by Cancel in a TDialog is not kept.
void TDialogBase::OnSaveConfig()
{
  const QString key = GeometryKey();
  if (!key.isEmpty() && m_widget->minimumSize() != m_widget->maximumSize())
    TAppSettings::OpenStartupStore()->setValue(key, m_widget->size());
}
