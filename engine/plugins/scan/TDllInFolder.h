#pragma once

#include "foundation/core/TFileName.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// One plug-in inside a shell module, as the cache keeps it.
struct TPlugInInsideDll
{
  QString name;     // "Name8"
  QString category; // "Categ"
  QByteArray uid;   // "UID": a braced class id, or the decimal id of a shell member

  bool operator==(const TPlugInInsideDll& other) const = default;
};

// What the scan knows of one plug-in file: the cache entry. Its stored
// tags are given beside each field.
struct TDllInFolder
{
  TFileName file;                           // the section's name
  QString vendor;                           // "Vendor"
  QString category;                         // "Categ"
  std::uint32_t dateTime = 0;               // "dateTime": modification time, whole seconds since 1970 (UTC)
  QByteArray className;                     // "Class": "AE" real-time, "OL" offline, empty not classified
  QByteArray uniqueId;                      // "ID"
  bool isPlugin = true;                     // "PlugIn"
  bool isNew = false;                       // "New"
  bool check = true;                        // "Check"
  bool realTime = false;                    // "QbxRT"
  bool offline = false;                     // "QbxOL"
  int shell = 0;                            // "Shell": 0 single, 1 old-style shell, 2 shell
  int sdkVersion = 2;                       // "QbxVer"
  std::vector<TPlugInInsideDll> subPlugins; // section "PlugIns"

  bool operator==(const TDllInFolder& other) const = default;
};
