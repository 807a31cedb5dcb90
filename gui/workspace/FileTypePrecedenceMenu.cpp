/*
 * Builds the checkable entries that choose which document kinds a tab group opens first, and shows
 * the choice on the group's centre button. The group caches the entries by key, so several menus
 * can hold the same QAction and one update reaches them all. A precedence is either -1 or a bit
 * mask of document types: ChangedPrecedence works out the next one and PrecedenceIconName maps it
 * to an icon. UpdatePrecedenceUi checks only entries already in the cache, so entries made later
 * need another call.
 */
#include "gui/workspace/FileTypePrecedenceMenu.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TFileTabGroup.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

#include <bit>

namespace {

constexpr int kNoPriority = -1;
// The string form is resolved at run time, so the receiver must declare a slot with exactly this
// name and no arguments.
const char* const kSlot = SLOT(_SetTabGroupAffinity());

QString Text(const char* text)
{
  return QCoreApplication::translate("TEditArea", text);
}

QAction* NewEntry(QObject* receiver, TFileTabGroup* group, int key, const QIcon& icon, const QString& text,
                  const QString& whatsThis)
{
  // The group is the parent and keeps the entry alive when a menu goes away, since
  // QMenu::addAction takes no ownership.
  auto* action = new QAction(icon, text, group);
  action->setCheckable(true);
  action->setIconVisibleInMenu(false);
  action->setData(key);
  action->setWhatsThis(whatsThis);
  // triggered() is not emitted by setChecked(), so UpdatePrecedenceUi can move the check marks
  // without running the slot.
  QObject::connect(action, SIGNAL(triggered()), receiver, kSlot);
  group->CacheAction(key, action);
  return action;
}

// The one-bit icons are colour-keyed, the others plain.
void SetCenterIcon(TFileTabGroup& group, const QString& name, bool colourKeyed)
{
  QToolButton* button = group.CenterButton();
  button->setIcon(colourKeyed ? Icon(TIconColorKey(name)) : Icon(name));
  button->setProperty("iconName", name);
}

} // namespace

QAction* CreateNoPriorityAction(QObject* receiver, TFileTabGroup* group)
{
  if (QAction* cached = group->CachedAction(kNoPriority))
    return cached;
  return NewEntry(receiver, group, kNoPriority, Icon(QStringLiteral("all 16")), Text("No Priority"),
                  Text("This file tab group has no precedence on the file type to display."));
}

QAction* CreateFileTypeAction(QObject* receiver, TFileTabGroup* group, TDocFactory* factory)
{
  if (QAction* cached = group->CachedAction(factory->DocType()))
    return cached;
  return NewEntry(receiver, group, factory->DocType(), DocumentKindIcon(factory), factory->DisplayName(),
                  Text("Files of this type are opened first in this file tab group."));
}

void AddFileTypePrecedenceEntries(QMenu* menu, QObject* receiver, TFileTabGroup* group)
{
  menu->addSection(Text("File Type Precedence"));
  menu->addAction(CreateNoPriorityAction(receiver, group));
  for (int type : {kDocTypeWave, kDocTypeAudioMontage, kDocTypePodcast})
    if (TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(type))
      menu->addAction(CreateFileTypeAction(receiver, group, factory));
}

QMenu* CreateFileTypePrecedenceMenu(QObject* receiver, TFileTabGroup* group)
{
  auto* menu = new QMenu(group);
  AddFileTypePrecedenceEntries(menu, receiver, group);
  return menu;
}

int ChangedPrecedence(int mask, int value, bool checked, int editableMask)
{
  if (value == kNoPriority)
    return kNoPriority;
  // -1 has every bit set and must become an empty mask before single bits change. With an editable
  // mask of 7, checking 4 from -1 gives 4, checking 2 on mask 5 gives 7 and so -1, and unchecking
  // 4 on mask 4 gives 0 and so -1 again.
  if (mask == kNoPriority)
    mask = 0;
  mask = checked ? mask | value : mask & ~value;
  return mask == 0 || mask == editableMask ? kNoPriority : mask;
}

QString PrecedenceIconName(int mask)
{
  if (mask == 0)
    return {};
  if (mask == kNoPriority)
    return QStringLiteral("all 32");
  // The test for -1 has to come first, because its bits would also count as several kinds here.
  if (std::popcount(unsigned(mask)) > 1)
    return QStringLiteral("check_boxes 32");
  switch (mask) {
  case kDocTypeWave:
    return QStringLiteral("wave_ribbon 32");
  case kDocTypeAudioMontage:
    return QStringLiteral("montage_ribbon 32");
  case kDocTypeBatch:
    return QStringLiteral("batch_processor_ribbon 32");
  case kDocTypeDvdAudio:
    return QStringLiteral("dvd_audio_ribbon 32");
  case kDocTypeBasicAudioCd:
    return QStringLiteral("basic_audio_cd_ribbon 32");
  case kDocTypePodcast:
    return QStringLiteral("podcast_ribbon 32");
  case kDocTypeScript:
    return QStringLiteral("script_ribbon 32");
  default:
    return {};
  }
}

void UpdatePrecedenceUi(TFileTabGroup* group)
{
  if (!group)
    return;
  const int mask = group->Precedence();
  if (QAction* none = group->CachedAction(kNoPriority))
    none->setChecked(mask == kNoPriority);
  // Without the test against -1 each cached kind would be checked under "No Priority", as -1
  // shares a bit with every type.
  for (TDocFactory* factory : TDocManager::Instance().EditableDocFactories())
    if (QAction* entry = group->CachedAction(factory->DocType()))
      entry->setChecked(mask != kNoPriority && (mask & factory->DocType()) != 0);
  const QString icon = PrecedenceIconName(mask);
  if (!icon.isEmpty())
    SetCenterIcon(*group, icon, mask != kNoPriority && std::popcount(unsigned(mask)) == 1);
}
