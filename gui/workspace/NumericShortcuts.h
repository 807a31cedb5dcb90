#pragma once
// The families of numbered shortcuts (activate file tab 1, mute track 3 and
// so on): each family is one command name, a count and a key; command n of a
// family has the key name "<family>>n" and a key sequence made of the key
// and the number. The handlers get the 0-based index of the command.
#include "framework/appkit/IActionFactory.h"

#include <QKeySequence>
#include <QList>

#include <functional>
#include <map>
#include <string>

class QWidget;
class TAction;
class TActionRegistry;

struct TNumShortcutFamily
{
  const char* command;
  int count;
  int key; // a Qt key code
};

// The families in table order.
const QList<TNumShortcutFamily>& NumShortcutFamilies();
const TNumShortcutFamily* FindNumShortcutFamily(const char* command);

// Alt+Shift with the key, then the number's digits (two for a family of ten
// or more, so that no command's sequence begins another's).
QKeySequence NumericKeySequence(int number, int key, int count);

using TNumShortcutHandler = std::function<void(int index)>;
using TNumShortcutHandlers = std::map<std::string, TNumShortcutHandler>;
// Installs one family's count shortcuts on the widget: shortcut i (0-based)
// has the sequence of number i + 1 and calls the handler with i.
void SetupNumericShortcuts(QWidget* widget, const TNumShortcutFamily& family,
                           const TNumShortcutHandler& handler);
// Installs the shortcuts of every family that has a handler on the widget,
// in the installing order (file tabs, track mute and solo, markers, region
// starts, selection edges, plug-ins, track selection, ribbon tabs).
void InstallNumericShortcuts(QWidget* widget, const TNumShortcutHandlers& handlers);
// The order the families are installed in.
QList<QByteArray> NumShortcutInstallOrder();

// Makes the command of one index of a family, for the shortcut editor.
class TNumShortcutActionFactory : public IActionFactory
{
public:
  TNumShortcutActionFactory(int index, int key, int count) : m_index(index), m_key(key), m_count(count) {}
  // Its data is its key sequence as text, and its texts and sort key are
  // its family's with its number.
  TAction* CreateAction(TActionRegistry& registry, TActionRegistry* parentRegistry,
                        const QByteArray& keyName) const override;

private:
  int m_index;
  int m_key;
  int m_count;
};

// A new registry "PureShortcuts" (the caller's) with every numbered command.
TActionRegistry* CreatePureShortcutsRegistry();
