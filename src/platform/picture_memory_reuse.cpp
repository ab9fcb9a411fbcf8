#include "platform/picture_memory_reuse.h"

#include <malloc.h>

namespace vantrel {

void KeepFreedPictureMemory() {
    // Blocks up to the allocator's largest heap threshold (32 MiB) come from the heap, and the
    // heap's top is never trimmed. Larger pictures are still mapped and unmapped one by one.
    constexpr int kLargestHeapBlock = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, -1);
}

}  // namespace vantrel
