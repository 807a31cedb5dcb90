/*
 * Sets up a tab group with closable, movable tabs and a popup button, and keeps its precedence
 * mask both in a member and encoded in the group's second key.
 */
#include "platform/zid/TFileTabGroup.h"

#include "platform/zid/TFileTabGroupOptions.h"

#include <QTabBar>
#include <QToolButton>

TFileTabGroup::TFileTabGroup(TDockSpace* space, const QByteArray& key1, const QByteArray& key2)
    : TTabGroup(space, key1, key2), m_centerButton(new QToolButton(this)),
      m_precedence(TFileTabGroupOptions::FromByteArray(key2).precedence)
{
  m_centerButton->setObjectName(QStringLiteral("CenterButton"));
  m_centerButton->setPopupMode(QToolButton::InstantPopup);
  m_centerButton->setAutoRaise(true);
  TabBar()->setTabsClosable(true);
  TabBar()->setMovable(true);
}

TFileTabGroup::~TFileTabGroup() = default;

void TFileTabGroup::SetPrecedence(int mask)
{
  // Starting from the decoded current key means only the precedence is replaced; m_precedence must
  // be set along with it so both copies agree.
  TFileTabGroupOptions options = TFileTabGroupOptions::FromByteArray(SecondKey());
  options.precedence = mask;
  m_precedence = mask;
  SetSecondKey(options.ToByteArray());
}

void TFileTabGroup::_NewNumberOfTabGroups(int count)
{
  m_groupCount = count;
}
