#pragma once

// A montage slot's plug-in as the engine's registry knows it: what the
// model asks through its hook (MontagePluginAnswers.h) and what the
// montage's windows show and offer, which call these directly. Without an
// engine the identities stay as they were stored and only the remove-slot
// identity is known. Main thread.

#include "model/audio/TPluginRef.h"

#include <QByteArray>
#include <QString>

// The registry's identity for a stored key, name, unique id and type (the
// remove-slot identity for its key); without an engine, one made of the
// stored values.
TPluginRef ResolveMontagePlugin(const QByteArray& key, const QString& name, const QByteArray& uniqueId,
                                int type);
// Whether the registry holds the plug-in; the remove-slot identity counts.
bool IsKnownMontagePlugin(const TPluginRef& plugin);
// The name shown and stored for the plug-in: vendor-prefixed where its
// registry entry asks for it.
QString MontagePluginDisplayName(const TPluginRef& plugin);
// The identity that, chosen as a missing plug-in's replacement, empties the
// slot.
TPluginRef RemoveSlotIdentity();
