// The service table a host publishes for the calling thread: a LISTLIB export reaches the
// services of whichever host published on its thread, and no other thread's.
#include "vbhost.h"

namespace {
thread_local const VbHostServices* published = nullptr;
}

extern "C" const VbHostServices* VbSetHostServices(const VbHostServices* services) {
    const VbHostServices* previous = published;
    published = services;
    return previous;
}

extern "C" const VbHostServices* VbGetHostServices(void) {
    return published;
}
