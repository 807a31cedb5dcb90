/*
 * Turns clicks, drags and menus on one slot's row into calls on the global master section, and
 * redraws from what the section then reports. Build runs once, when the object name arrives: it
 * creates the controls for the row's kind and then attaches. Until then _UpdateControls returns at
 * once. After attaching, the section's change signal leads back to _UpdateControls, which reads
 * the slot's state afresh. The focus is stored in the enabled switch of the frame child, and
 * m_windowWasVisible carries the plug-in window's state from hideEvent to showEvent.
 */
#include "gui/masterwindow/TSlot.h"

#include "engine/master/TMasterSection.h"
#include "engine/master/TMasterSectionOptions.h"
#include "engine/plugins/host/PluginStateConfig.h"
#include "engine/processing/TPlugin.h"
#include "foundation/core/NumberTexts.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/masterwindow/MasterSectionEditorWindows.h"
#include "gui/masterwindow/TPluginMenu.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/widgets/ColoredIcon.h"
#include "gui/widgets/SampleRateMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace MasterSection {

namespace {

// Fetched anew at each use and null while there is no section, so callers test it or go through
// HasPlugin first.
TMasterSection* Master()
{
  return TMasterSection::Global();
}

// The buttons' texts belong to the frame's translations, the row's own
// texts to the row's.
QString FrameTr(const char* text)
{
  return QCoreApplication::translate("MasterSection::TFrame", text);
}

QString Tr(const char* text)
{
  return QCoreApplication::translate("MasterSection::TSlot", text);
}

// A row button's icon in the style's icon colours.
void TintIcon(QToolButton* button)
{
  SetColoredIconForMode(button, ModernStyleData::Color(ModernStyleData::kToolIcon),
                        ModernStyleData::Palette().color(QPalette::Disabled, QPalette::ButtonText));
}

// A row button: its icon by name (its text stands in while the program
// has no such icon), tool tip and What's This text, in the row's group
// colour. It starts visible exactly when it is a switch.
QToolButton* MakeButton(QWidget* parent, const char* name, const QString& text, const char* icon,
                        const QString& tip, const QString& help, bool checkable)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setIcon(Icon(QString::fromLatin1(icon)));
  button->setIconSize(QSize(16, 16));
  button->setToolTip(tip);
  button->setWhatsThis(help);
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  button->setFixedSize(20, 20);
  // A click on a row button leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setProperty("_zid_GroupColor", 5);
  TintIcon(button);
  button->setVisible(checkable);
  return button;
}

// The brackets around the name of a locked plug-in.
const QString g_openBracket = QStringLiteral("[");
const QString g_closeBracket = QStringLiteral("]");

// A slot index as the drag data carries it.
QByteArray IntToByteArray(int value)
{
  // Decimal text: slot 12 travels as the two characters "12", and IntFromByteArray reports through
  // ok when the bytes are no number.
  return QByteArray::number(value);
}

int IntFromByteArray(const QByteArray& bytes, bool* ok)
{
  return bytes.toInt(ok);
}

// The nearest enclosing master-section window.
QWidget* EnclosingMasterWindow(QWidget* widget)
{
  // Compares the class by name, so the window's header is not needed here. A null widget gives
  // null, which StartDrag relies on when the cursor is over no widget of the program.
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (w->inherits("MasterSection::TWindow"))
      return w;
  return nullptr;
}

} // namespace

const QString& TSlot::DragFormat()
{
  static const QString format = QStringLiteral("application/Sonmira-MsSlot");
  return format;
}

TSlot::TSlotFocus::TSlotFocus(QWidget* row) : QWidget(row)
{
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Disabled means not focused: this switch is the row's focus state, which IsFocused and the
  // frame's paintEvent both read.
  setEnabled(false);
}

void TSlot::TSlotFocus::paintEvent(QPaintEvent*)
{
  if (testAttribute(Qt::WA_ForceDisabled))
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(ModernStyleData::Palette().color(QPalette::Active, QPalette::Highlight));
  painter.setBrush(Qt::NoBrush);
  // The half pixel puts the one-pixel line on pixel centres. In a row of 200 by 20 the frame runs
  // from 0.5 to 199.5 and from 0.5 to 19.5, so the line fills the outermost pixels without being
  // cut or blurred.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

TSlot::TSlot(QWidget* parent) : QWidget(parent), m_focus(new TSlotFocus(this))
{
  setProperty("_zid_DeafToDragWindow", true);
  // The kind depends on the name, so nothing can be built in the constructor. A later change of
  // name neither rebuilds the row nor changes its kind.
  connect(this, &QObject::objectNameChanged, this, [this] {
    if (!m_built)
      Build();
  });
}

void TSlot::Build()
{
  // Set before the end of Build because AttachToMaster and _UpdateControls, both called below, do
  // nothing while it is false.
  m_built = true;
  const QString name = objectName();
  // Only the prefix counts, so "m_effectSlot3" gives an effect row. A name matching no prefix
  // leaves kUnknownRow, which gets the plug-in controls without a solo button.
  if (name.startsWith(QLatin1String("m_effectSlot")))
    m_kind = kEffectRow;
  else if (name.startsWith(QLatin1String("m_finalProcessingSlot")))
    m_kind = kFinalRow;
  else if (name.startsWith(QLatin1String("m_resamplingSlot")))
    m_kind = kResamplingRow;
  else if (name.startsWith(QLatin1String("m_playbackProcessingSlot")))
    m_kind = kPlaybackRow;
  m_menuKind = m_kind == kFinalRow ? 2 : 1;

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 1, 2, 1);
  layout->setSpacing(1);
  m_label = new QLabel(this);
  m_label->setObjectName(QStringLiteral("SlotName"));
  m_label->setMinimumWidth(20);
  // The label's width comes from the layout and not from its text; otherwise a long plug-in name
  // would widen the row instead of being shortened by UpdateLabelText.
  m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_label->installEventFilter(this);
  if (m_kind == kResamplingRow) {
    m_preferredRateButton = MakeButton(
        this, "PreferredRate", Tr("Device"), "match_audio_device 16", FrameTr("Use Preferred Sample Rate"),
        FrameTr("The sample rate is converted to match your preferred sample rate setting for the "
                "audio device.\n\n$EXCLAM$<b>This resampling step is for playback only, it is "
                "excluded from rendering.</b>"),
        true);
    // Wide enough for its text while the program draws no icon for it.
    if (m_preferredRateButton->icon().isNull())
      m_preferredRateButton->setFixedWidth(56);
    m_preferredRateButton->setAutoRaise(false);
    m_rateCombo = new QComboBox(this);
    m_rateCombo->setObjectName(QStringLiteral("RateCombo"));
    m_rateCombo->setVisible(false);
    layout->addWidget(m_preferredRateButton);
    // The label and the rate combo share the same stretch. SetSampleRate shows one and hides the
    // other, so whichever is visible fills the row.
    layout->addWidget(m_label, 1);
    layout->addWidget(m_rateCombo, 1);
    // The button follows the section's resampling once the row is attached.
    connect(m_preferredRateButton, &QToolButton::clicked, this, [this](bool checked) {
      // Releasing the button goes to a fixed rate, the last one chosen in the combo, and not to
      // resampling off.
      if (TMasterSection* master = Master())
        master->SetResampling(checked ? kResamplingFollow : kResamplingFixed,
                              GetLastSelectedSampleRate(m_rateCombo));
    });
  } else {
    layout->addWidget(m_label, 1);
    m_presetButton = MakeButton(this, "Presets", QStringLiteral("P"), "cabinet 16", FrameTr("Presets"),
                                FrameTr("Save or restore a plug-in preset."), false);
    m_addButton = MakeButton(this, "AddOptions", QStringLiteral("+"), "plus 16", FrameTr("Add Effect"),
                             FrameTr("Add a plug-in to this slot."), false);
    layout->addWidget(m_presetButton);
    layout->addWidget(m_addButton);
    if (m_kind == kEffectRow) {
      m_soloButton = MakeButton(
          this, "Solo", QStringLiteral("S"), "solo 16", FrameTr("Solo (Bypass)"),
          FrameTr("<b>Solo</b>: if activated, all plug-ins except this one are bypassed during playback."),
          true);
      layout->addWidget(m_soloButton);
      connect(m_soloButton, &QToolButton::clicked, this, &TSlot::_Solo);
    }
    m_bypassButton =
        MakeButton(this, "Bypass", QStringLiteral("B"), "bypass 16", FrameTr("Bypass Processing"),
                   FrameTr("If this option is activated, the plug-in is bypassed during playback. "
                           "If \"Exclude bypassed plug-ins\" is activated in the Render dialog, "
                           "the plug-in is also bypassed for rendering."),
                   true);
    layout->addWidget(m_bypassButton);
    connect(m_bypassButton, &QToolButton::clicked, this, &TSlot::_Bypass);
    // The menu opens on the press, not on a full click. The button is lifted first, so it is not
    // left drawn as pressed and the later release makes no click. Hiding it does no harm to the
    // placing, as a hidden button keeps its geometry.
    connect(m_addButton, &QToolButton::pressed, this, [this] {
      SetHoverButtonsVisible(false);
      m_addButton->setDown(false);
      ShowPluginMenu();
    });
    connect(m_presetButton, &QToolButton::pressed, this, [this] {
      SetHoverButtonsVisible(false);
      m_presetButton->setDown(false);
      ShowPresetMenu();
    });
  }
  // Comes after the controls are made, since attaching checks the preferred-rate button and
  // updates the whole row.
  AttachToMaster();
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(20);
  _UpdateControls();
}

// Can be called repeatedly: it does nothing until the row is built and the section exists, and
// nothing again once attached. A row built before the section needs a later call.
void TSlot::AttachToMaster()
{
  TMasterSection* master = Master();
  if (m_attached || !master || !m_built)
    return;
  m_attached = true;
  // Queued, so the row updates from the event loop and not in the middle of the section's own
  // change. Slots here that need the new look at once call _UpdateControls themselves.
  connect(master, &TMasterSection::SignalDataChange, this, &TSlot::_UpdateControls, Qt::QueuedConnection);
  if (m_kind == kResamplingRow) {
    m_preferredRateButton->setChecked(master->ResamplingMode() == kResamplingFollow);
    connect(master, &TMasterSection::SignalSampleRateSettingChange, this, [this](qint32 mode, int rate) {
      // setChecked does not emit clicked, so showing the section's mode does not send it back as a
      // new request.
      m_preferredRateButton->setChecked(mode == kResamplingFollow);
      SetSampleRate(rate);
    });
  }
  SetSlotIndex(m_slot);
}

// Also notes whether the new slot's plug-in window is open, so that the next showEvent acts on
// this slot and not on the previous one. An invalid slot leaves that note unchanged.
void TSlot::SetSlotIndex(slotIndex_t slot)
{
  m_slot = slot;
  if (TMasterSection* master = Master(); master && IsValidSlot(slot))
    m_windowWasVisible = master->GetSlotInfo(slot);
  _UpdateControls();
}

void TSlot::SetRowState(int state)
{
  m_rowState = state;
  _UpdateControls();
}

void TSlot::SetExternalBypassButton(QAbstractButton* button)
{
  m_externalBypass = button;
  if (button)
    connect(button, &QAbstractButton::clicked, this, &TSlot::_Bypass);
}

// True implies that the section exists and the slot index is valid, which is why callers use
// Master() without a further test after it.
bool TSlot::HasPlugin() const
{
  TMasterSection* master = Master();
  return master && IsValidSlot(m_slot) && master->GetSlotElement(m_slot);
}

bool TSlot::IsShown() const
{
  TMasterSection* master = Master();
  // GetSlotInfo is read here as whether the slot's plug-in window is shown.
  return master && IsValidSlot(m_slot) && master->GetSlotInfo(m_slot);
}

// The tests run from strongest to weakest. With the section off the result is 3 whatever the slot
// holds; an inactive slot gives 0 even if its window is open; an active one gives 2 when shown and
// 1 otherwise, except in an add row.
int TSlot::ImageIndex() const
{
  TMasterSection* master = Master();
  if (!m_masterOn)
    return 3;
  if (!master || !IsValidSlot(m_slot) || !master->IsSlotActive(m_slot))
    return 0;
  if (IsShown())
    return 2;
  return m_rowState == kAddRow ? 0 : 1;
}

void TSlot::_UpdateControls()
{
  if (!m_built)
    return;
  TMasterSection* master = Master();
  setAttribute(Qt::WA_Hover, m_rowState != kAddRow);
  const bool hasPlugin = HasPlugin();
  // An empty slot counts as inactive, which disables solo and bypass below.
  const bool active = hasPlugin && master->IsSlotActive(m_slot);
  if (m_soloButton) {
    m_soloButton->setEnabled(active);
    m_soloButton->setChecked(master && master->IsSoloSlot(m_slot));
    m_soloButton->setVisible(m_rowState == kNormalRow);
  }
  if (m_bypassButton) {
    m_bypassButton->setEnabled(active);
    // QuerySlotFlag holds the bypass state. As with solo above, setChecked emits no clicked, so
    // _Bypass is not called from here.
    m_bypassButton->setChecked(hasPlugin && master->QuerySlotFlag(m_slot));
    m_bypassButton->setVisible(m_rowState == kNormalRow);
  }
  if (m_addButton) {
    const bool addRow = m_rowState == kAddRow;
    // One button has two roles: in an add row it is a lasting plus sign, elsewhere it opens the
    // options and shows while the mouse is over the enabled row.
    m_addButton->setVisible(addRow || (underMouse() && isEnabled()));
    m_addButton->setText(addRow ? QStringLiteral("+") : QStringLiteral("\u2026"));
    SetAddButtonIcon(addRow);
    m_addButton->setToolTip(addRow ? FrameTr("Add Effect") : FrameTr("Effect Options"));
    m_addButton->setWhatsThis(
        addRow ? FrameTr("Add a plug-in to this slot.")
               : FrameTr("Opens a context menu to remove, shift, deactive, lock or change a "
                         "plug-in."));
  }
  if (m_presetButton)
    m_presetButton->setVisible(false);
  if (m_rowState == kAddRow)
    m_label->setVisible(false);
  else if (m_kind == kResamplingRow)
    m_label->setVisible(!master || master->ResamplingMode() != kResamplingFixed);
  else
    m_label->setVisible(true);
  // The resampling row holds no plug-in, so its text must not be greyed for lack of an active one.
  m_label->setEnabled(active || m_kind == kResamplingRow);
  if (const TPlugin* plugin = hasPlugin ? master->GetSlotElement(m_slot) : nullptr)
    m_pluginName = PluginDisplayName(plugin->GetName(), plugin->ref.GetType() == kPluginTypeQbx3);
  else
    m_pluginName.clear();
  QPalette palette = m_label->palette();
  const bool resamplingOff = m_kind == kResamplingRow && master && master->ResamplingMode() == kResamplingOff;
  // Greyed when the section is off, the slot is inactive or resampling is off. White goes with a
  // shown plug-in, whose row is filled with the highlight colour.
  const QColor colour =
      !m_masterOn || (!active && m_kind != kResamplingRow) || resamplingOff
          ? ModernStyleData::Palette().color(QPalette::Disabled, QPalette::WindowText)
          : (IsShown() ? QColor(Qt::white) : ModernStyleData::Palette().color(QPalette::WindowText));
  palette.setColor(QPalette::WindowText, colour);
  m_label->setPalette(palette);
  UpdateLabelText();
  update();
}

void TSlot::SetAddButtonIcon(bool addRow)
{
  // The section asks every row to update after each of its changes, and
  // loading and tinting the icon cost more than the rest of an update: the
  // icon is made again only when the image or its tint would differ.
  const TAddButtonLook look{
      addRow, m_addButton->iconSize(), ModernStyleData::Color(ModernStyleData::kToolIcon).rgba(),
      ModernStyleData::Palette().color(QPalette::Disabled, QPalette::ButtonText).rgba()};
  // The stored look is empty at first, so the first call makes the icon.
  if (m_addButtonLook && *m_addButtonLook == look)
    return;
  m_addButton->setIcon(Icon(addRow ? QStringLiteral("plus 16") : QStringLiteral("plugin 16")));
  TintIcon(m_addButton);
  m_addButtonLook = look;
}

// Runs after each update and each resize, because the shortened text depends on the label's
// present width. The tool tip keeps the full name, with brackets when locked. A resize can come
// before Build, when there is no label yet. The resampling row's text is set by SetSampleRate
// instead.
void TSlot::UpdateLabelText()
{
  if (!m_label || m_kind == kResamplingRow)
    return;
  QString text = m_pluginName;
  if (!text.isEmpty() && Master() && Master()->IsSlotLocked(m_slot))
    text = g_openBracket + text + g_closeBracket;
  m_label->setText(m_label->fontMetrics().elidedText(text, Qt::ElideRight, m_label->width()));
  m_label->setToolTip(text);
}

void TSlot::SetSampleRate(int rate)
{
  if (m_kind != kResamplingRow || !m_rateCombo)
    return;
  // With 0 passed, a last choice of 48000 gives 48000; with no earlier choice the rate becomes
  // 44100.
  if (rate < 1)
    rate = GetLastSelectedSampleRate(m_rateCombo) > 0 ? GetLastSelectedSampleRate(m_rateCombo) : 44100;
  TMasterSection* master = Master();
  const EResampling mode = master ? master->ResamplingMode() : kResamplingOff;
  // Holds back the combo's signals until the function returns, so filling it and selecting the
  // rate raise no change signals.
  const QSignalBlocker blocker(m_rateCombo);
  if (mode == kResamplingFixed) {
    m_label->setVisible(false);
    m_rateCombo->setVisible(true);
    SetupSampleRateCombo(m_rateCombo, rate, [](int chosen) {
      if (TMasterSection* master = Master())
        master->SetResamplerRate(chosen, true);
    });
    SelectSampleRateInCombo(m_rateCombo, rate, true);
    m_rateCombo->setEnabled(true);
  } else {
    m_label->setVisible(true);
    m_rateCombo->setVisible(false);
    // The follow mode can only have come from an existing section, so master is not null where its
    // sample rate is read.
    m_label->setText(mode == kResamplingFollow ? QStringFromSampleRate(master->SampleRate()) : Tr("Off"));
  }
}

// The menu is fetched by kind and window, and learns the slot only when shown. A given place puts
// it at that rectangle's bottom left; without one it opens under the add button.
void TSlot::ShowPluginMenu(const QRect& place)
{
  if (m_kind == kResamplingRow || !IsValidSlot(m_slot) || !Master())
    return;
  QWidget* window = EnclosingMasterWindow(this);
  TPluginMenu* menu = TPluginMenuBuilder::Instance().GetMenu(m_menuKind, window ? window : this->window());
  const QPoint at = place.isValid()
                        ? place.bottomLeft()
                        : (m_addButton ? m_addButton->mapToGlobal(QPoint(0, m_addButton->height()))
                                       : mapToGlobal(QPoint(0, height())));
  TPluginMenu::ShowForSlot(menu, at, m_slot);
}

void TSlot::ShowPresetMenu(const QRect& place)
{
  TMasterSection* master = Master();
  TPlugin* plugin = master && HasPlugin() ? master->SlotAt(m_slot) : nullptr;
  if (!plugin)
    return;
  QWidget* button = m_presetButton ? m_presetButton : static_cast<QWidget*>(this);
  const QRect rect = place.isValid() ? place : QRect(button->mapToGlobal(QPoint()), button->size());
  // The slot's index, not a name box: a loaded preset's name becomes the
  // slot's and its window's title.
  PluginWindowNeighbours().ShowPluginPresetMenu(this, plugin, nullptr, m_slot, rect);
}

void TSlot::RemovePlugin()
{
  if (HasPlugin())
    Master()->RemovePlugin(m_slot);
}

void TSlot::ToggleWindowShading()
{
  if (HasPlugin())
    ToggleSlotWindowShading(m_slot);
  _UpdateControls();
}

void TSlot::_Bypass(bool on)
{
  // SetSlotValue is the call that sets bypass, the state QuerySlotFlag reads back.
  if (HasPlugin())
    Master()->SetSlotValue(m_slot, on, true, -1);
}

void TSlot::_Solo(bool on)
{
  // Only effect slots can be soloed, so a request from another kind of row is dropped.
  if (HasPlugin() && IsEffectSlot(m_slot))
    Master()->Solo(m_slot, on);
}

void TSlot::_Monitor(bool on)
{
  // SetActiveSlot concerns monitoring, with MonitoredSlot as its reading side; switching a plug-in
  // on or off is _Activate's work.
  if (HasPlugin())
    Master()->SetActiveSlot(m_slot, on);
}

void TSlot::_Lock(bool on)
{
  if (HasPlugin())
    Master()->SetSlotLocked(m_slot, on);
  _UpdateControls();
}

void TSlot::_Activate(bool on)
{
  TMasterSection* master = Master();
  if (!HasPlugin())
    return;
  // Bypass and monitoring are cleared before the plug-in is switched off, so neither stays set on
  // an inactive slot. Switching on again does not restore them.
  if (!on) {
    if (master->QuerySlotFlag(m_slot))
      master->SetSlotValue(m_slot, false, true, -1);
    if (master->MonitoredSlot() == m_slot)
      master->SetActiveSlot(m_slot, false);
  }
  master->SetSlotProperty(m_slot, on);
}

void TSlot::_Show()
{
  if (HasPlugin())
    Master()->UpdateSlotWindow(m_slot, !IsShown());
  _UpdateControls();
}

void TSlot::_ToggleVisibility()
{
  if (!HasPlugin())
    return;
  TMasterSection* master = Master();
  // Read before the signals go out, so the decision below rests on the state at the time of the
  // click.
  const bool reportedVisible = master->GetSlotInfo(m_slot);
  if (PluginWindowModes().masterSectionPluginUiSelection == TPluginWindowModes::kMasterChainWindow) {
    emit SignalShowTab(m_slot);
    emit SignalFocusedSlot(m_slot);
    // Another slot's tab is in front: bringing this one forward is all.
    if (!reportedVisible && IsChainWindowVisible()) {
      master->UpdateSlotWindow(m_slot, true);
      _UpdateControls();
      return;
    }
  }
  // A shown editor folded to its title bar unfolds instead of closing.
  const bool show = !reportedVisible || IsSlotWindowShaded(m_slot);
  master->UpdateSlotWindow(m_slot, show);
  _UpdateControls();
}

void TSlot::_OnOff(bool on)
{
  m_masterOn = on;
  _UpdateControls();
}

void TSlot::SetFocused(bool on)
{
  // Ends a repeated request early, so SignalFocusedSlot is not sent twice for the same state.
  if (on == IsFocused())
    return;
  // Must precede setFocus: focusInEvent then finds the row already focused and does not send the
  // signal a second time. Turning the focus off clears the frame but leaves the keyboard focus
  // alone.
  m_focus->setEnabled(on);
  if (on) {
    setFocus(Qt::OtherFocusReason);
    emit SignalFocusedSlot(m_slot);
  }
  _UpdateControls();
}

// An add row's plus button is left alone because it stays visible there. The preset button needs a
// plug-in to act on.
void TSlot::SetHoverButtonsVisible(bool visible)
{
  if (m_addButton && m_rowState != kAddRow)
    m_addButton->setVisible(visible);
  if (m_presetButton)
    m_presetButton->setVisible(visible && HasPlugin());
}

bool TSlot::eventFilter(QObject* watched, QEvent* event)
{
  // isEnabled is the row's own state. The label itself is disabled for an inactive plug-in, but a
  // filter still sees its events, so a Ctrl click can switch that plug-in on again.
  if (watched == m_label && event->type() == QEvent::MouseButtonRelease && isEnabled()) {
    auto* release = static_cast<QMouseEvent*>(event);
    TMasterSection* master = Master();
    // With a plug-in, a plain click toggles its window and a Ctrl click its active state. A right
    // click, or a click with no plug-in, opens the menu.
    if (release->button() != Qt::RightButton && HasPlugin()) {
      if (release->modifiers() & Qt::ControlModifier)
        _Activate(!master->IsSlotActive(m_slot));
      else
        _ToggleVisibility();
    } else if (m_kind != kResamplingRow) {
      SetHoverButtonsVisible(false);
      // A release at (300, 200) gives a one-pixel rectangle at (300, 199), whose bottom left is
      // that same point, so the menu opens one pixel above the cursor.
      ShowPluginMenu(QRect(release->globalPos(), QSize(1, 1)).translated(0, -1));
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TSlot::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& style = ModernStyleData::Palette();
  QColor fill;
  switch (ImageIndex()) {
  case 1:
    fill = style.color(QPalette::Base).lighter(130);
    break;
  case 2:
    fill = style.color(QPalette::Highlight);
    break;
  case 3:
    fill = style.color(QPalette::Window).darker(130);
    break;
  default:
    fill = style.color(QPalette::Window).darker(115);
    break;
  }
  painter.setPen(fill.darker(120));
  painter.setBrush(fill);
  // The half pixels keep the outline sharp, and the rest leaves a free margin of two pixels at the
  // sides and one above and below, which separates neighbouring rows.
  painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 1.5, -2.5, -1.5), 3, 3);
}

void TSlot::enterEvent(QEvent* event)
{
  if (isEnabled() && m_rowState != kAddRow)
    SetHoverButtonsVisible(true);
  QWidget::enterEvent(event);
}

void TSlot::leaveEvent(QEvent* event)
{
  // Unlike enterEvent this does not ask whether the row is enabled, so a row disabled under the
  // mouse still loses its hover buttons.
  if (m_rowState != kAddRow)
    SetHoverButtonsVisible(false);
  QWidget::leaveEvent(event);
}

void TSlot::mousePressEvent(QMouseEvent* event)
{
  m_pressPosition = event->pos();
  m_pressed = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void TSlot::mouseMoveEvent(QMouseEvent* event)
{
  // Distance is counted as across plus down: with a drag distance of 10, moving 6 across and 4
  // down starts the drag.
  if (m_pressed && (event->buttons() & Qt::LeftButton) &&
      (event->pos() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
    // Cleared first because the drag's own loop takes the release, and mouseReleaseEvent may not
    // run to clear it.
    m_pressed = false;
    StartDrag();
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void TSlot::mouseReleaseEvent(QMouseEvent* event)
{
  m_pressed = false;
  // The label is hidden in an add row, so its event filter does not open the menu for the same
  // release.
  if (m_rowState == kAddRow && m_kind != kResamplingRow) {
    if (m_presetButton)
      m_presetButton->setVisible(false);
    ShowPluginMenu(QRect(event->globalPos(), QSize(1, 1)).translated(0, -1));
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void TSlot::StartDrag()
{
  if (!isEnabled() || !HasPlugin() || m_kind == kResamplingRow)
    return;
  auto* data = new QMimeData;
  data->setData(DragFormat(), IntToByteArray(m_slot));
  // The drag takes ownership of the data, and Qt deletes the drag itself when it is done.
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->setPixmap(grab());
  // The picture is the whole row, so the press position keeps it under the cursor just where it
  // was gripped.
  drag->setHotSpot(m_pressPosition);
  const slotIndex_t slot = m_slot;
  // The drag's loop holds the mouse until the drop, so nothing re-enters
  // this press; the slot index is kept above since the drop may refill it.
  const Qt::DropAction done = drag->exec(Qt::MoveAction, Qt::IgnoreAction);
  if (done == Qt::IgnoreAction) {
    // Released outside every master-section window: the plug-in goes.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (!EnclosingMasterWindow(under) && Master())
      Master()->RemovePlugin(slot);
  }
}

bool TSlot::AcceptsDrop(const QDropEvent* event) const
{
  // Only rows of this program drag slot indexes; another instance's
  // index means nothing here.
  return event->mimeData()->hasFormat(DragFormat()) && qobject_cast<TSlot*>(event->source()) != nullptr;
}

void TSlot::dragEnterEvent(QDragEnterEvent* event)
{
  if (AcceptsDrop(event))
    event->acceptProposedAction();
}

void TSlot::dropEvent(QDropEvent* event)
{
  if (!AcceptsDrop(event))
    return;
  _Drop(event->mimeData());
  // Makes exec in StartDrag return MoveAction. An ignored drop would come back as IgnoreAction,
  // the result after which a plug-in may be removed. This holds for a drop on the row's own slot
  // too, where _Drop moves nothing.
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void TSlot::_Drop(const QMimeData* data)
{
  TMasterSection* master = Master();
  if (!data || !master || !data->hasFormat(DragFormat()) || !IsValidSlot(m_slot))
    return;
  bool ok = false;
  const slotIndex_t from = IntFromByteArray(data->data(DragFormat()), &ok);
  // Text that is no number, an invalid index and the row's own slot are all dropped without a
  // change.
  if (ok && IsValidSlot(from) && from != m_slot)
    master->MoveSlot(from, m_slot, false);
}

void TSlot::focusInEvent(QFocusEvent* event)
{
  QWidget::focusInEvent(event);
  // Covers focus that arrives by keyboard or click. After SetFocused the frame is already on and
  // this is skipped.
  if (!IsFocused()) {
    m_focus->setEnabled(true);
    emit SignalFocusedSlot(m_slot);
    _UpdateControls();
  }
}

void TSlot::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Reopens the window that was open when the row was last hidden or given its slot.
  if (HasPlugin() && m_windowWasVisible)
    Master()->UpdateSlotWindow(m_slot, true);
}

void TSlot::hideEvent(QHideEvent* event)
{
  QWidget::hideEvent(event);
  TMasterSection* master = Master();
  if (!master || !IsValidSlot(m_slot))
    return;
  // Noted before the window is closed below; read afterwards it would be false and showEvent would
  // not reopen it.
  m_windowWasVisible = master->GetSlotInfo(m_slot);
  if (TMasterSectionOptions::Instance().hidePluginsWithMasterSection && m_windowWasVisible)
    master->UpdateSlotWindow(m_slot, false);
}

bool TSlot::IsFocused() const
{
  // Its own switch: a disabled row disables the frame too, and stays focused.
  return !m_focus->testAttribute(Qt::WA_ForceDisabled);
}

void TSlot::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // Over the row's controls, which it lets the mouse reach.
  m_focus->setGeometry(rect());
  // The frame is made in the constructor, before Build adds the controls, and later children stack
  // above earlier ones.
  m_focus->raise();
  UpdateLabelText();
}

QSize TSlot::minimumSizeHint() const
{
  // The height matches the fixed height set in Build.
  return QSize(80, 20);
}

} // namespace MasterSection
