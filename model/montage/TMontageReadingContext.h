#pragma once

// The one record the montage reader passes to every state reader of a
// montage: which montage, its file, where missing files are looked for, the
// plug-ins that are missing and what replaces them, and whose chain is read.

#include "foundation/core/TFileName.h"
#include "model/audio/TPluginRef.h"
#include "model/medialinks/TMediaFileLink.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TMontage;
class TWave;

// A plug-in the reader did not find, with the kind and name of the chain
// owner that named it first (kind 4 a clip, 5 a track, 6 the output).
struct TMontageMissingPlugin
{
  TPluginRef plugin;
  int ownerKind = 0;
  QString ownerName;
};

struct TMontageReadingContext
{
  TMontage* montage = nullptr;
  TFileName montageFile;
  QList<TFileName> substituteFolders;
  // The missing-file search; null when the reader asks nobody.
  TMediaFileLinkList* missingFiles = nullptr;
  bool substitutionPhase = false;
  // Missing plug-in key -> its replacement (the empty identity: none chosen).
  QHash<QByteArray, TPluginRef> substitutions;
  QHash<QByteArray, TMontageMissingPlugin> missingPlugins;
  int chainKind = 0; // TDspUnit::EKind of the chain being read
  QString ownerName;
  bool modified = false;
  bool failOnMissingFiles = false;
  bool askNothing = false;
  // Audio-file documents that were open before the montage named them: the
  // clips covering their whole file follow their present length.
  std::vector<TWave*> pendingDocuments;
  // Used files the user chose to ignore: the clips on them are removed once
  // the montage is loaded.
  QList<int> ignoredUsedFiles;
  // The plug-in data version of the montage being read ("plt").
  int pluginDataVersion = 2;
};
