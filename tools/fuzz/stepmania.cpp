// The StepMania reader on a chart file's text: it ends on any input, the header always closes
// with its one empty piece, and every measure with its empty last row.
#include <algorithm>
#include <string>

#include "chart/SMFile.h"
#include "platform/Trace.h"
#include "tools/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setTraceSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    smTools::SMFile file(smTools::SMFile::splitLines(text));
    if (file._fileData.size() != static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1)
        fuzz::fail("lines lost or added by the split");
    if (file.header->_header.empty() || !file.header->_header.back().empty())
        fuzz::fail("header does not end with its empty piece");
    if (file.header->_header.size() > file._fileData.size() + 1) fuzz::fail("header longer than the file");
    if (file.measures)
        for (const auto& m : *file.measures)
            if (m._measure.empty() || !m._measure.back().empty())
                fuzz::fail("measure without its empty last row");
    return 0;
}
