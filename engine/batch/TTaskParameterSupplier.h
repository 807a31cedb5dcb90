#pragma once
// What a batch's task list and manager ask of their owner: everything that
// depends on the kind of batch (where and under which names the outputs go,
// the run's options). The batch conversion panel answers for conversions.
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameUnion.h"

#include <QString>

class TVirtualTask;

class TTaskParameterSupplier
{
public:
  virtual ~TTaskParameterSupplier() = default;

  // fixed: set when the owner does not let the user choose the folder.
  virtual TFileName GetDestinationFolder(bool& fixed) = 0;
  virtual TFileName GetOutputFileName(const TFileName& source) = 0;
  virtual TFileNameUnion GetOutputUnion(const TFileNameUnion& source, int formatIndex) = 0;
  virtual bool IsSilent() const { return false; }
  virtual bool RescansFolderOnStart() const { return false; }
  virtual bool AutoStart() const = 0;
  virtual bool AutoRemoveDone() const = 0;
  virtual bool AutoRemoveFailed() const { return false; }
  virtual bool StopOnError() const = 0;
  // Mono files that belong together become one task.
  virtual bool GroupsMonoFiles() const { return false; }
  // The number of output formats a task writes.
  virtual int FormatCount() const { return 1; }
  // What the list shows as a task's expected output.
  virtual QString GetOutputDisplayText(const TVirtualTask& task);
};
