// The modchart sandbox: any script text is compiled as text only and run under the instruction and
// memory budgets; whatever it does, the run ends, the state's memory stays within its budget and
// the state closes cleanly.
#include <string_view>

#include "scripting/LuaSandbox.h"
#include "tools/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LuaSandbox sandbox("data/fuzz");
    if (!sandbox.isOpen()) fuzz::fail("no Lua state");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (sandbox.load(text, "@modchart.lua") == 0) sandbox.pcall(0, 0);
    if (sandbox.memoryUsed() > LuaSandbox::kMemoryBudget + (std::size_t(1) << 20))
        fuzz::fail("the script's memory went past its budget");
    sandbox.close();
    if (sandbox.memoryUsed() != 0) fuzz::fail("memory left after the state closed");
    return 0;
}
