// The process's one headless GL host, for tests and benchmarks that draw:
// made on first use and kept to the end of the process, because a host owns
// the process's only window and GL context.
#pragma once
#include "engine/host/host.h"

namespace bs::test {

inline Host& HeadlessHost() {
  static Host* host = new Host(HostConfig{.headless = true});
  return *host;
}

}  // namespace bs::test
