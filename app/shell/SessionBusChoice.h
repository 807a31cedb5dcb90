#pragma once

#include <QByteArray>

// The session bus address the program gives D-Bus when none can be
// reached: no address was given, the user's bus socket is not in the
// runtime folder, and no dbus-launch exists to start one. D-Bus would
// otherwise fork the program to look for dbus-launch when Qt first asks for
// the bus (its accessibility bridge does, on the first window), and Qt
// waits for that. The address names the missing socket, so the answer is
// the same "no bus", at once. Empty when a bus may be there.
QByteArray UnreachableSessionBusAddress();
