#include "designcore/host.h"

namespace {
DesignHost g_nullHost;
DesignHost* g_host = nullptr;
}  // namespace

DesignHost& GetDesignHost() { return g_host ? *g_host : g_nullHost; }

DesignHost* SetDesignHost(DesignHost* host) {
  DesignHost* old = g_host;
  g_host = host;
  return old;
}
