// Dynamic's JSON reader and writer: whatever parses is written, what is written parses back to
// the same value (floats to the 15 digits they are written with; non-finite floats become null
// and -0 may come back as 0, as documented), and writing that again gives the same text.
#include <cmath>
#include <string_view>

#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "tools/fuzz/FuzzTarget.h"

using platform::Dynamic;

namespace {

// The order of the arguments matters: a is the value before writing and b the one read back, so a
// non-finite float in a may meet null in b, but not the other way round.
bool agree(const Dynamic& a, const Dynamic& b) {
    // Numbers are compared before their types, so 2.0 may come back as the integer 2. The == also
    // lets -0 match 0.
    if (a.isNumber() && b.isNumber()) {
        const double x = a.asFloat(), y = b.asFloat();
        // The relative bound allows for the digits lost in writing. For the tiniest values it
        // rounds to nothing (1e-14 * 5e-324 is 0), so 1e-320 is added as a floor.
        return x == y || std::fabs(x - y) <= 1e-14 * std::fmax(std::fabs(x), std::fabs(y)) + 1e-320;
    }
    if (a.isFloat() && !std::isfinite(a.asFloat())) return b.isNull();
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Dynamic::Type::Bool:
            return a.asBool() == b.asBool();
        case Dynamic::Type::String:
            return a.asString() == b.asString();
        case Dynamic::Type::Array: {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!agree(a.at(i), b.at(i))) return false;
            return true;
        }
        case Dynamic::Type::Record: {
            // Entries are compared by position, so a record whose keys come back in another order
            // does not agree.
            const auto& x = a.asRecord().entries();
            const auto& y = b.asRecord().entries();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (x[i].first != y[i].first || !agree(x[i].second, y[i].second)) return false;
            return true;
        }
        default:
            return true;
    }
}

// No return is needed after the catch, since fuzz::fail never comes back.
Dynamic reparse(const std::string& written) {
    try {
        return Dynamic::parseJson(written);
    } catch (const platform::Error& e) {
        fuzz::fail(std::string("written JSON does not parse: ") + e.what() + "\n" + written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Dynamic value;
    try {
        value = Dynamic::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::Error&) {
        return 0;
    }
    for (const char* indent : {"", "\t"}) {
        const std::string written = value.toJson(indent);
        const Dynamic again = reparse(written);
        if (!agree(value, again)) fuzz::fail("JSON read back differs from what was written:\n" + written);
        const std::string rewritten = again.toJson(indent);
        // The fixed point is tested from the second text on. The first may still differ from it,
        // for instance where -0 was read back as 0.
        if (reparse(rewritten).toJson(indent) != rewritten)
            fuzz::fail("JSON written twice differs:\n" + rewritten);
    }
    return 0;
}
