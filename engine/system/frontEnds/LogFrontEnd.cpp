#include "engine/system/frontEnds/LogFrontEnd.h"

#include <vector>

#include "platform/Trace.h"

namespace flixel::system::frontEnds {

bool LogFrontEnd::set_redirectTraces(bool redirect) {
    // The standard function is the trace sink's default (standard output).
    if (redirect)
        platform::setTraceSink(&LogFrontEnd::processTraceData);
    else
        platform::setTraceSink(nullptr);
    return _redirectTraces = redirect;
}

void LogFrontEnd::processTraceData(const std::string& line) {
    // There is no log window to hand the line to.
    std::vector<std::string> params{line};
    (void)params;
}

}  // namespace flixel::system::frontEnds
