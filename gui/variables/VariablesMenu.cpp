#include "gui/variables/VariablesMenu.h"

#include "foundation/variables/TContextualVariableSet.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/variables/TVariablesAndSnippetsDialog.h"
#include "gui/variables/TextVariableIcon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("VariablesMenu", text);
}

// "Name (value)", the value cut to a length a menu shows.
QString EntryText(const TTextVariable& variable)
{
  const QString name = variable.name.isEmpty() ? variable.code : variable.name;
  if (variable.value.isEmpty())
    return name;
  const QString value =
      variable.value.size() > 40 ? variable.value.left(40) + QStringLiteral("...") : variable.value;
  return QStringLiteral("%1 (%2)").arg(name, value);
}

QAction* AddEntry(QMenu& menu, const QString& text, const QString& inserted, QLineEdit& edit)
{
  QAction* action = menu.addAction(text);
  QPointer<QLineEdit> target(&edit);
  QObject::connect(action, &QAction::triggered, &edit, [target, inserted] {
    if (!target)
      return;
    target->insert(inserted);
    target->setFocus(Qt::PopupFocusReason);
  });
  return action;
}

} // namespace

void FillVariablesMenu(QMenu& menu, const TContextualVariableSet& context, QLineEdit& edit)
{
  QMenu* user = menu.addMenu(Tr("User Variables"));
  user->setObjectName(QStringLiteral("UserVariables"));
  for (const TTextVariable& variable : context.UserVariables())
    if (!variable.code.isEmpty())
      AddEntry(*user, EntryText(variable), variable.code, edit)->setObjectName(variable.code);
  user->setEnabled(!user->isEmpty());

  QMenu* category = nullptr;
  for (const TTextVariable& entry : context.AutoVariables()) {
    if (!category || category->title() != entry.category) {
      category = menu.addMenu(TextVariableIcon(entry.iconType), entry.category);
      category->setObjectName(entry.category);
    }
    AddEntry(*category, EntryText(entry), entry.code, edit)->setObjectName(entry.code);
  }

  QMenu* snippets = menu.addMenu(Tr("Text Snippets"));
  snippets->setObjectName(QStringLiteral("TextSnippets"));
  for (const QString& snippet : context.Snippets())
    AddEntry(*snippets, snippet, snippet, edit);
  snippets->setEnabled(!snippets->isEmpty());

  menu.addSeparator();
  QAction* editVariables = menu.addAction(Tr("Edit Variables..."));
  editVariables->setObjectName(QStringLiteral("ActEditCustomVariables"));
  QObject::connect(editVariables, &QAction::triggered, &menu, [] {
    (void)ExecVariablesAndSnippetsDialog(QApplication::activeWindow(),
                                         QStringLiteral("ActEditCustomVariables"));
  });
}

void RunVariablesMenu(QLineEdit& edit, const TContextualVariableSet& context, const QPoint& at)
{
  QMenu menu(&edit);
  menu.setObjectName(QStringLiteral("VariablesMenu"));
  FillVariablesMenu(menu, context, edit);
  (void)RunPopupMenu(menu, at);
}

void InstallVariablesHintMenus(QWidget& root, const TVariablesSource& source)
{
  for (TLineEdit* edit : root.findChildren<TLineEdit*>())
    if (edit->CanHoldVariables() && edit->HasHintButton())
      QObject::connect(edit, &TLineEdit::SignalWantHintMenu, edit, [edit, source](QPoint at) {
        const QSharedPointer<TContextualVariableSet> context = source();
        if (context)
          RunVariablesMenu(*edit, *context, at);
      });
}
