/*
 * Builds the transport bar's form in two steps: the constructor only fixes the sizes, and Setup
 * creates the controls and appends them to one horizontal layout, so the order of the code is the
 * order on screen. Buttons come from CreateTransportButton, and SetCommandHelp gives those that
 * stand for a command its texts. The extension's first state is taken from g_transportFlags; later
 * changes go through SetExtensionVisible. ExtensionWidth walks the same layout up to the toggle,
 * so it depends on the order in which Setup adds items.
 */
#include "gui/transport/Ui_TransportBar.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/appkit/TLabelWithPixmapBackground.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/TToolButtonGroup.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/TransportSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QSpacerItem>

namespace {

// The context here is "TransportBar", while the unit menu of the time display translates in
// "TTransportBar"; a text moved between them needs its translation moved too.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TransportBar", text);
}

QString KeyShortcutAsString(int key)
{
  return QKeySequence(key).toString(QKeySequence::NativeText);
}

// The time display's font: font 6 in bold.
constexpr int kTimeFont = 6;
// The width measurement and the label both use this font and style; if they differed, the fixed
// width would no longer suit the text.
constexpr int kTimeFontStyle = 1;

} // namespace

// The control pointers stay null until Setup runs, which is why the methods that Qt can call
// earlier test them.
Ui_TransportBar::Ui_TransportBar(QWidget* parent)
    : QFrame(parent), m_loopPopupMode(0), m_controlHeight(25), m_buttonWidth(38), m_narrowButtonWidth(25),
      m_iconSize(16), m_groupSpacing(10)
{
  setObjectName(QStringLiteral("TransportBarForm"));
}

// Measures a fixed sample text, not the current time, so the bar keeps its width while the digits
// run.
int Ui_TransportBar::GetTimeDisplayWidth()
{
  return QFontMetrics(TCommonFontSet::Font(kTimeFont, kTimeFontStyle))
      .horizontalAdvance(QStringLiteral("00shs00smns00sss000sms"));
}

// An empty icon name leaves the icon to the caller. The width set here is the normal one; callers
// that want a narrow button set it again afterwards.
TTransportToolButton* Ui_TransportBar::CreateTransportButton(const QString& icon, int colorGroup)
{
  auto* button = new TTransportToolButton(this);
  if (!icon.isEmpty())
    button->setIcon(Icon(icon));
  button->setIconSize(QSize(m_iconSize, m_iconSize));
  button->setFixedSize(m_buttonWidth, m_controlHeight);
  button->setProperty("_zid_GroupColor", colorGroup);
  return button;
}

void Ui_TransportBar::SetCommandHelp(QToolButton* button, const char* command) const
{
  // The button stands for the command, as a ribbon button with a menu does.
  button->setProperty("_zid_CommandKey", QByteArray(command));
  // The registry's action is the first source of the texts. Without a registry or an action, the
  // command's seed supplies tool tip and what's-this, translated here, and no status tip. With
  // neither, the button keeps the texts it had.
  const TAction* action = m_registry ? m_registry->CreateAction(command) : nullptr;
  if (!action) {
    if (const TAction::TSeed* seed = TAction::FindSeed(command)) {
      button->setToolTip(QCoreApplication::translate("TAction", seed->text));
      button->setWhatsThis(QCoreApplication::translate("TAction", seed->whatsThis));
    }
    return;
  }
  button->setToolTip(action->toolTip());
  button->setWhatsThis(action->whatsThis());
  button->setStatusTip(action->statusTip());
}

// Call it once, before the controls are used. A null registry is accepted: the help texts then
// come from the seeds and the extension command is left alone.
void Ui_TransportBar::Setup(TActionRegistry* registry)
{
  m_registry = registry;
  // Read once, so that the command, the toggle button and the visible controls all start in the
  // same state.
  const bool extension = g_transportFlags.showTransportExtension;

  m_mainLayout = new QHBoxLayout(this);
  m_mainLayout->setSpacing(0);
  m_mainLayout->setContentsMargins(0, 0, 0, 0);

  m_presetBox = new TPresetBox(this);
  m_presetBox->setObjectName(QStringLiteral("m_presetBox"));
  m_presetBox->setProperty("_zid_PresetBoxStyle", 1);
  m_presetBox->setMinimumWidth(140);
  m_presetBox->setFixedWidth(GetTimeDisplayWidth());
  m_presetBox->setFixedHeight(m_controlHeight);
  m_mainLayout->addWidget(m_presetBox);
  m_mainLayout->addItem(new QSpacerItem(m_groupSpacing, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));

  auto* firstGroup = new TToolButtonGroup(this);
  firstGroup->setObjectName(QStringLiteral("m_firstExtensionGroup"));
  auto* secondGroup = new TToolButtonGroup(this);
  secondGroup->setObjectName(QStringLiteral("m_secondExtensionGroup"));
  m_firstExtensionGroup = firstGroup;
  m_secondExtensionGroup = secondGroup;
  m_mainLayout->addWidget(m_firstExtensionGroup);
  m_mainLayout->addItem(new QSpacerItem(m_groupSpacing, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));
  m_mainLayout->addWidget(m_secondExtensionGroup);
  m_mainLayout->addItem(new QSpacerItem(m_groupSpacing, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));

  // The narrow width replaces the one CreateTransportButton has just fixed. Modes that stay on are
  // checkable; the three play buttons only trigger.
  auto addTo = [this](TToolButtonGroup* group, TTransportToolButton* button, const char* command,
                      bool checkable) {
    button->setFixedWidth(m_narrowButtonWidth);
    button->setCheckable(checkable);
    SetCommandHelp(button, command);
    group->AddButton(button);
    return button;
  };
  auto* skip = CreateTransportButton(QString(), 5);
  // This icon is built from a pixmap requested in black, so the button is created with an empty
  // icon name.
  skip->setIcon(QIcon(Pixmap(QStringLiteral("skip 16"), Qt::black, k_colorizeFill)));
  m_skipButton = addTo(firstGroup, skip, "ActSkipMode", true);
  m_preRollButton = addTo(firstGroup, CreateTransportButton(QStringLiteral("play_pre_roll 16"), 2),
                          "ActTogglePreRoll", true);
  m_postRollButton = addTo(firstGroup, CreateTransportButton(QStringLiteral("stop_post_roll 16"), 2),
                           "ActTogglePostRoll", true);
  m_playRangeButton =
      addTo(secondGroup, CreateTransportButton(QStringLiteral("play_range 16"), 1), "ActPlayRange2", false);
  m_playFromAnchorButton = addTo(secondGroup, CreateTransportButton(QStringLiteral("play_from 16"), 1),
                                 "ActPlayFromAnchor", false);
  m_playTillAnchorButton = addTo(secondGroup, CreateTransportButton(QStringLiteral("play_till 16"), 1),
                                 "ActPlayTillAnchor", false);

  if (TAction* command = registry ? registry->CreateAction("ActToggleTransportExtension") : nullptr) {
    // Setting the check state would otherwise emit the command's signals while the form is half
    // built and m_extendButton is still null.
    const QSignalBlocker blocker(command);
    command->setCheckable(true);
    command->setChecked(extension);
  }
  m_extendButton = CreateTransportButton(QString(), 1);
  m_extendButton->setObjectName(QStringLiteral("ExtendTransportBarButton"));
  // Must follow the assignment of m_extendButton, because the method returns without doing
  // anything while it is null.
  UpdateExtensionToggleIcon();
  m_extendButton->setAutoRaise(true);
  m_extendButton->setFixedWidth(m_narrowButtonWidth);
  m_extendButton->setCheckable(true);
  m_extendButton->setChecked(extension);
  m_extendButton->setToolTip(Tr("Extend Transport Bar"));
  m_extendButton->setProperty("CheckStateWithIcon", true);
  // A click shows or hides the extension as the command does, so the button stands for it.
  m_extendButton->setProperty("_zid_CommandKey", QByteArray("ActToggleTransportExtension"));
  m_mainLayout->addWidget(m_extendButton);

  auto* transport = new QHBoxLayout;
  transport->setSpacing(0);
  m_mainLayout->addLayout(transport);
  m_toStartButton = CreateTransportButton(QStringLiteral("back 16"), 1);
  m_toStartButton->setFixedWidth(m_narrowButtonWidth);
  SetCommandHelp(m_toStartButton, "ActMoveCursorToStart");
  m_toEndButton = CreateTransportButton(QStringLiteral("next 16"), 1);
  m_toEndButton->setFixedWidth(m_narrowButtonWidth);
  SetCommandHelp(m_toEndButton, "ActMoveCursorToEnd");
  m_previousAnchorButton = CreateTransportButton(QStringLiteral("fast_rewind 16"), 1);
  SetCommandHelp(m_previousAnchorButton, "ActPrevAnchor");
  m_previousAnchorButton->setAutoRepeat(true);
  m_previousAnchorButton->setAutoRepeatInterval(200);
  // Set after SetCommandHelp, which would otherwise replace this text with the command's own tool
  // tip.
  m_previousAnchorButton->setToolTip(Tr("Move Playback Position Backwards"));
  m_nextAnchorIconName = QStringLiteral("fast_forward 16");
  m_nextAnchorButton = CreateTransportButton(m_nextAnchorIconName, 1);
  SetCommandHelp(m_nextAnchorButton, "ActNextAnchor");
  m_nextAnchorButton->setAutoRepeat(true);
  // While the button is held it triggers again every 200 ms, five times a second.
  m_nextAnchorButton->setAutoRepeatInterval(200);
  m_nextAnchorButton->setToolTip(Tr("Move Playback Position Forwards"));
  m_loopIconName = QStringLiteral("loop 16");
  m_loopButton = CreateTransportButton(m_loopIconName, 2);
  m_loopButton->setCheckable(true);
  // The stored mode 0 is QToolButton::DelayedPopup: a click toggles the loop, and holding the
  // button opens a menu if it has one.
  m_loopButton->setPopupMode(QToolButton::ToolButtonPopupMode(m_loopPopupMode));
  SetCommandHelp(m_loopButton, "ActLoop");
  m_stopButton = CreateTransportButton(QStringLiteral("stop 16"), 1);
  m_stopButton->setToolTip(Tr("Stop Playback") + '\n' + KeyShortcutAsString(Qt::Key_0));
  m_stopButton->setWhatsThis(Tr("Stop playback. If playback is already stopped, the edit cursor jumps to the "
                                "previous start position."));
  m_playIconName = QStringLiteral("play 16");
  m_playButton = CreateTransportButton(m_playIconName, 3);
  m_playButton->setCheckable(true);
  m_playButton->setToolTip(Tr("Start Playback from Cursor") + '\n' + KeyShortcutAsString(Qt::Key_Enter));
  m_playButton->setWhatsThis(Tr("Start playback from cursor."));
  m_recordButton = CreateTransportButton(QStringLiteral("record 16"), 4);
  SetCommandHelp(m_recordButton, "ActRecord");
  // This list sets the order on screen, whatever the order of creation above.
  for (QWidget* button : {m_toStartButton, m_toEndButton, m_previousAnchorButton, m_nextAnchorButton,
                          m_loopButton, m_stopButton, m_playButton, m_recordButton})
    transport->addWidget(button);

  m_mainLayout->addItem(new QSpacerItem(m_groupSpacing, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
  // Appends the label to the main layout, so it has to come after everything that stands to its
  // left.
  SetUpTimeDisplay(this);

  // The search is recursive and reaches the buttons inside the groups as well. A button created
  // after this point would miss the property.
  for (QToolButton* button : findChildren<QToolButton*>())
    button->setProperty("_zid_HoverOnlyPopupMenuArrow", true);
  SetExtensionVisible(extension);
}

// Needs m_mainLayout, to which the label is added.
void Ui_TransportBar::SetUpTimeDisplay(QWidget* parent)
{
  m_timeDisplay = new TLabelWithPixmapBackground(parent);
  m_timeDisplay->setObjectName(QStringLiteral("m_timeDisplay"));
  m_mainLayout->addWidget(m_timeDisplay);
  m_timeDisplay->SetBackgroundPixmap(Pixmap(QStringLiteral("Controls/LabelBackground1")));
  m_timeDisplay->setFont(TCommonFontSet::Font(kTimeFont, kTimeFontStyle));
  m_timeDisplay->setFrameShape(QFrame::NoFrame);
  m_timeDisplay->setMargin(5);
  m_timeDisplay->setAlignment(Qt::AlignCenter);
  // The label draws its text in the WindowText colour, so the palette's BrightText colour is
  // copied there to make the text use it.
  QPalette palette = m_timeDisplay->palette();
  palette.setBrush(QPalette::WindowText, QBrush(palette.color(QPalette::BrightText)));
  m_timeDisplay->setPalette(palette);
  m_timeDisplay->setFixedHeight(m_controlHeight);
  m_timeDisplay->setFixedWidth(GetTimeDisplayWidth());
  m_timeDisplay->setWhatsThis(
      Tr("This displays the edit cursor or playback position. Click to edit the time units."));
}

void Ui_TransportBar::UpdateExtensionToggleIcon()
{
  if (!m_extendButton)
    return;
  QIcon icon;
  // On is the checked state, in which the extension is shown, and Off the unchecked one.
  icon.addPixmap(Pixmap(QStringLiteral("extend_left 16")), QIcon::Normal, QIcon::On);
  icon.addPixmap(Pixmap(QStringLiteral("extend_right 16")), QIcon::Normal, QIcon::Off);
  m_extendButton->setIcon(icon);
}

void Ui_TransportBar::SetExtensionVisible(bool visible)
{
  // The cast gives all three list entries one type, which the braced list needs. Null entries are
  // skipped, so a call before Setup does nothing. Neither the setting nor the toggle's check state
  // changes here; the caller keeps them in step.
  for (QWidget* widget :
       {static_cast<QWidget*>(m_presetBox), m_firstExtensionGroup, m_secondExtensionGroup}) {
    if (widget)
      widget->setVisible(visible);
  }
}

int Ui_TransportBar::ExtensionWidth() const
{
  // As the layout places them: a widget's minimum may exceed its hint.
  int width = 0;
  // Before Setup there is no layout and the result is 0.
  for (int i = 0; m_mainLayout && i < m_mainLayout->count(); ++i) {
    QLayoutItem* item = m_mainLayout->itemAt(i);
    if (item->widget() == m_extendButton)
      break;
    // A hidden widget's item counts as empty and adds nothing. Spacers hold no widget and are left
    // out, as they take their room whether or not the extension shows. With widgets of 160, 75 and
    // 75 pixels the result is 310, without the three spacers of 10.
    if (item->widget() && !item->isEmpty())
      width += item->sizeHint().width();
  }
  return width;
}

void Ui_TransportBar::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Has the layout worked out again for the form as it is now shown.
  if (m_mainLayout)
    m_mainLayout->update();
}

void Ui_TransportBar::changeEvent(QEvent* event)
{
  QFrame::changeEvent(event);
  // The toggle's pixmaps are fetched again for the new style. Before Setup this does nothing.
  if (event->type() == QEvent::StyleChange)
    UpdateExtensionToggleIcon();
}
