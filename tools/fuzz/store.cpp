// The save store's decoder: what decodes encodes, and that decodes to the same record.
#include <string>

#include "platform/Error.h"
#include "platform/net/SharedObject.h"
#include "tools/fuzz/FuzzTarget.h"

using platform::Dynamic;
using platform::SharedObject;

// Input that the first decode rejects with platform::Error ends the run quietly; the same error
// from the second decode is a failure, since that text came from encode itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Dynamic value;
    try {
        value = SharedObject::decode(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const platform::Error&) {
        return 0;
    }
    const std::string encoded = SharedObject::encode(value);
    Dynamic again;
    try {
        again = SharedObject::decode(encoded);
    } catch (const platform::Error& e) {
        fuzz::fail(std::string("an encoded store does not decode: ") + e.what() + "\n" + encoded);
    }
    // Records are compared through their encoded text, so this also requires encode to give stable
    // output.
    if (SharedObject::encode(again) != encoded) fuzz::fail("store encoded twice differs:\n" + encoded);
    return 0;
}
