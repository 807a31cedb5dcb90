#pragma once

#include "foundation/base/VersionNumber.h"

#include <QString>
#include <QStringList>

// An installed sequencer application, from its post-process description.
struct SequencerApplicationInfo
{
  QString name;
  VersionNumber version; // 0.0.0.0: none
  QString executable;
  // The arguments of a start, in order; "$PATH" stands for the file to open.
  QStringList argumentTemplates;

  bool IsChosen() const { return version.first != 0; }
};

// The description file's record is the same.
using PostProcessScript = SequencerApplicationInfo;
