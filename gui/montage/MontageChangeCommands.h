#pragma once

// What a change of the active montage means for the main window: the
// commands whose state it may change, and the remote-controllable
// parameters whose values it sends to the devices.

#include "model/montage/EMontageChange.h"

#include <QByteArray>
#include <QList>

class QObject;
class TActionRegistry;
class TMontage;

QList<QByteArray> CommandsOfMontageChange(EMontageChange change);

// Follows the montage's changes and the notices of its windows for the
// registry's commands and the devices, while the context lives.
void FollowMontageChangesForCommands(TActionRegistry& registry, TMontage& montage, QObject& context);
