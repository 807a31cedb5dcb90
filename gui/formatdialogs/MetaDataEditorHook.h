#pragma once
// The metadata editor that the format dialog opens for Wave presets. The
// editor belongs to the metadata layer above; until it is installed the
// metadata stays as it is. Main thread.
#include "foundation/base/THook.h"
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>
#include <QSharedPointer>

class QWidget;
class TAudioFileFormatConfig;
class TContextualVariableSet;

class IMetaDataEditorHook
{
public:
  virtual ~IMetaDataEditorHook() = default;
  // Edits the metadata blob of the preset; false when cancelled.
  virtual bool RunMetaDataDialog(QWidget* parent, QByteArray& blob, const TAudioFileFormatConfig& preset,
                                 TMetaDataProcessOptions& options, int sampleRate,
                                 const QSharedPointer<TContextualVariableSet>& variables)
  {
    return false;
  }
};
extern THook<IMetaDataEditorHook> g_metaDataEditorHook;
