#pragma once
// The metadata editor that the format dialog opens for Wave presets. The
// editor belongs to gui/metadata, a later folder of this layer, which
// provides it from its install function; until then the metadata stays as
// it is. Main thread.
#include "foundation/base/TProvidedService.h"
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
extern TProvidedService<IMetaDataEditorHook> g_metaDataEditor;
