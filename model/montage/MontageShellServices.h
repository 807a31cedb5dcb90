#pragma once

// What the application object asks of the open montages: loading a
// montage's plug-ins when its window asks for it, and taking up a file that
// a linked sequencer rendered anew.

#include <QByteArray>
#include <QString>

// The plug-ins of the open montage with that document id, once.
void InstantiateMontageEffects(const QByteArray& montageId);
// Every open montage that uses the file is told that its medium changed.
void ReloadMontagesUsing(const QString& fileName);
