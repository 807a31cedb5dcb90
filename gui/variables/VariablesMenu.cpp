/*
 * Builds the variables menu for a text field and attaches it to fields. FillMenu makes the entries
 * from a variable set and passes the chosen text to an insert function; the two FillVariablesMenu
 * overloads differ in the field that function writes to. The Install functions ask the source for
 * a set at each opening, and their handlers hold the shared pointer while the menu is filled and
 * run.
 */
#include "gui/variables/VariablesMenu.h"

#include "foundation/variables/TContextualVariableSet.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/variables/TVariablesAndSnippetsDialog.h"
#include "gui/variables/TextVariableIcon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>
#include <memory>

namespace {

// Free functions have no tr() of their own. The context string is part of the key of each
// translation, so changing it detaches the translated texts.
QString Tr(const char* text)
{
  return QCoreApplication::translate("VariablesMenu", text);
}

// "Name (value)", the value cut to a length a menu shows.
QString EntryText(const TTextVariable& variable)
{
  // A variable without a name is listed by its code.
  const QString name = variable.name.isEmpty() ? variable.code : variable.name;
  if (variable.value.isEmpty())
    return name;
  // A value of 41 characters shows its first 40 and three dots; one of exactly 40 stays whole.
  // Only the label is cut, as the entry inserts the code.
  const QString value =
      variable.value.size() > 40 ? variable.value.left(40) + QStringLiteral("...") : variable.value;
  // Both texts go in with a single arg() call, so a "%2" inside the name stays as it is; chained
  // calls would replace it with the value.
  return QStringLiteral("%1 (%2)").arg(name, value);
}

// Puts an entry's text into the field it was asked for, at the cursor.
using TInsertText = std::function<void(const QString& text)>;

QAction* AddEntry(QMenu& menu, const QString& text, const QString& inserted, QObject& field,
                  const TInsertText& insert)
{
  QAction* action = menu.addAction(text);
  // The field is the context object, so the connection ends when the field is destroyed. The
  // lambda copies the function and the text because the references do not outlive this call.
  QObject::connect(action, &QAction::triggered, &field, [insert, inserted] { insert(inserted); });
  return action;
}

void FillMenu(QMenu& menu, const TContextualVariableSet& context, QObject& field, const TInsertText& insert)
{
  QMenu* user = menu.addMenu(Tr("User Variables"));
  user->setObjectName(QStringLiteral("UserVariables"));
  // A variable without a code would insert nothing and is left out. The code serves as object
  // name, so an entry can be found whatever its label shows.
  for (const TTextVariable& variable : context.UserVariables())
    if (!variable.code.isEmpty())
      AddEntry(*user, EntryText(variable), variable.code, field, insert)->setObjectName(variable.code);
  user->setEnabled(!user->isEmpty());

  QMenu* category = nullptr;
  // A new submenu starts whenever the category differs from that of the entry before. The entries
  // of a category must therefore come together: the order A, B, A would make two submenus for A.
  // The icon is that of the first entry in the run.
  for (const TTextVariable& entry : context.AutoVariables()) {
    if (!category || category->title() != entry.category) {
      category = menu.addMenu(TextVariableIcon(entry.iconType), entry.category);
      category->setObjectName(entry.category);
    }
    AddEntry(*category, EntryText(entry), entry.code, field, insert)->setObjectName(entry.code);
  }

  QMenu* snippets = menu.addMenu(Tr("Text Snippets"));
  snippets->setObjectName(QStringLiteral("TextSnippets"));
  for (const QString& snippet : context.Snippets())
    AddEntry(*snippets, snippet, snippet, field, insert);
  snippets->setEnabled(!snippets->isEmpty());

  menu.addSeparator();
  QAction* editVariables = menu.addAction(Tr("Edit Variables..."));
  editVariables->setObjectName(QStringLiteral("ActEditCustomVariables"));
  // The result is not needed, since the dialog stores its changes itself on acceptance.
  QObject::connect(editVariables, &QAction::triggered, &menu, [] {
    (void)ExecVariablesAndSnippetsDialog(QApplication::activeWindow(),
                                         QStringLiteral("ActEditCustomVariables"));
  });
}

} // namespace

void FillVariablesMenu(QMenu& menu, const TContextualVariableSet& context, QLineEdit& edit)
{
  // The insert function stays in the menu's connections after this call, so it holds the field by
  // a pointer that turns null when the field is deleted.
  QPointer<QLineEdit> target(&edit);
  FillMenu(menu, context, edit, [target](const QString& text) {
    if (!target)
      return;
    target->insert(text);
    target->setFocus(Qt::PopupFocusReason);
  });
}

void FillVariablesMenu(QMenu& menu, const TContextualVariableSet& context, QPlainTextEdit& edit)
{
  QPointer<QPlainTextEdit> target(&edit);
  FillMenu(menu, context, edit, [target](const QString& text) {
    if (!target)
      return;
    target->insertPlainText(text);
    target->setFocus(Qt::PopupFocusReason);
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
  // The fields are collected once, during this call; a line edit created below the root later gets
  // no menu.
  for (TLineEdit* edit : root.findChildren<TLineEdit*>())
    if (edit->CanHoldVariables() && edit->HasHintButton())
      QObject::connect(edit, &TLineEdit::SignalWantHintMenu, edit, [edit, source](QPoint at) {
        const QSharedPointer<TContextualVariableSet> context = source();
        if (context)
          RunVariablesMenu(*edit, *context, at);
      });
}

void InstallVariablesContextMenus(const QList<QPlainTextEdit*>& edits, const TVariablesSource& source)
{
  for (QPlainTextEdit* edit : edits) {
    if (!edit)
      continue;
    // Qt emits customContextMenuRequested only under this policy.
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, edit, [edit, source](const QPoint& at) {
      // The caller owns the standard menu, so the unique_ptr deletes it, with the submenu added
      // below, when the handler ends.
      std::unique_ptr<QMenu> menu(edit->createStandardContextMenu(at));
      menu->setObjectName(QStringLiteral("TextContextMenu"));
      // Without a set the standard edit menu still opens, just without the submenu.
      if (const QSharedPointer<TContextualVariableSet> context = source()) {
        menu->addSeparator();
        QMenu* variables = menu->addMenu(Tr("Variables"));
        variables->setObjectName(QStringLiteral("VariablesMenu"));
        FillVariablesMenu(*variables, *context, *edit);
      }
      (void)RunPopupMenu(*menu, edit->viewport()->mapToGlobal(at));
    });
  }
}
