/*
 * Runs one libpng read over a TStream with the library's callbacks pointed at this code. Reads
 * come from the stream, errors note a refusal and long-jump back, warnings are dropped, and
 * allocations are capped. RunPngRead builds the heap state and creates the read and info structs.
 * Run then sets the jump target, reads the header and calls the body. The state's destructor frees
 * the libpng structs on every path out.
 */
#include "coding/png_read_session.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/read_warnings.h"

namespace vantrel {
namespace {

// The session with what the callbacks need, kept off the stack so that it survives the jump.
struct TPngReadState : TPngReadSession {
    TStream* Stream = nullptr;
    png_alloc_size_t LargestBlock = 0;
    ~TPngReadState() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

void ReadFromStream(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<TStream*>(png_get_io_ptr(png));
    int64_t got = -1;
    // No exception may cross libpng's C frames, so a throwing read becomes a short read, reported
    // by png_error only after the try block has ended.
    try {
        got = stream->Read(data, static_cast<int64_t>(length));
    } catch (...) {
        got = -1;
    }
    // No C++ object lives in this frame any more: the long jump is safe.
    if (got != static_cast<int64_t>(length)) png_error(png, "Unexpected end of file");
}

void IgnoreReadWarning(png_structp, png_const_charp) {}

void StopOnError(png_structp png, png_const_charp message) {
    NoteReadRefusal(message);
    // png_longjmp does not return: control resumes at the setjmp in Run, which answers false.
    png_longjmp(png, 1);
}

png_voidp LimitedMalloc(png_structp png, png_alloc_size_t size) {
    const auto* state = static_cast<const TPngReadState*>(png_get_mem_ptr(png));
    // A request above the cap gets null instead of memory, so a huge declared chunk cannot make a
    // large allocation.
    return size > state->LargestBlock ? nullptr : std::malloc(size);
}

void FreeBlock(png_structp, png_voidp block) { std::free(block); }

png_alloc_size_t LargestBlockFor(TStream& stream) {
    constexpr int64_t kFloor = int64_t{64} << 20;
    // With 10 MiB left in the stream the cap is 64 MiB; with 100 MiB left it is 100 MiB.
    return static_cast<png_alloc_size_t>(std::max(stream.Size() - stream.Position(), kFloor));
}

bool Run(TPngReadState& s, const std::function<void(TPngReadSession&)>& body) {
    // The jump target is set in this frame, which stays active while the header is read and body
    // runs, so every libpng error raised in either lands here.
    if (setjmp(png_jmpbuf(s.Png))) return false;
    png_set_read_fn(s.Png, s.Stream, ReadFromStream);
    png_read_info(s.Png, s.Info);
    body(s);
    return true;
}

}  // namespace

bool RunPngRead(TStream& stream, const std::function<void(TPngReadSession&)>& body) {
    auto s = std::make_unique<TPngReadState>();
    s->Stream = &stream;
    s->LargestBlock = LargestBlockFor(stream);
    // s.get() is the memory pointer that LimitedMalloc reads LargestBlock from, which is why
    // LargestBlock is set before the struct is created.
    s->Png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreReadWarning, s.get(),
                                      LimitedMalloc, FreeBlock);
    if (!s->Png) return false;
    s->Info = png_create_info_struct(s->Png);
    if (!s->Info) return false;
    return Run(*s, body);
}

int PngSamplesPerPixel(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;
    }
}

}  // namespace vantrel
