#include "engine/system/frontEnds/LogFrontEnd.h"

#include <vector>

#include "platform/Trace.h"

namespace flixel::system::frontEnds {

bool LogFrontEnd::set_redirectTraces(bool redirect) {
    // The standard function is the trace sink's default (standard output).
    if (redirect)
        platform::setTraceSink(static_cast<void (*)(const std::string&)>(&LogFrontEnd::processTraceData));
    else
        platform::setTraceSink(nullptr);
    return _redirectTraces = redirect;
}

void LogFrontEnd::processTraceData(const std::string& line) {
    // There is no log window to hand the line to.
    std::vector<std::string> params{line};
    (void)params;
}

void LogFrontEnd::processTraceData(const platform::Dynamic& value,
                                   const std::vector<platform::Dynamic>* customParams) {
    std::vector<platform::Dynamic> params{value};
    if (customParams) params.insert(params.end(), customParams->begin(), customParams->end());
    (void)params;
}

}  // namespace flixel::system::frontEnds
