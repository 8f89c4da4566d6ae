// The attached host. It lives outside the program's state on purpose: a
// fresh program state (resetProgram) keeps talking to the same host.
#include "console/host.h"

#include <stdexcept>

namespace {
Host* attachedHost = nullptr;
}

void attachHost(Host* host) { attachedHost = host; }

Host& host() {
    if (attachedHost == nullptr) throw std::logic_error("the console is used before a host is attached");
    return *attachedHost;
}

bool hostAttached() { return attachedHost != nullptr; }
