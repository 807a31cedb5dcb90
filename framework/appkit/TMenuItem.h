#pragma once

#include <QByteArray>
#include <QList>

// The static menu definitions. A list of seeds describes menu bars, menus,
// submenus and pop-up menus; the registered definitions are looked up by
// path ("MenuBarWaveMarkers/MenuMarkerFunctions").
struct TMenuItem
{
  struct TSeed
  {
    const char* key; // command, menu or separator name; null for none
    qint32 flags;
  };

  enum EFlags : qint32
  {
    kMenuEntry = 0x2, // as the commands' own menu-entry bit
    // Kept as the tables give it (a menu's customize entry, the separator
    // above a colour list); nothing reads it yet.
    kFrameworkMark = 0x8,
    kOpensMenuBar = 0x40,
    kOpensMenu = 0x80,
    kOpensSubMenu = 0x100,
    kSeparator = 0x200,
    kCloses = 0x400, // without key: closes the current menu
    // The entry, or the separator, shows on the window's command bar too.
    kOnCommandBar = 0x2000000,
  };

  enum EKind
  {
    kCommand,
    kSubMenu,
    kSeparatorEntry
  };

  EKind kind = kCommand;
  QByteArray key; // command key, or the sub-menu's full path
  qint32 flags = 0;
};

// One menu, menu bar or pop-up menu, its entries in order.
struct TMenuDefinition
{
  QByteArray path;
  QByteArray name;
  qint32 flags = 0;
  QList<TMenuItem> entries;
};
