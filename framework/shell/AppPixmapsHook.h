#pragma once
// The application object holds the image record of the shared widgets, a
// later subsystem: they install their factory before the
// application object is built. The neutral answer builds no record.
#include "foundation/base/THook.h"

#include <memory>

class TAppPixmaps;

class IAppPixmapsFactory
{
public:
  virtual ~IAppPixmapsFactory() = default;
  virtual std::shared_ptr<TAppPixmaps> CreateAppPixmaps() { return nullptr; }
};

extern THook<IAppPixmapsFactory> g_appPixmapsFactory;
