#pragma once
// fontconfig's own start, reading its configuration and its caches (about
// three milliseconds), on a thread of its own while the application object
// is made: the first text drawn, the logo's, finds it done instead of
// starting it on the main thread. The library is the one Qt's platform
// plug-in loads anyway; without it (or with another font back end) this
// does nothing and Qt starts its fonts as before.
#include <thread>

class TFontConfigStart
{
public:
  TFontConfigStart();
  ~TFontConfigStart();
  TFontConfigStart(const TFontConfigStart&) = delete;
  TFontConfigStart& operator=(const TFontConfigStart&) = delete;

  // Until the start has ended; it must, before Qt draws its first text.
  void Wait();

private:
  std::thread m_thread;
};
