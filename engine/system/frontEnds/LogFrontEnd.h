#pragma once

#include <string>
#include <vector>

#include "platform/Dynamic.h"

namespace flixel::system::debug::log {
class LogStyle;
}

namespace flixel::system::frontEnds {

// The log of the (absent) debugger: accepts every call and shows nothing. Its one effect is the
// redirection of trace output, which while on makes trace lines disappear.
class LogFrontEnd {
public:
    LogFrontEnd() = default;

    void add(const platform::Dynamic&) {}
    void warn(const platform::Dynamic&) {}
    void error(const platform::Dynamic&) {}
    void notice(const platform::Dynamic&) {}
    void advanced(const platform::Dynamic&, const debug::log::LogStyle* = nullptr, bool = false) {}
    void clear() {}

    bool get_redirectTraces() const { return _redirectTraces; }
    bool set_redirectTraces(bool redirect);

    // The function installed while traces are redirected: gathers the line and drops it.
    static void processTraceData(const std::string& line);
    // A traced value with the extra values of its call site (the position record's customParams),
    // gathered in that order into one list for the log; the list is then dropped.
    static void processTraceData(const platform::Dynamic& value,
                                 const std::vector<platform::Dynamic>* customParams);

private:
    bool _redirectTraces = false;
};

}  // namespace flixel::system::frontEnds
