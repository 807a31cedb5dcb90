#include "gui/workspace/NumericShortcuts.h"

#include "foundation/core/NumberTexts.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"

#include <QCoreApplication>
#include <QShortcut>
#include <QWidget>

#include <cstring>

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
  for (const TNumShortcutFamily& family : NumShortcutFamilies())
    if (command && std::strcmp(family.command, command) == 0)
      return &family;
  return nullptr;
}

QKeySequence NumericKeySequence(int number, int key, int count)
{
  const QString digits = QString::number(number).rightJustified(count >= 10 ? 2 : 1, QLatin1Char('0'));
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
    if (family && handler != handlers.end())
      SetupNumericShortcuts(widget, *family, handler->second);
  }
}

void SetupNumericShortcuts(QWidget* widget, const TNumShortcutFamily& family,
                           const TNumShortcutHandler& handler)
{
  for (int i = 0; i < family.count; ++i) {
    auto* shortcut = new QShortcut(NumericKeySequence(i + 1, family.key, family.count), widget);
    shortcut->setObjectName(
        QString::fromLatin1(CreateArgumentedKeyName(family.command, QString::number(i + 1))));
    QObject::connect(shortcut, &QShortcut::activated, widget, [handler, i] { handler(i); });
  }
}

TAction* TNumShortcutActionFactory::CreateAction(TActionRegistry& registry, TActionRegistry* parentRegistry,
                                                 const QByteArray& keyName) const
{
  TActionRegistry& owner = parentRegistry ? *parentRegistry : registry;
  // The numbered key has no table entry of its own: the command takes its
  // family's, with its number in the texts ("Activate File Tab #3").
  const TAction::TSeed* germ = GetActionGerm(keyName);
  TAction* action = germ ? owner.CreateAction(keyName, *germ) : owner.CreateAction(keyName);
  action->setData(NumericKeySequence(m_index + 1, m_key, m_count).toString());
  if (germ && germ->text) {
    const QString number = QString::number(m_index + 1);
    action->setText(action->text().arg(number));
    if (action->toolTip().contains(QLatin1String("%1")))
      action->setToolTip(action->toolTip().arg(number));
    action->setProperty("_zid_SortKey",
                        QCoreApplication::translate("TAction", germ->text) + QStringFromInt(m_index, 4));
  }
  return action;
}

TActionRegistry* CreatePureShortcutsRegistry()
{
  auto* registry = new TActionRegistry(QStringLiteral("PureShortcuts"));
  for (const TNumShortcutFamily& family : NumShortcutFamilies())
    for (int i = 0; i < family.count; ++i)
      TNumShortcutActionFactory(i, family.key, family.count)
          .CreateAction(*registry, nullptr, CreateArgumentedKeyName(family.command, QString::number(i + 1)));
  return registry;
}
