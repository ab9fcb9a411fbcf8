/*
 * Evaluates IF, Else and Endif against the image, the source file and the clock, and switches the
 * record's Enabled and IfDepth to match. RunIfCommand takes the subject from Int1 and the operator
 * from Int2, resolves the operand, and passes numbers to CompareNumbers and texts to CompareTexts.
 * The record is the only state shared between lines: IfDepth counts IFs against Endifs and gates
 * Else.
 */
#include "conversion/script/script_conditions.h"

#include <charconv>
#include <ctime>
#include <string>

#include "conversion/common_helpers.h"
#include "conversion/script/script_numbers.h"
#include "platform/file_paths.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

// The two formats used give 10 and 8 characters, well inside the 32-byte buffer; localtime_r is
// the POSIX thread-safe form.
std::string LocalNowText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string CurrentDateText() { return LocalNowText("%Y-%m-%d"); }
std::string CurrentTimeText() { return LocalNowText("%H:%M:%S"); }

// The whole text must be a decimal integer: "2048" gives 2048, while "2 KB" stops early and "
// 2048" is rejected, so both give 0.
int64_t NumberOrZero(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The operand of a number subject: a token's value, or Text1 itself.
std::string ResolveNumberOperand(const TQxDIB& dib, const PTFuntype& params) {
    // Any text that is not one of the tokens passes through unchanged, so RunIfCommand parses it
    // as the number itself.
    const std::string& operand = params.Text1;
    if (SameText(operand, "[Time]")) return CurrentTimeText();
    if (SameText(operand, "[Date]")) return CurrentDateText();
    if (SameText(operand, "[FileExt]")) return ExtractExtNoDot(params.FileName);
    if (SameText(operand, "[FilePath]")) return ExtractFilePath(params.FileName);
    if (SameText(operand, "[FileName]")) return ExtractFileName(params.FileName);
    if (SameText(operand, "[FileSize]")) return GetFileSizeText(params.FileName, false);
    if (SameText(operand, "[ImageHeight]")) return std::to_string(dib.Rows);
    if (SameText(operand, "[ImageWidth]")) return std::to_string(dib.Width());
    return operand;
}

std::string SubjectText(int32_t subject, const std::string& fileName) {
    switch (subject) {
        case kIfFileName:
            return ExtractFileName(fileName);
        case kIfFilePath:
            return ExtractFilePath(fileName);
        case kIfFileExtension:
            return ExtractExtNoDot(fileName);
        case kIfCurrentDate:
            return CurrentDateText();
        default:
            return CurrentTimeText();
    }
}

}  // namespace

// Operator 5 (contains) falls to the default here, so a number IF using it switches the following
// image commands off.
bool CompareNumbers(int32_t op, int64_t a, int64_t b) {
    switch (op) {
        case 0:
            return a == b;
        case 1:
            return a < b;
        case 2:
            return a <= b;
        case 3:
            return a > b;
        case 4:
            return a >= b;
        default:
            return false;
    }
}

bool CompareTexts(int32_t op, std::string_view a, std::string_view b) {
    const std::string lowerA = LowerCase(a), lowerB = LowerCase(b);
    // std::string compares its bytes as unsigned values.
    const int order = lowerA.compare(lowerB);
    switch (op) {
        case 0:
            return order == 0;
        case 1:
            return order < 0;
        case 2:
            return order <= 0;
        case 3:
            return order > 0;
        case 4:
            return order >= 0;
        case 5:
            // An empty operand is excluded because find reports a match at position 0 in every
            // text.
            return !lowerB.empty() && lowerA.find(lowerB) != std::string::npos;
        default:
            return false;
    }
}

void RunIfCommand(TQxDIB& dib, PTFuntype& params) {
    // The depth rises before the subject is checked, so an IF with an unknown subject still counts
    // and lets a later Else flip Enabled.
    ++params.IfDepth;
    // The operand is resolved and parsed for every subject, but only the three number subjects use
    // b; text subjects compare Text1 as written, tokens included.
    const int64_t b = ScriptIntOrZero(ResolveNumberOperand(dib, params));
    switch (params.Int1) {
        case kIfImageWidth:
            params.Enabled = CompareNumbers(params.Int2, dib.Width(), b);
            break;
        case kIfImageHeight:
            params.Enabled = CompareNumbers(params.Int2, dib.Rows, b);
            break;
        case kIfFileSize:
            params.Enabled = CompareNumbers(params.Int2, NumberOrZero(GetFileSizeText(params.FileName, false)), b);
            break;
        case kIfFileName:
        case kIfFilePath:
        case kIfFileExtension:
        case kIfCurrentDate:
        case kIfCurrentTime:
            params.Enabled = CompareTexts(params.Int2, SubjectText(params.Int1, params.FileName), params.Text1);
            break;
        default:
            break;
    }
}

void RunElseCommand(TQxDIB&, PTFuntype& params) {
    // At depth 0 or below, Else leaves Enabled unchanged.
    if (params.IfDepth > 0) params.Enabled = !params.Enabled;
}

void RunEndifCommand(TQxDIB&, PTFuntype& params) {
    // The guard stops the decrement at INT32_MIN instead of overflowing; extra Endifs push the
    // depth below zero, and Else stays inert until enough IFs lift it above zero again.
    if (params.IfDepth > INT32_MIN) --params.IfDepth;
    params.Enabled = true;
}

}  // namespace vantrel
