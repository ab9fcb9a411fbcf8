#pragma once
#include <cstdint>
#include <string>

#include "engine/ops/random_generator.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// The parameter record of one script command plus the state of a script run. Lines set the
// sixteen line fields; only the caller and the IF commands touch IfDepth, Enabled and FileName,
// and only the random commands draw from Random.
struct PTFuntype {
    int32_t Int1 = 0;
    int32_t Int2 = 0;
    int32_t Int3 = 0;
    int32_t Int4 = 0;
    int32_t Int5 = 0;
    int32_t Int6 = 0;
    PlatformColor Color1 = 0;  // lines carry colours as signed decimal 32-bit values
    PlatformColor Color2 = 0;
    double Real1 = 0.0;
    std::string Text1;
    std::string Text2;
    std::string Text3;  // never carried by a line
    uint8_t Flag1 = 0;
    uint8_t Flag2 = 0;
    uint8_t Flag3 = 0;
    uint8_t Flag4 = 0;
    int32_t Int7 = 0;  // holds a flag (0 or 1)

    int32_t IfDepth = 0;
    bool Enabled = true;
    std::string FileName;
    // The run's own random sequence: every run starts it afresh, so what ran before (a
    // preview, another file of the batch) never changes its output.
    TRandomSequence Random;
};

// The record of a run's start: no open IF, commands on, the source file's path.
inline PTFuntype StartScriptRun(const std::string& sourceFileName) {
    PTFuntype params;
    params.FileName = sourceFileName;
    return params;
}

}  // namespace vantrel
