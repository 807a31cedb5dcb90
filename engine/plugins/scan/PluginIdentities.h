#pragma once

#include "model/audio/TPluginRef.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TAudioEngine;
class TPluginRegistry;

// The name shown for a plug-in: "vendor: name" for a member of a QBX shell
// whose registry entry knows its vendor, else the bare name.
QString GetPluginDisplayName(const TPluginRegistry& registry, const TPluginRef& ref);

// Whether the identity is one of the plug-ins the application documents.
bool IsKnownPluginClassId(const TPluginRef& ref);

// The id of a plug-in's help page ("/", "\" and blanks turned into "-"), or
// empty when the application has no page for it.
QByteArray GetPluginHelpId(const TPluginRef& ref);

// One row of the table of built-in identities, in the order they are made.
struct TBuiltInPlugin
{
  const char* name;
  int type;
  bool registeredByScan; // the master-section volume is registered by the engine's start
  const char* category;
  bool hasEditorAndParameters; // element, editor and parameter set; else the element only
  bool masterSectionGroup;     // special group "Master Section built-in"
  const char* uniqueId;        // only "Remove plug-in slot" has one
};
const std::vector<TBuiltInPlugin>& BuiltInPluginTable();

// The static identity of a built-in, by its name; the empty identity for a
// name that is not in the table.
TPluginRef BuiltInPluginRef(const QString& name);

// The last step of the start-up scan: every built-in processor of the table
// from "Dither & NoiseShaping" to "Vivu Dedozi" enters the engine's
// registry with the vendor "Vantorell", its category, its special group and
// the creators its processor offers (none for a processor not built in).
void RegisterBuiltInPlugins(TAudioEngine& engine);
