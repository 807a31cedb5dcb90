#pragma once

#include "engine/processing/QueueRecords.h"
#include "model/audio/TPluginRef.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class QObject;
class TPlugin;
class TRefOpcodes;

// What a queue is to create for one element of its chain.
struct TQueueElementSpec
{
  TQueueElementSpec() = default;
  TQueueElementSpec(const TPluginRef& identity, EPluginLocation where) : ref(identity), location(where) {}

  TPluginRef ref;
  TRefOpcodes* parameters = nullptr; // not owned
  EPluginLocation location = -1;
  EChannelProcessing channelProcessing = 0;
};

// The chain a new queue runs, its kind, its block size and the object that
// receives its end and stop events.
struct TQueueDescription
{
  std::vector<TQueueElementSpec> specs;
  int kind = kQueueKindBackground;
  int blockSize = 2048;
  QObject* owner = nullptr;
};

// One element of a running chain.
struct TQueueEntry
{
  TPlugin* plugin = nullptr; // the element's own handle
  EPluginLocation location = -1;
  int pass = 1; // the first pass in which it runs
};

// What an element reports to the tasks that read the queue's reports.
struct TPluginReport
{
  QString name;
  QStringList texts;
  QMap<QString, QVariantList> values;
};
using TPluginReportMap = QMap<QString, TPluginReport>;
