#pragma once
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// Text and run-length encoders of the PostScript and PDF writers and the source-text export.

// Appends the ASCII85 form of source to dest: groups of 4 bytes ("z" for a zero group, else
// five characters; a final group of n bytes gives n + 1), CR LF once a line holds 75 or more
// characters, and the end marker "~>" with CR LF. Adds the group characters to written;
// answers every character appended.
int64_t IEASCII85EncodeBuffer(std::span<const uint8_t> source, std::string& dest, int64_t& written);

// Appends the run-length coding read by PostScript's RunLengthDecode: runs of 2 to 128 equal
// bytes as 1 - n and the byte, literals of up to 128 bytes as n - 1 and the bytes, and the end
// byte 128. Answers the bytes appended.
int64_t IEPackBitsEncode(std::span<const uint8_t> source, std::vector<uint8_t>& dest);

// Writes the rest of the stream as Base64 lines of ceil(lineLength / 4) groups of 4 characters
// (the last line may be shorter; no empty line).
void IEWriteStreamAsBase64(TStream& stream, std::ostream& out, int lineLength);

}  // namespace vantrel
