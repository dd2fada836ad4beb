// The bytes a later start sends to the running copy: read as a message, each name of a whole
// one read as an open request.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/DocumentNames.h"
#include "app/Handover.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const torvic::HandoverReading reading = torvic::ReadHandoverMessage(bytes);
    if (reading.Result != torvic::HandoverReading::State::Complete) return 0;
    // A whole message carries its names unchanged: sent again, they arrive as they are.
    if (torvic::ReadHandoverMessage(torvic::BuildHandoverMessage(reading.Names)).Names !=
        reading.Names)
        __builtin_trap();
    for (const std::string& name : reading.Names) {
        const torvic::OpenRequest r = torvic::ParseOpenText(name);
        if (r.FileName.size() > name.size()) __builtin_trap();
        int n = 0;
        torvic::ParseLineNumber(r.LineText, n);
        (void)torvic::FileDirOf(r.FileName, "/");
        (void)torvic::TabTextOf(r.FileName);
    }
    return 0;
}
