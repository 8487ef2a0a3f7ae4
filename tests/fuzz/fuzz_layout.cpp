// Layout files. Invariant: the reader gives a widget tree or nothing, and a tree it gives can be
// walked to every widget.
#include "fuzz_support.h"
#include "host/ui/LayoutReader.h"

namespace {
std::size_t walk(const host::Node& node, int depth) {
    std::size_t n = 1;
    FUZZ_CHECK(depth < 10000);
    for (const auto& child : node.getChildren()) n += walk(*child, depth + 1);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writable();
    if (auto root = host::ui::LayoutReader::loadFromString(fuzz::text(data, size), "fuzz.ExportJson")) walk(*root, 0);
    host::ui::LayoutReader::clearCache();
    return 0;
}
