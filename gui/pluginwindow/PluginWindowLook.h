#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QString>

class TPluginRef;

// How plug-in windows look and name their commands: the colours of their
// frame and title bar, the icons of the channel processing modes and the
// texts of the slot commands. Shared by the window, its title bar and its
// tab bar; they hold no state.
namespace PluginWindowLook {

// The colours of the title bar, by role.
QColor FrameColour();
QColor ActiveTitleColour();
QColor InactiveTitleColour();
QColor TitleTextColour();
QIcon ChannelProcessingIcon(int code);
// The texts of the commands 0 bypass, 2 solo, 4 power, 5 render in place.
QString CommandToolTip(int command);
QString CommandWhatsThis(int command);
// The help page of a plug-in: its key with slashes, backslashes and
// blanks as hyphens, for the program's own plug-ins; empty for others.
QByteArray HelpAddressOf(const TPluginRef& ref);

} // namespace PluginWindowLook
