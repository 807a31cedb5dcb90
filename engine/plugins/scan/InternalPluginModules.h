#pragma once
// The built-in plug-ins are registered under pseudo-paths
// ("Qbx2InternalPlugin/Zizuzi", "Qbx3InternalPlugin/PluginSet-1002"); the
// same plug-ins ship as modules in the system-library folder, which code
// that loads a plug-in as a file (the scan's questions, the version 2
// hosting) takes in their place.
#include <QString>

// The folder the built-in plug-ins' modules are taken from; by default the
// program's lib/sonmira folder.
void SetInternalPluginFolder(const QString& folder);
// The module file for a plug-in path: the internal pseudo-paths name the
// built-in modules, every other path is the file itself.
QString ResolveQbxModulePath(const QString& path);
