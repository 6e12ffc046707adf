#include <cstdio>

#include "platform/Trace.h"

int main(int argc, char** argv) {
    TRACE("Quillon Vs Groovix: start-up is not built yet");
    return 0;
}
