/*
 * Reads portable anymap text through a 64 KiB buffer. Fill refills the buffer from the stream, and
 * NextByte, ReadBytes and NextToken all consume from it. Sync seeks the stream back over bytes
 * that were buffered but not consumed. PnmNumber turns a decimal token into a number.
 */
#include "conversion/codecs/pnm_token_reader.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {

bool IsTokenChar(int c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\f\v");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\f\v") - first + 1);
}

}  // namespace

bool TPnmTokenReader::Fill() {
    if (position_ < filled_) return true;
    // A negative read counts as nothing, so the reader reports the end.
    filled_ = std::max<int64_t>(0, stream_.Read(buffer_.data(), static_cast<int64_t>(buffer_.size())));
    position_ = 0;
    return filled_ > 0;
}

int TPnmTokenReader::NextByte() { return Fill() ? buffer_[static_cast<size_t>(position_++)] : -1; }

int64_t TPnmTokenReader::ReadBytes(uint8_t* dest, int64_t count) {
    int64_t done = 0;
    while (done < count && Fill()) {
        const int64_t n = std::min(count - done, filled_ - position_);
        std::memcpy(dest + done, buffer_.data() + position_, static_cast<size_t>(n));
        position_ += n;
        done += n;
    }
    return done;
}

void TPnmTokenReader::Sync() {
    // The offset is negative: with 100 bytes buffered and 40 consumed, it seeks back 60.
    if (position_ < filled_) stream_.Seek(position_ - filled_, SeekOrigin::Current);
    filled_ = position_ = 0;
}

std::string TPnmTokenReader::NextToken() {
    int c = NextByte();
    while (c >= 0 && c != '#' && !IsTokenChar(c)) c = NextByte();
    std::string token;
    if (c == '#') {
        for (c = NextByte(); c >= 0 && c != '\r' && c != '\n'; c = NextByte()) token.push_back(static_cast<char>(c));
        return "#" + Trimmed(token);
    }
    // The byte that ends a token is consumed. For binary data this takes the single separator
    // after the header, so the data starts right after it.
    for (; IsTokenChar(c); c = NextByte()) token.push_back(static_cast<char>(c));
    if (c == '#') Unget();  // the comment is the next token
    return token;
}

std::string TPnmTokenReader::NextValueToken() {
    std::string token = NextToken();
    while (!token.empty() && token[0] == '#') token = NextToken();
    return token;
}

int64_t PnmNumber(const std::string& token) {
    // More than ten digits cannot fit 31 bits, and the cap keeps the sum within int64;
    // "2147483648" has ten digits but exceeds INT32_MAX and gives -1.
    if (token.empty() || token.size() > 10) return -1;
    int64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value > INT32_MAX ? -1 : value;
}

}  // namespace vantrel
