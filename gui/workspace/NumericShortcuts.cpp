/*
 * Binds key sequences of a letter chord and digits to handlers that take an index. One table gives
 * each family its command, count and letter, and both the live shortcuts on a widget and the
 * actions of the shortcut registry derive their key names and default keys from it, which keeps
 * the two in step. Installing replaces the family's earlier shortcuts on the widget, prefers the
 * user's bindings to the defaults, and then listens for binding changes to rebuild the command
 * concerned. Indexes count from 0 inside the code, while key names, key digits and texts count
 * from 1.
 */
#include "gui/workspace/NumericShortcuts.h"

#include "foundation/core/NumberTexts.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TUserShortcuts.h"

#include <QCoreApplication>
#include <QSet>
#include <QShortcut>
#include <QWidget>

#include <cstring>

// The list is static and constant, so pointers to its entries, such as those FindNumShortcutFamily
// returns, stay valid.
const QList<TNumShortcutFamily>& NumShortcutFamilies()
{
  static const QList<TNumShortcutFamily> families = {
      {"ActNumShortcutFileTab", 50, Qt::Key_F},
      {"ActNumShortcutMarker", 99, Qt::Key_M},
      {"ActNumShortcutRegionStart", 99, Qt::Key_R},
      {"ActNumShortcutSelectionEdge", 2, Qt::Key_S},
      {"ActNumShortcutPluginInChainWindow", 15, Qt::Key_E},
      {"ActNumShortcutSelectTrack", 25, Qt::Key_T},
      {"ActNumShortcutMuteTrack", 99, Qt::Key_U},
      {"ActNumShortcutSoloTrack", 99, Qt::Key_O},
      {"ActNumShortcutRibbonTab", 10, Qt::Key_D},
  };
  return families;
}

const TNumShortcutFamily* FindNumShortcutFamily(const char* command)
{
  // Names are compared by their text, since equal names may lie at different addresses. A null
  // command matches nothing.
  for (const TNumShortcutFamily& family : NumShortcutFamilies())
    if (command && std::strcmp(family.command, command) == 0)
      return &family;
  return nullptr;
}

// Numbers are padded to two digits when the family has ten or more. Number 3 of 50 with F gives
// Alt+Shift+F, 0, 3, while number 2 of 2 with S gives Alt+Shift+S, 2. Without the padding, the
// keys for 1 would be the beginning of those for 12, and Qt could not tell them apart at the first
// digit.
QKeySequence NumericKeySequence(int number, int key, int count)
{
  const QString digits = QString::number(number).rightJustified(count >= 10 ? 2 : 1, QLatin1Char('0'));
  // A QKeySequence holds at most four keys: the chord and up to three digits. Unused places stay
  // 0.
  int keys[4] = {int(Qt::ALT | Qt::SHIFT) | key, 0, 0, 0};
  for (int i = 0; i < digits.size() && i < 3; ++i)
    keys[i + 1] = Qt::Key_0 + digits[i].digitValue();
  return QKeySequence(keys[0], keys[1], keys[2], keys[3]);
}

QList<QByteArray> NumShortcutInstallOrder()
{
  return {"ActNumShortcutFileTab",
          "ActNumShortcutMuteTrack",
          "ActNumShortcutSoloTrack",
          "ActNumShortcutMarker",
          "ActNumShortcutRegionStart",
          "ActNumShortcutSelectionEdge",
          "ActNumShortcutPluginInChainWindow",
          "ActNumShortcutSelectTrack",
          "ActNumShortcutRibbonTab"};
}

void InstallNumericShortcuts(QWidget* widget, const TNumShortcutHandlers& handlers)
{
  for (const QByteArray& name : NumShortcutInstallOrder()) {
    const TNumShortcutFamily* family = FindNumShortcutFamily(name.constData());
    const auto handler = handlers.find(name.toStdString());
    // A family without a handler is skipped, so each window installs only what it answers.
    // TMainWorkspace, for one, gives no handler for ActNumShortcutPluginInChainWindow.
    if (family && handler != handlers.end())
      SetupNumericShortcuts(widget, *family, handler->second);
  }
}

namespace {

// The registry, the lookup of user bindings and the filter on the change signal share this name;
// if they differed, bindings made by the user would not reach the shortcuts.
const QString kRegistryName = QStringLiteral("PureShortcuts");

QByteArray KeyName(const TNumShortcutFamily& family, int index)
{
  // Index 0 becomes argument 1, in line with the digits the user types.
  return CreateArgumentedKeyName(family.command, QString::number(index + 1));
}

QList<QKeySequence> DefaultKeys(const TNumShortcutFamily& family, int index)
{
  return {NumericKeySequence(index + 1, family.key, family.count)};
}

// Makes the shortcuts of one command of the family on the widget, with the
// keys the user bound it to, else its family's.
void AddKeys(QWidget* widget, const TNumShortcutFamily& family, int index, const TNumShortcutHandler& handler)
{
  const QString name = QString::fromLatin1(KeyName(family, index));
  // The defaults apply only when no binding is stored. A stored but empty list is kept, and the
  // command then gets no shortcut.
  const QList<QKeySequence> keys =
      TUserShortcuts::Find(kRegistryName, KeyName(family, index)).value_or(DefaultKeys(family, index));
  for (const QKeySequence& sequence : keys) {
    if (sequence.isEmpty())
      continue;
    auto* shortcut = new QShortcut(sequence, widget);
    // The object name is how InstallKeys and SetupNumericShortcuts find these shortcuts again to
    // replace them.
    shortcut->setObjectName(name);
    // The handler is copied into the connection, so the caller's map need not outlive the
    // installation.
    QObject::connect(shortcut, &QShortcut::activated, widget, [handler, index] { handler(index); });
  }
}

// The same, in place of the shortcuts the command had.
void InstallKeys(QWidget* widget, const TNumShortcutFamily& family, int index,
                 const TNumShortcutHandler& handler)
{
  const QString name = QString::fromLatin1(KeyName(family, index));
  // Only direct children are searched, so shortcuts of the same name on nested widgets stay.
  for (QShortcut* old : widget->findChildren<QShortcut*>(name, Qt::FindDirectChildrenOnly))
    delete old;
  AddKeys(widget, family, index, handler);
}

} // namespace

void SetupNumericShortcuts(QWidget* widget, const TNumShortcutFamily& family,
                           const TNumShortcutHandler& handler)
{
  // The family's shortcuts made before go in one pass over the widget's
  // children: a search for each of the hundreds of keys, among the
  // shortcuts already made, cost a few milliseconds of every start.
  QSet<QString> names;
  for (int i = 0; i < family.count; ++i)
    names.insert(QString::fromLatin1(KeyName(family, i)));
  // Called with an empty name, the search returns all shortcuts set directly on the widget; the
  // name set picks out this family's, and the rest stay.
  for (QShortcut* old : widget->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
    if (names.contains(old->objectName()))
      delete old;
  for (int i = 0; i < family.count; ++i)
    AddKeys(widget, family, i, handler);
  // A binding changed in the shortcut editor holds at once.
  QObject::connect(&TUserShortcutsSignaler::Instance(), &TUserShortcutsSignaler::SignalChanged, widget,
                   [widget, family, handler](const QString& registry, const QByteArray& key) {
                     // Changes in other registries use the same signal and are none of this
                     // family's business.
                     if (registry != kRegistryName)
                       return;
                     // The changed key is turned back into an index by comparison. A key of
                     // another family matches no index, so nothing is rebuilt.
                     for (int i = 0; i < family.count; ++i)
                       if (KeyName(family, i) == key)
                         InstallKeys(widget, family, i, handler);
                   });
}

TAction* TNumShortcutActionFactory::CreateAction(TActionRegistry& registry, TActionRegistry* parentRegistry,
                                                 const QByteArray& keyName) const
{
  // The parent registry, when there is one, owns the action and its default keys.
  TActionRegistry& owner = parentRegistry ? *parentRegistry : registry;
  // The numbered key has no table entry of its own: the command takes its
  // family's, with its number in the texts ("Activate File Tab #3").
  const TAction::TSeed* germ = GetActionGerm(keyName);
  TAction* action = germ ? owner.CreateAction(keyName, *germ) : owner.CreateAction(keyName);
  const QKeySequence sequence = NumericKeySequence(m_index + 1, m_key, m_count);
  action->setData(sequence.toString());
  // Uses the same sequence as DefaultKeys, so the default listed for the command is the one that
  // works on the widget.
  TUserShortcuts::SetDefaults(owner, *action, {sequence});
  if (germ && germ->text) {
    const QString number = QString::number(m_index + 1);
    action->setText(action->text().arg(number));
    // The tooltip may lack the placeholder, and QString::arg() warns when there is nothing to
    // replace.
    if (action->toolTip().contains(QLatin1String("%1")))
      action->setToolTip(action->toolTip().arg(number));
    // The sort key uses the family's text with its placeholder left in, so all commands of a
    // family share one beginning and are ordered by index.
    action->setProperty("_zid_SortKey",
                        QCoreApplication::translate("TAction", germ->text) + QStringFromInt(m_index, 4));
  }
  return action;
}

// Makes one action for each number of every family, 498 with the present table, whether or not a
// window has a handler for it. No parent registry is passed, so the new registry itself owns them.
TActionRegistry* CreatePureShortcutsRegistry()
{
  auto* registry = new TActionRegistry(kRegistryName);
  for (const TNumShortcutFamily& family : NumShortcutFamilies())
    for (int i = 0; i < family.count; ++i)
      TNumShortcutActionFactory(i, family.key, family.count)
          .CreateAction(*registry, nullptr, KeyName(family, i));
  return registry;
}
