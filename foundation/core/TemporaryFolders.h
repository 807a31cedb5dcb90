#pragma once

#include "foundation/core/TFileName.h"

#include <QString>

// The folders where the core library puts temporary files and cached
// copies. Both answers end with "/" and the folders exist once asked for
// (when they can be made).

// The folder for a temporary file that stands for the named file: the user's
// temporary folder ($TMPDIR, else /tmp), or, when big files should favour
// the cache, the file cache folder (the temporary folder may live in memory
// and be too small for decoded copies of long files).
QString GetTempPathNot(const TFileName& name, bool favourCacheForBigFiles = false);

// The file cache folder: the one the application sets at start (its user
// cache folder), else "$XDG_CACHE_HOME/Sonmira/".
QString GetFileCacheFolder();
void SetFileCacheFolder(const QString& folder);
