/*
 * Builds a ribbon panel: controls in a grid, with a title row below. Commands come by key from the
 * ribbon's action registry, reached through the section; they become tool buttons through
 * NewButton, which hands them to Insert to be placed by the panel's layout code. Changes of an
 * action flow to its control through the action's changed signal. Row and column counters remember
 * where the next control goes, so the order of the Add calls is the order on screen. A fold
 * helper, made on first need, swaps the panel for a single button when room is short.
 */
#include "gui/appkit/TRibbonPanel.h"

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbon.h"
#include "gui/appkit/TRibbonPanelFold.h"
#include "gui/appkit/TRibbonSection.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// ControlKeys recognises a separator by this object name alone, so no other control may carry it.
const char* const kSeparatorName = "RibbonSeparator";
// The command a button's own action stands for.
const char* const kCommandKeyProperty = "_zid_CommandKey";

// An unlisted size falls back to the small 16 pixels.
int IconPixels(int iconSize)
{
  switch (iconSize) {
  case TRibbonPanel::kIconMedium:
    return 24;
  case TRibbonPanel::kIconLarge:
    return 32;
  default:
    return 16;
  }
}

// A readable text for a command whose table gives it none: the words of its
// key without the "Act" prefix ("ActWaveNudgeLeft" reads "Wave Nudge Left").
QString TextFromKey(const QByteArray& key)
{
  const QString name = QString::fromLatin1(key.startsWith("Act") ? key.mid(3) : key);
  QString text;
  for (int i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    if (c == '_') {
      text += ' ';
      continue;
    }
    // A capital starts a word only after a lower-case letter or a digit, so a run of capitals
    // stays together: "ActShowMIDIEditor" reads "Show MIDIEditor", and "ActZoom_in2Fit" reads
    // "Zoom in2 Fit".
    const bool wordStart = i > 0 && c.isUpper() && (name[i - 1].isLower() || name[i - 1].isDigit());
    if (wordStart)
      text += ' ';
    text += c;
  }
  // Collapses the double spaces that neighbouring underscores leave.
  return text.simplified();
}

// The button shows what its command has: a command without an image shows
// its text rather than an empty face, and one without a text yet shows the
// words of its key, so that every command stays visible and clickable.
void FollowCommandFace(QToolButton* button, QAction* action, Qt::ToolButtonStyle style, const QByteArray& key)
{
  auto apply = [button, action, style, key] {
    const bool hasIcon = !action->icon().isNull();
    // Only the icon-only style is replaced. It is worked out from the requested style each time,
    // so a command that gets its image later goes back to icon only.
    button->setToolButtonStyle(!hasIcon && style == Qt::ToolButtonIconOnly ? Qt::ToolButtonTextOnly : style);
    if (!hasIcon && action->iconText().isEmpty() && !key.isEmpty())
      button->setText(TextFromKey(key));
  };
  apply();
  // Runs after the button has taken the action's own change.
  QObject::connect(action, &QAction::changed, button, apply);
}

// A title as the user reads it: "&&" is one "&" (a plain label would show both).
QString ReadableTitle(const QString& title)
{
  return QString(title).replace(QLatin1String("&&"), QLatin1String("&"));
}

} // namespace

// Keeps the mirror's texts, enabled state and icon equal to the command's, now and on each later
// change. Checked state and visibility are not copied and stay the mirror's own. The mirror is the
// connection's context, so the copying ends when either action is destroyed.
void MirrorAction(QAction* command, QAction* mirror)
{
  auto copy = [command, mirror] {
    mirror->setText(command->text());
    mirror->setIconText(command->iconText());
    mirror->setToolTip(command->toolTip());
    mirror->setWhatsThis(command->whatsThis());
    mirror->setEnabled(command->isEnabled());
    // A button showing a choice of its own keeps its icon.
    if (!mirror->property("_zid_ActionKey").isValid() && !mirror->property("_zid_OwnIcon").toBool())
      mirror->setIcon(command->icon());
  };
  copy();
  QObject::connect(command, &QAction::changed, mirror, copy);
}

TRibbonPanel::TRibbonPanel(TRibbonSection* section, const QString& name, int layout)
    : QWidget(section), m_section(section), m_name(name), m_layoutCode(layout)
{
  setObjectName(name);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 2, 3, 1);
  column->setSpacing(1);
  m_grid = new QGridLayout;
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_grid->setSpacing(1);
  m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addLayout(m_grid, 1);
  auto* titleRow = new QHBoxLayout;
  // Kept so that SetOptionButtonAction can add the corner button beside the title later.
  m_titleRow = titleRow;
  titleRow->setContentsMargins(0, 0, 0, 0);
  // The text is kept as given, since the label holds the readable form, in which "&&" has become
  // "&"; Title returns this one.
  m_titleText = name;
  m_title = new QLabel(ReadableTitle(name), this);
  m_title->setObjectName(QStringLiteral("RibbonPanelTitle"));
  m_title->setAlignment(Qt::AlignHCenter);
  m_title->setEnabled(false); // drawn in the muted colour
  titleRow->addWidget(m_title, 1);
  column->addLayout(titleRow);
}

TRibbonPanel::~TRibbonPanel() = default;

void TRibbonPanel::SetTitle(const QString& title, Qt::Alignment alignment)
{
  m_titleText = title;
  m_title->setText(ReadableTitle(title));
  m_title->setAlignment(alignment);
  if (m_fold)
    m_fold->Refresh();
}

QString TRibbonPanel::Title() const
{
  return m_titleText;
}

// The corner button is made on the first call; later calls only give it another action. The action
// must not be null, as its icon is read at once.
void TRibbonPanel::SetOptionButtonAction(QAction* action)
{
  if (!m_optionButton) {
    m_optionButton = new QToolButton(this);
    m_optionButton->setObjectName(QStringLiteral("RibbonPanelOption"));
    m_optionButton->setAutoRaise(true);
    m_optionButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_optionButton->setIconSize({10, 10});
    m_titleRow->addWidget(m_optionButton);
  }
  m_optionButton->setDefaultAction(action);
  // The corner button of a command without an image shows the small arrow
  // that such buttons commonly have.
  QPointer<QToolButton> button = m_optionButton;
  auto face = [button, action] {
    // Connections to earlier actions stay after a swap, so a change of an action that is no longer
    // the button's is ignored here.
    if (button && button->defaultAction() == action)
      button->setArrowType(action->icon().isNull() ? Qt::DownArrow : Qt::NoArrow);
  };
  face();
  connect(action, &QAction::changed, m_optionButton, face);
}

void TRibbonPanel::SetAllowedVisibility(bool allowed)
{
  m_allowed = allowed;
  setVisible(allowed);
  // The row has more or less room for the other panels.
  if (m_section)
    m_section->_ResetLayoutFully();
}

// Looked up anew on each call. Null when the section, its ribbon or the registry is absent; the
// methods that add by key then add nothing and return null.
TActionRegistry* TRibbonPanel::Registry() const
{
  return m_section && m_section->Ribbon() ? m_section->Ribbon()->ActionRegistry() : nullptr;
}

// The common path for the panel's command and menu buttons. The key comes from the command itself
// or, for an action standing in for one, from its property; with neither it stays empty and no
// text is made up for the button.
QToolButton* TRibbonPanel::NewButton(QAction* action, int iconSize, Qt::ToolButtonStyle style)
{
  auto* button = new QToolButton(this);
  button->setAutoRaise(true);
  button->setToolButtonStyle(style);
  const int pixels = IconPixels(iconSize);
  button->setIconSize({pixels, pixels});
  button->setDefaultAction(action);
  QByteArray key = action->property(kCommandKeyProperty).toByteArray();
  if (auto* command = qobject_cast<TAction*>(action)) {
    key = command->Key();
    button->setObjectName(QString::fromLatin1(key));
  }
  // Must follow setDefaultAction, which sets the button's text from the action and would overwrite
  // the text made from the key.
  FollowCommandFace(button, action, style, key);
  Insert(button, iconSize == kIconLarge);
  return button;
}

QAction* TRibbonPanel::AddActionKey(const QByteArray& key, int iconSize, Qt::ToolButtonStyle style)
{
  TActionRegistry* registry = Registry();
  TAction* action = registry ? registry->CreateAction(key) : nullptr;
  if (!action)
    return nullptr;
  NewButton(action, iconSize, style);
  return action;
}

// The button gets an action of its own that mirrors the command, so its icon and its target can
// differ from the command's. That action is returned, and is the one FindButtonWithAction knows
// the button by.
QAction* TRibbonPanel::AddActionKeyWithMenu(const QByteArray& key, int iconSize, Qt::ToolButtonStyle style,
                                            QMenu* menu, QToolButton::ToolButtonPopupMode mode)
{
  TActionRegistry* registry = Registry();
  TAction* command = registry ? registry->CreateAction(key) : nullptr;
  if (!command)
    return nullptr;
  auto* own = new QAction(this);
  own->setProperty(kCommandKeyProperty, key);
  MirrorAction(command, own);
  QPointer<TActionRegistry> guardedRegistry = registry;
  connect(own, &QAction::triggered, this, [own, command, guardedRegistry] {
    // Read at each click: once a key is stored in this property, the button triggers that command
    // instead of the one it was made for. MirrorAction then leaves the icon alone too.
    const QByteArray chosen = own->property("_zid_ActionKey").toByteArray();
    if (chosen.isEmpty())
      command->trigger();
    else if (guardedRegistry)
      if (TAction* action = guardedRegistry->CreateAction(chosen))
        action->trigger();
  });
  QToolButton* button = NewButton(own, iconSize, style);
  // NewButton names only buttons whose action is a command itself, so the name is set here.
  button->setObjectName(QString::fromLatin1(key));
  if (menu) {
    button->setMenu(menu);
    button->setPopupMode(mode);
  }
  return own;
}

QAction* TRibbonPanel::AddAction(const QIcon& icon, const QString& text, Qt::ToolButtonStyle style,
                                 QMenu* menu, QToolButton::ToolButtonPopupMode mode)
{
  auto* action = new QAction(icon, text, this);
  // The icon size follows the style: text under the icon makes a large button, which takes a whole
  // column in the column layout; other styles make a small one.
  QToolButton* button =
      NewButton(action, style == Qt::ToolButtonTextUnderIcon ? kIconLarge : kIconSmall, style);
  if (menu) {
    button->setMenu(menu);
    button->setPopupMode(mode);
  }
  return action;
}

TMenu* TRibbonPanel::AddMenu(const QIcon& icon, const QString& text, Qt::ToolButtonStyle style)
{
  auto* menu = new TMenu(this);
  menu->setTitle(text);
  menu->setIcon(icon);
  QToolButton* button = NewButton(menu->menuAction(), kIconSmall, style);
  // A press opens the menu at once instead of triggering the button's own action.
  button->setPopupMode(QToolButton::InstantPopup);
  return menu;
}

// The box shows the command's state and never decides it. The optional out parameter receives the
// action from AddWidget, which controls the box's enabled state and visibility; it is left
// untouched when the command cannot be made.
QCheckBox* TRibbonPanel::AddCheckBox(const QByteArray& key, bool addIcon, QAction** widgetAction)
{
  TActionRegistry* registry = Registry();
  TAction* command = registry ? registry->CreateAction(key) : nullptr;
  if (!command)
    return nullptr;
  auto* box = new QCheckBox(this);
  box->setObjectName(QString::fromLatin1(key));
  auto follow = [box, command, addIcon] {
    // Keeps the state copied from the command from reaching listeners of the box as if the user
    // had toggled it.
    const QSignalBlocker blocker(box);
    box->setText(command->text());
    box->setToolTip(command->toolTip());
    box->setWhatsThis(command->whatsThis());
    box->setChecked(command->isChecked());
    box->setEnabled(command->isEnabled());
    if (addIcon)
      box->setIcon(command->icon());
  };
  follow();
  connect(command, &QAction::changed, box, follow);
  connect(box, &QCheckBox::clicked, command, [command, follow] {
    command->trigger();
    // The click has already flipped the box, and a command that keeps its state may not signal a
    // change, so the box is set back explicitly.
    follow(); // the command decides the state
  });
  QAction* action = AddWidget(box);
  if (widgetAction)
    *widgetAction = action;
  return box;
}

// Reparents the widget to the panel and returns an action as its handle: changing the action's
// enabled state or visibility changes the widget's. The widget's present state is not read into
// the action, so the first change of either applies both.
QAction* TRibbonPanel::AddWidget(QWidget* widget)
{
  if (!widget)
    return nullptr;
  widget->setParent(this);
  Insert(widget, false);
  auto* action = new QAction(this);
  QPointer<QWidget> guarded = widget;
  connect(action, &QAction::changed, widget, [action, guarded] {
    if (!guarded)
      return;
    guarded->setEnabled(action->isEnabled());
    guarded->setVisible(action->isVisible());
  });
  return action;
}

QRadioButton* TRibbonPanel::AddRadioButton(const QIcon& icon, const QString& text, QAction** widgetAction)
{
  auto* button = new QRadioButton(text, this);
  if (!icon.isNull())
    button->setIcon(icon);
  QAction* action = AddWidget(button);
  if (widgetAction)
    *widgetAction = action;
  return button;
}

// Places caption and field side by side and returns one action that enables, disables, shows or
// hides the two together.
QAction* TRibbonPanel::AddWidgetWithCaption(QWidget* widget, const QString& caption, const QIcon& icon)
{
  if (!widget)
    return nullptr;
  auto* captionBox = new QWidget(this);
  auto* row = new QHBoxLayout(captionBox);
  row->setContentsMargins(0, 0, 4, 0);
  row->setSpacing(3);
  if (!icon.isNull()) {
    auto* image = new QLabel(captionBox);
    image->setPixmap(icon.pixmap(16, 16));
    row->addWidget(image);
  }
  auto* text = new QLabel(caption, captionBox);
  text->setBuddy(widget);
  row->addWidget(text);
  widget->setParent(this);
  // Only the field is listed as a control; the caption box is kept apart, for SetExpandedWidth to
  // measure.
  m_controls << widget;
  m_captions << captionBox;
  m_captionedFields << widget;
  if (m_layoutCode == kColumns) {
    m_grid->addWidget(captionBox, m_row, m_column, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->addWidget(widget, m_row, m_column + 1);
    // Three captioned rows fill a pair of columns: the fourth field starts again at row 0, its
    // caption in column 2 and itself in column 3.
    if (++m_row == 3) {
      m_row = 0;
      m_column += 2;
    }
  } else {
    // In the other layouts each part takes a column of its own across all three rows.
    m_grid->addWidget(captionBox, 0, m_column++, 3, 1, Qt::AlignVCenter);
    m_grid->addWidget(widget, 0, m_column++, 3, 1, Qt::AlignVCenter);
  }
  auto* action = new QAction(this);
  // The panel is the connection's context, so either part may be destroyed while the connection
  // lives; hence the guards.
  QPointer<QWidget> guardedWidget = widget, guardedCaption = captionBox;
  connect(action, &QAction::changed, this, [action, guardedWidget, guardedCaption] {
    for (QWidget* part : {guardedWidget.data(), guardedCaption.data()})
      if (part) {
        part->setEnabled(action->isEnabled());
        part->setVisible(action->isVisible());
      }
  });
  return action;
}

// Sets the captioned fields to one width so that the widest caption and a field fill the given
// width. With width 200, a widest caption of 60, spacing 1 and margins of 3 on either side, a
// field gets 200 - 60 - 1 - 6 = 133. Fields never get less than 50, so a narrow width can be
// exceeded. Without captioned fields nothing happens.
void TRibbonPanel::SetExpandedWidth(int width)
{
  if (m_captionedFields.isEmpty())
    return;
  int captionWidth = 0;
  for (QWidget* caption : m_captions)
    captionWidth = std::max(captionWidth, caption->sizeHint().width());
  const QMargins margins = layout()->contentsMargins();
  const int fieldWidth =
      std::max(50, width - captionWidth - m_grid->horizontalSpacing() - margins.left() - margins.right());
  for (QWidget* field : m_captionedFields)
    field->setFixedWidth(fieldWidth);
}

void TRibbonPanel::AddSeparator()
{
  auto* line = new QFrame(this);
  line->setObjectName(QLatin1String(kSeparatorName));
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  // Closes a part-filled column; Insert then finds row 0 and does not step on a second time.
  if (m_layoutCode == kColumns && m_row > 0) {
    ++m_column;
    m_row = 0;
  }
  Insert(line, true);
}

// Sets the place of the next control in the grid layout; x is the column and y the row. Cell (2,
// 1) with span 3 by 1 puts it in row 1, column 2, three columns wide. Call it before each Add,
// since the cell is not advanced.
void TRibbonPanel::PrepareGridInsert(const QPoint& cell, const QSize& span)
{
  m_gridCell = cell;
  m_gridSpan = span;
}

// Records the control and places it. In the column layout small controls stack three to a column,
// while a large one takes a full column: after two small buttons in column 0, a large one goes to
// column 1 and the next control to column 2, row 0.
void TRibbonPanel::Insert(QWidget* control, bool large)
{
  m_controls << control;
  switch (m_layoutCode) {
  case kColumns:
    if (large) {
      if (m_row > 0)
        ++m_column;
      m_grid->addWidget(control, 0, m_column++, 3, 1, Qt::AlignTop);
      m_row = 0;
    } else {
      m_grid->addWidget(control, m_row, m_column, Qt::AlignLeft);
      if (++m_row == 3) {
        m_row = 0;
        ++m_column;
      }
    }
    break;
  case kGrid:
    m_grid->addWidget(control, m_gridCell.y(), m_gridCell.x(), m_gridSpan.height(), m_gridSpan.width());
    // The span holds for one control only; the cell stays as it was.
    m_gridSpan = {1, 1};
    break;
  default:
    m_grid->addWidget(control, 0, m_column++, 3, 1, Qt::AlignTop);
    break;
  }
}

// Compares default actions, so a button with a menu is found by the action its Add method
// returned, not by the registry's command. Null when no button matches.
QToolButton* TRibbonPanel::FindButtonWithAction(const QAction* action) const
{
  for (QWidget* control : m_controls)
    if (auto* button = qobject_cast<QToolButton*>(control); button && button->defaultAction() == action)
      return button;
  return nullptr;
}

void TRibbonPanel::SetFolded(bool folded)
{
  // A panel that was never folded needs no fold helper just to stay unfolded.
  if (!m_fold && !folded)
    return;
  if (!m_fold)
    m_fold = new TRibbonPanelFold(this);
  m_fold->Refresh();
  m_fold->SetFolded(folded);
  // Dropped down, the panel's controls sit under the fold button, which
  // already shows the title: a second, muted title under them would read as
  // a disabled entry of the menu.
  m_title->setHidden(folded);
}

bool TRibbonPanel::IsFolded() const
{
  return m_fold && m_fold->IsFolded();
}

QToolButton* TRibbonPanel::FoldButton() const
{
  return m_fold ? m_fold->Button() : nullptr;
}

// The width the panel would need unfolded, whether or not it is folded now, so that the two states
// can be compared without switching.
int TRibbonPanel::UnfoldedWidth() const
{
  if (!m_title->isHidden())
    return sizeHint().width();
  // Folded, the title is hidden but counts: unfolded, the panel shows it.
  const QMargins margins = layout()->contentsMargins();
  const int option = m_optionButton && !m_optionButton->isHidden()
                         ? m_optionButton->sizeHint().width() + m_titleRow->spacing()
                         : 0;
  const int titled = m_title->sizeHint().width() + option + margins.left() + margins.right();
  // The layout leaves the hidden title out of its size hint, so the title row is measured by hand;
  // the wider of controls and title row decides.
  return std::max(sizeHint().width(), titled);
}

// Makes the fold helper if there is none, without folding the panel, because the width is that of
// the helper's button.
int TRibbonPanel::FoldedWidth() const
{
  if (!m_fold)
    m_fold = new TRibbonPanelFold(const_cast<TRibbonPanel*>(this));
  m_fold->Refresh();
  return m_fold->Button()->sizeHint().width();
}

// Lists the controls in the order they were added: "|" for a separator, the command's key where
// the button stands for one, directly or through a mirroring action, and otherwise the object
// name, which may be empty.
QList<QByteArray> TRibbonPanel::ControlKeys() const
{
  QList<QByteArray> keys;
  for (QWidget* control : m_controls) {
    if (control->objectName() == QLatin1String(kSeparatorName)) {
      keys << "|";
      continue;
    }
    auto* button = qobject_cast<QToolButton*>(control);
    QAction* action = button ? button->defaultAction() : nullptr;
    if (auto* command = qobject_cast<TAction*>(action))
      keys << command->Key();
    else if (action && action->property(kCommandKeyProperty).isValid())
      keys << action->property(kCommandKeyProperty).toByteArray();
    else
      keys << control->objectName().toLatin1();
  }
  return keys;
}
