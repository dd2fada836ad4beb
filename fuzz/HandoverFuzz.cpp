// The bytes a later start sends to the running copy: kept, split into names, each name read
// as an open request.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/DocumentNames.h"
#include "app/Handover.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = torvic::ReceivedHandoverText(bytes);
    if (text.size() > torvic::kHandoverReceiveLimit) __builtin_trap();
    for (const std::string& name : torvic::SplitHandoverText(text)) {
        const torvic::OpenRequest r = torvic::ParseOpenText(name);
        if (r.FileName.size() > name.size()) __builtin_trap();
        int n = 0;
        torvic::ParseLineNumber(r.LineText, n);
        (void)torvic::FileDirOf(r.FileName, "/");
        (void)torvic::TabTextOf(r.FileName);
    }
    return 0;
}
