#pragma once
// Writing the data disc project as the user asks for it: the Write Data
// CD/DVD dialog, the check for a writable disc in a real recorder, then the
// writing thread under a progress window, with the failure told. Main
// thread; the writing itself runs on its own thread.
#include <QString>

class QWidget;
class TDataCdProject;

enum class EWriteDataDiscRun
{
  kFinished = 1,
  kShowDialogAgain = 3
};

EWriteDataDiscRun WriteDataDisc(QWidget* parent, const TDataCdProject& project, const QString& volumeName,
                                int useType, bool cdExtraAllowed);
