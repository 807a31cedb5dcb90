#pragma once
// The names of a file group's files as the Export page writes them: a text
// file of one whole path a line, in UTF-8, a list that opens as a group
// again. Files that have no name on disk yet are left out.
#include "foundation/core/TResult.h"

#include <QStringList>

struct TFileGroup;

QStringList FileGroupFileNames(const TFileGroup& group);
// Written whole or not at all: a failure leaves a file of the name as it
// was. The error names the file and the cause.
TStatus WriteFileGroupNames(const TFileGroup& group, const QString& path);
