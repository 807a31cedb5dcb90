/*
 * Builds commands from their static seeds and tells whether a command is running from its
 * shortcut. The constructors delegate down to the one that sets the key; the seed's options,
 * texts, icon and shortcuts are filled in after it. Keys with an argument are composed and
 * resolved back to a seed at the end.
 */
#include "gui/appkit/TAction.h"

#include "framework/appkit/TTranslator.h"
#include "gui/appkit/DeferredImageLookup.h"
#include "gui/appkit/TActionRegistry.h"

#include <QEvent>
#include <QGuiApplication>

namespace {

QString Translated(const char* text)
{
  // A seed may leave a text null; it becomes an empty string without a lookup.
  if (!text || !*text)
    return {};
  return TTranslator::ReplaceTokenVariables(QCoreApplication::translate("TAction", text));
}

} // namespace

TAction::TAction(const QByteArray& key, QObject* parent) : QAction(parent), m_key(key)
{
  setObjectName(QString::fromLatin1(key));
}

TAction::TAction(const TSeed& seed, QObject* parent) : TAction(QByteArray(seed.key), seed, parent) {}

TAction::TAction(const QByteArray& key, const TSeed& seed, QObject* parent) : TAction(key, parent)
{
  m_options = seed.options;
  m_category = seed.category;
  m_subGroup = seed.id;
  m_flags = seed.flags;
  m_shortText = Translated(seed.shortText);
  m_iconName = seed.icon ? QString::fromLatin1(seed.icon) : QString();
  // The small picture of the icon's name, where the program has one (only
  // a program with a user interface has pictures), read when first shown:
  // most commands are in no menu or bar anyone sees at start.
  if (!m_iconName.isEmpty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (const QIcon icon = DeferredIcon(m_iconName + QStringLiteral(" 16")); !icon.isNull())
      setIcon(icon);
  setText(Translated(seed.text));
  setToolTip(Translated(seed.toolTip));
  setWhatsThis(Translated(seed.whatsThis));
  setCheckable((seed.flags & kCheckable) != 0);
  QList<QKeySequence> shortcuts;
  if (seed.shortcut)
    shortcuts << QKeySequence(seed.shortcut);
  if (seed.secondShortcut)
    shortcuts << QKeySequence(seed.secondShortcut);
  // The first of the list is the primary shortcut, the one menus show.
  setShortcuts(shortcuts);
  // The keys then work only while a widget the action was added to has the focus.
  if (seed.flags & kViewKeys)
    setShortcutContext(Qt::WidgetShortcut);
}

const TAction::TSeed* TAction::FindSeed(const QByteArray& key)
{
  return TActionRegistry::FindSeed(key);
}

namespace {

// A count, not a flag: a command may run an event loop in which another shortcut fires, and the
// inner one's end must not clear the outer one's mark.
int g_shortcutTriggers = 0; // main thread

} // namespace

bool TAction::NowShortcutContext()
{
  return g_shortcutTriggers > 0;
}

bool TAction::event(QEvent* event)
{
  if (event->type() != QEvent::Shortcut)
    return QAction::event(event);
  // Raised around the base call because QAction emits triggered() inside it, so directly connected
  // slots see the count.
  ++g_shortcutTriggers;
  const bool handled = QAction::event(event);
  --g_shortcutTriggers;
  return handled;
}

QByteArray CreateArgumentedKeyName(const QByteArray& key, const QString& argument)
{
  return key + '>' + argument.toUtf8();
}

const TAction::TSeed* GetActionGerm(const QByteArray& keyName)
{
  // A full key with a seed of its own wins over its family's.
  if (const TAction::TSeed* own = TActionRegistry::FindSeed(keyName))
    return own;
  const int argument = keyName.indexOf('>');
  // "ActFoo>3" has its mark at 6 and falls back to "ActFoo". Without a mark, or with nothing
  // before it, there is no family to ask. The first mark splits the key, so an argument may itself
  // contain '>'.
  return argument > 0 ? TActionRegistry::FindSeed(keyName.left(argument)) : nullptr;
}
