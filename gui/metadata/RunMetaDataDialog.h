#pragma once
// The one entry to the metadata dialog: runs it modally over the caller's
// blob and options and tells whether the user accepted a change. Main thread.
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>
#include <QSharedPointer>

class QWidget;
class TAudioFileFormatConfig;
class TContextualVariableSet;

// True when the dialog was accepted and the blob or an option changed. A
// cancelled dialog leaves blob and options exactly as they were.
bool RunMetaDataDialog(QWidget* parent, const TAudioFileFormatConfig& preset, QByteArray& blob, quint32 pages,
                       bool id3Only, TMetaDataProcessOptions& options, int sampleRate,
                       const QSharedPointer<TContextualVariableSet>& variables);
