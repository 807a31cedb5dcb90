#pragma once
// The texts that tell the user why a batch start found nothing to do.
#include "engine/batch/ETaskStatus.h"

#include <QString>

QString NothingToDoText(ENothingToDo reason);
