#pragma once

#include <string>

namespace platform {

// While a gate lives, each line its thread writes is first offered to it, and written only when
// `admit(context, message)` says so (the lines a script's host calls make count against the
// script's bound of output). The lines the gate itself writes while it decides pass. An inner gate
// stands in for the outer one while it lives.
class TraceGate {
public:
    using Admit = bool (*)(void* context, const std::string& message);
    TraceGate(Admit admit, void* context);
    ~TraceGate();
    TraceGate(const TraceGate&) = delete;
    TraceGate& operator=(const TraceGate&) = delete;

    bool admits(const std::string& message) const { return _admit(_context, message); }

private:
    Admit _admit;
    void* _context;
    TraceGate* _outer;
};

}  // namespace platform
