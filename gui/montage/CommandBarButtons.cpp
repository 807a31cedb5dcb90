/*
 * Holds the chosen buttons in one map from menu bar name to button keys, which the setting's
 * reader and writer share with the functions that get and set a choice. A bar without an entry has
 * no choice, while an entry with an empty list is a choice of no buttons. The dialog does not
 * touch the map: it changes the caller's list, and storing the outcome is up to the caller.
 */
#include "gui/montage/CommandBarButtons.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/appkit/ModalRunner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

namespace {

QMap<QByteArray, QList<QByteArray>>& Choices()
{
  // Created at the first call, so the map exists even when it is needed during static
  // initialisation.
  static QMap<QByteArray, QList<QByteArray>> choices;
  return choices;
}

} // namespace

void ReadBarChoices(TTaggedInputStream& stream)
{
  Choices().clear();
  const int count = stream.GetValue(0, "count");
  for (int i = 0; i < count; ++i) {
    const QByteArray bar = stream.GetValue(QString(), "bar", i).toLatin1();
    // An entry without a name belongs to no bar and is skipped. If a name occurs twice, the later
    // entry replaces the earlier.
    if (bar.isEmpty())
      continue;
    QList<QByteArray> keys;
    for (const QString& key : stream.GetValue(QStringList(), "buttons", i))
      keys << key.toLatin1();
    Choices().insert(bar, keys);
  }
}

void WriteBarChoices(TTaggedOutputStream& stream)
{
  stream.SetValue(int(Choices().size()), "count");
  int i = 0;
  for (auto it = Choices().cbegin(); it != Choices().cend(); ++it, ++i) {
    stream.SetValue(QString::fromLatin1(it.key()), "bar", i);
    QStringList keys;
    for (const QByteArray& key : it.value())
      keys << QString::fromLatin1(key);
    stream.SetValue(keys, "buttons", i);
  }
}

namespace {

const TAutoSetting kBarChoicesSetting("MontageCommandBars", ReadBarChoices, WriteBarChoices);

} // namespace

std::optional<QList<QByteArray>> ChosenBarButtons(const QByteArray& menuBarName)
{
  // A lookup with operator[] would insert an empty list, which would then pass for a choice of no
  // buttons.
  const auto found = Choices().constFind(menuBarName);
  if (found == Choices().cend())
    return std::nullopt;
  return *found;
}

void SetChosenBarButtons(const QByteArray& menuBarName, const std::optional<QList<QByteArray>>& buttons)
{
  if (buttons)
    Choices().insert(menuBarName, *buttons);
  else
    Choices().remove(menuBarName);
}

bool LetUserChooseBarButtons(QWidget* parent, const QString& title, QList<TBarButtonChoice>& choices,
                             bool& restoredDefaults)
{
  restoredDefaults = false;
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("CommandBarButtons"));
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("m_commands"));
  for (const TBarButtonChoice& choice : choices) {
    // The ampersands that mark shortcut letters in menu text would show as plain characters in the
    // list.
    auto* item = new QListWidgetItem(QString(choice.text).remove(QLatin1Char('&')), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(choice.shown ? Qt::Checked : Qt::Unchecked);
  }
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, &dialog);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The defaults are shown checked; OK keeps them as the bar's own again.
  QObject::connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, &dialog, [&] {
    // Without the block, the first check box that changes would run the itemChanged handler and
    // set restoredDefaults back to false.
    const QSignalBlocker block(list);
    restoredDefaults = true;
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setCheckState(choices[i].shownByDefault ? Qt::Checked : Qt::Unchecked);
    list->viewport()->update();
  });
  // Connected only after the list was filled. Any box the user changes after restoring the
  // defaults makes the result a choice of its own again.
  QObject::connect(list, &QListWidget::itemChanged, &dialog,
                   [&restoredDefaults] { restoredDefaults = false; });
  // Cancel leaves the choices as they were, but restoredDefaults may already be true, so it counts
  // only together with a true result.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  // List row i stands for choices[i], so the list must keep the order in which it was filled.
  for (int i = 0; i < list->count(); ++i)
    choices[i].shown = list->item(i)->checkState() == Qt::Checked;
  return true;
}
