/*
 * Edits a working copy of the sample-rate menu in two lists, the menu on one side and the unused
 * common rates on the other. The add, remove and new slots change m_menu and m_unused, and Refill
 * then rebuilds both list widgets from them and updates the buttons. At most one list has a
 * current item at a time, which decides what the buttons act on. The edited menu reaches the
 * application in SaveData.
 */
#include "gui/widgets/TSampleRateMenuEditor.h"

#include "foundation/core/Notes.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/InputDialogs.h"
#include "gui/widgets/SampleRateMenu.h"

#include <QInputDialog>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kAlwaysKept = 44100;

int RateOf(const QListWidgetItem* item)
{
  // The rate is kept as item data, apart from the formatted text. 0 stands for no item, and
  // callers test for it.
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

void Fill(QListWidget* list, const QList<int>& rates, int selected)
{
  // Clearing and selecting would otherwise fire currentItemChanged, whose handlers clear the other
  // list's selection and update the buttons while the lists are half filled. Refill therefore
  // calls UpdateButtons itself.
  const QSignalBlocker blocker(list);
  list->clear();
  for (int rate : rates) {
    auto* item = new QListWidgetItem(QStringFromFrequency(rate, 16, nullptr, 257, 440), list);
    item->setData(Qt::UserRole, rate);
    if (rate == selected)
      list->setCurrentItem(item);
  }
  // A selected rate that is not in the list, such as the 0 passed for none, leaves the list
  // without a current row.
  if (!rates.contains(selected))
    list->setCurrentRow(-1);
}

} // namespace

TSampleRateMenuEditor::TSampleRateMenuEditor(QWidget* parent, int mandatoryRate)
    : TDialog(parent), m_mandatory(mandatoryRate)
{
  setupUi(this);
  // The mandatory rate joins the menu at once, even if the editor is then
  // cancelled.
  if (IsPlausibleMenuRate(m_mandatory))
    EnsureRateInMenu(m_mandatory);
  // Read after the mandatory rate has joined, so that the working copy contains it.
  m_menu = GetSampleRateMenuList();
  for (int rate : CommonSampleRates()) {
    m_common.insert(rate);
    if (!m_menu.contains(rate))
      m_unused.append(rate); // in the listed order until an edit sorts it
  }

  connect(m_unusedList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
    if (current) {
      // Clearing the other list's row would run that list's own handler; with the signal blocked,
      // UpdateButtons runs once, when both selections are settled.
      const QSignalBlocker blocker(m_userList);
      m_userList->setCurrentRow(-1);
    }
    UpdateButtons();
  });
  connect(m_userList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
    if (current) {
      const QSignalBlocker blocker(m_unusedList);
      m_unusedList->setCurrentRow(-1);
    }
    UpdateButtons();
  });
  connect(m_unusedList, &QListWidget::itemDoubleClicked, this, [this] {
    if (m_add->isEnabled())
      _Add();
  });
  connect(m_userList, &QListWidget::itemDoubleClicked, this, [this] {
    if (m_remove->isEnabled())
      _Remove();
  });
  connect(m_add, &QToolButton::clicked, this, &TSampleRateMenuEditor::_Add);
  connect(m_remove, &QToolButton::clicked, this, &TSampleRateMenuEditor::_Remove);
  connect(m_new, &QToolButton::clicked, this, &TSampleRateMenuEditor::_New);

  Refill(m_mandatory, 0);
  m_userList->setFocus();
}

int TSampleRateMenuEditor::SelectedRate() const
{
  return RateOf(m_userList->currentItem());
}

void TSampleRateMenuEditor::Refill(int selectedMenuRate, int selectedUnusedRate)
{
  Fill(m_userList, m_menu, selectedMenuRate);
  Fill(m_unusedList, m_unused, selectedUnusedRate);
  UpdateButtons();
}

void TSampleRateMenuEditor::UpdateButtons()
{
  m_add->setEnabled(m_unusedList->currentItem() != nullptr);
  const int rate = RateOf(m_userList->currentItem());
  // The button is off when nothing is selected and when 44100 is.
  m_remove->setEnabled(rate != 0 && rate != kAlwaysKept);
  // A common rate goes back to the left; a custom one is deleted.
  const QString icon =
      m_common.contains(rate) ? QStringLiteral("arrow_act_left 16") : QStringLiteral("minus 16");
  m_remove->setProperty("iconName", icon);
  m_remove->setIcon(Icon(icon));
}

void TSampleRateMenuEditor::_Add()
{
  const int rate = RateOf(m_unusedList->currentItem());
  if (rate == 0)
    return;
  m_unused.removeAll(rate);
  m_menu.append(rate);
  std::sort(m_menu.begin(), m_menu.end());
  Refill(rate, 0);
  m_userList->setFocus();
}

void TSampleRateMenuEditor::_Remove()
{
  const int rate = RateOf(m_userList->currentItem());
  if (rate == 0 || rate == kAlwaysKept)
    return;
  m_menu.removeAll(rate);
  if (m_common.contains(rate)) {
    m_unused.append(rate);
    std::sort(m_unused.begin(), m_unused.end());
    // A common rate moves across and stays selected there, so adding it back takes one action.
    Refill(0, rate);
    m_unusedList->setFocus();
  } else {
    // A custom rate belongs to neither list once removed, so nothing is selected.
    Refill(0, 0);
  }
}

void TSampleRateMenuEditor::_New()
{
  int rate = 0;
  if (!AskCustomRate(&rate))
    return;
  // Taking the rate out of both lists first keeps it unique: entering 48000 while it is unused
  // moves it into the menu, and entering a rate already there only selects it.
  m_unused.removeAll(rate);
  m_menu.removeAll(rate);
  m_menu.append(rate);
  std::sort(m_menu.begin(), m_menu.end());
  Refill(rate, 0);
  m_userList->setFocus();
}

bool TSampleRateMenuEditor::AskCustomRate(int* rate)
{
  const std::optional<int> chosen =
      AskForInt(this, tr("Custom Sample Rate"),
                tr("Input a sample rate between 6000 Hz and %1 Hz").arg(96000), 44100, 6000, 96000);
  if (chosen)
    *rate = *chosen;
  return chosen.has_value();
}

void TSampleRateMenuEditor::SaveData()
{
  SetSampleRateMenuList(m_menu);
  // The user may have removed the mandatory rate in the editor, so it is put back after the list
  // is stored.
  if (IsPlausibleMenuRate(m_mandatory))
    EnsureRateInMenu(m_mandatory);
}
